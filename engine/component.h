// The base of everything that sits on an object: built-in components and the game's behaviours.
#pragma once

#include "engine/math.h"
#include "engine/ref.h"

#include <string>

namespace ragbox::engine
{

class Object;
class Engine;
class FieldVisitor;

/// A component that owns its object's world transform (a rigid body does).
class TransformDriver
{
  public:
    virtual ~TransformDriver() = default;
    /// World position of the driven object.
    virtual Vec2 drivenPosition() const = 0;
    /// World rotation of the driven object, in degrees.
    virtual float drivenRotation() const = 0;
    /// Moves the driven object at once to a world position and rotation.
    virtual void drivenTeleport(Vec2 position, float rotationDegrees) = 0;
};

/// A component sits on exactly one object and lives until it or its object is destroyed.
class Component : public Tracked
{
  public:
    ~Component() override = default;

    /// The object this component sits on.
    Object& object() const { return *m_object; }
    Object* ownerObject() override { return m_object; }

    /// The engine that runs this component's scene.
    Engine& engine() const;

    /// The registered type name, e.g. "rigidbody" or "stick".
    const std::string& typeName() const { return m_typeName; }

    /// Lists the authored fields once, for loading, dumping and scripted `set`.
    virtual void describe(FieldVisitor& fields) { (void)fields; }

    /// True for game behaviours, false for the engine's built-in components.
    virtual bool isBehaviour() const { return false; }

    /// True once the scene has been asked to destroy this component (it goes at the end of the frame).
    bool destroyRequested() const { return m_destroyRequested; }

    // Engine hooks for built-in components. They run on the game thread, never inside a Box2D callback.

    /// Attach order within a tree: rigid bodies (0), colliders (1), joints (2), everything else (3).
    virtual int attachPhase() const { return 3; }
    /// Called once the whole object tree is built and its fields are loaded, in tree order.
    virtual void onAttach() {}
    /// Called when the object's active-in-hierarchy state changes.
    virtual void onActiveChanged(bool activeInHierarchy) { (void)activeInHierarchy; }
    /// Called just before the component is freed.
    virtual void onDetach() {}
    /// Called after the object's (or an ancestor's) transform was set directly, e.g. its scale.
    virtual void onTransformChanged() {}

  private:
    friend class Object;
    friend class Scene;
    Object* m_object = nullptr;
    std::string m_typeName;
    bool m_destroyRequested = false;
};

} // namespace ragbox::engine
