// Behaviours: the game's components. The engine calls them at fixed moments of each frame.
#pragma once

#include "engine/core/math.h"
#include "engine/physics/events.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/object.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace ragbox::engine
{

class Collider;
class Scene;
class Time;
class Random;
class Input;
class PhysicsWorld;
class Camera;
class Platform;
class Routines;
class Services;

/// Public no-argument operations of a behaviour, by name (bound to UI buttons and scripted `call`).
class OperationTable
{
  public:
    /// Registers an operation under its name.
    void add(const char* name, std::function<void()> op) { m_ops.emplace_back(name, std::move(op)); }
    /// Finds an operation by name; empty when there is none.
    std::function<void()> find(const std::string& name) const
    {
        for (const auto& [n, op] : m_ops)
        {
            if (name == n)
            {
                return op;
            }
        }
        return {};
    }
    /// All operations in registration order.
    const std::vector<std::pair<const char*, std::function<void()>>>& all() const { return m_ops; }

  private:
    std::vector<std::pair<const char*, std::function<void()>>> m_ops;
};

/// Base of every game behaviour. Override only the callbacks you use.
///
/// Order within a frame: physics steps (onFixedUpdate, then Box2D, then contact, trigger and joint-break
/// callbacks), the pointer-over test (onPointerEnter/Over/Exit), onUpdate, routines, deferred destroys.
class Behaviour : public Component
{
  public:
    bool isBehaviour() const override { return true; }

    /// Lists the public operations that UI buttons and scripted `call` can run.
    virtual void operations(OperationTable& ops) { (void)ops; }

    /// Once, when the object first becomes active (at spawn or scene load).
    virtual void onCreated() {}
    /// Each time the object becomes active, right after onCreated the first time.
    virtual void onEnabled() {}
    /// Once, before the first onUpdate or onFixedUpdate.
    virtual void onStart() {}
    /// Each physics step, before Box2D steps. Time::deltaTime() is the fixed step here.
    /// The base does nothing and tells the scene so: a behaviour that does not override it is called no more
    /// (an override must not call it).
    virtual void onFixedUpdate() { m_noFixedUpdate = true; }
    /// Each frame. As onFixedUpdate, the base tells the scene that the behaviour has nothing to do here.
    virtual void onUpdate() { m_noUpdate = true; }
    /// True for a behaviour whose onUpdate does nothing in a frame in which the pointer neither went down nor
    /// came up (Input::pointerDown, Input::pointerUp): once started, it is called only in frames that have
    /// either, so that a thousand grabbable parts cost nothing while nobody touches the screen.
    virtual bool updatesOnlyWhenThePointerGoesDownOrUp() const { return false; }
    /// A contact began between one of this object's colliders and another non-trigger collider.
    virtual void onCollisionEnter(const Collision& collision) { (void)collision; }
    /// Another collider entered a trigger area of this object, or this object's collider entered one.
    virtual void onTriggerEnter(Collider& other) { (void)other; }
    /// Each physics step while another collider stays in a trigger area of this object (or the reverse).
    virtual void onTriggerStay(Collider& other) { (void)other; }
    /// A joint on this object broke; the joint is already gone. breakForce is the joint's authored limit.
    virtual void onJointBreak(float breakForce) { (void)breakForce; }
    /// The pointer came over this object's collider or UI element.
    virtual void onPointerEnter() {}
    /// Each frame while the pointer stays over this object.
    virtual void onPointerOver() {}
    /// The pointer left this object.
    virtual void onPointerExit() {}
    /// The behaviour is being destroyed (its object is going, or it alone).
    virtual void onDestroyed() {}

    // Convenience access to the engine's services.

    /// The scene.
    Scene& scene() const;
    /// Game time.
    Time& time() const;
    /// The game's seeded random source.
    Random& random() const;
    /// Pointer and touches of this frame.
    Input& input() const;
    /// The physics world.
    PhysicsWorld& physics() const;
    /// Which platform the game runs as.
    const Platform& platform() const;
    /// Routines (waits that resume later).
    Routines& routines() const;
    /// The main camera, or nullptr when the scene has none.
    Camera* mainCamera() const;
    /// Services the game installed (hooks into later subsystems); each may be absent.
    Services& services() const;

  private:
    friend class Scene;
    bool m_started = false;
    bool m_enabledOnce = false;
    bool m_noFixedUpdate = false; // the base onFixedUpdate ran: nothing to call each step
    bool m_noUpdate = false;      // the base onUpdate ran: nothing to call each frame
};

} // namespace ragbox::engine
