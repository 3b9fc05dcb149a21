// Shared internals of the physics layer: conversions to Box2D and the world's bookkeeping.
// Only the engine's physics sources include this header.
#pragma once

#include "engine/physics.h"

#include <box2d/box2d.h>

#include <cmath>
#include <vector>

namespace ragbox::engine
{

/// Converts an engine vector to Box2D.
inline b2Vec2 toB2(Vec2 v)
{
    return {v.x, v.y};
}

/// Converts a Box2D vector to the engine's.
inline Vec2 fromB2(const b2Vec2& v)
{
    return {v.x, v.y};
}

/// True when both components are finite; Box2D asserts on anything else.
inline bool isFinite(Vec2 v)
{
    return std::isfinite(v.x) && std::isfinite(v.y);
}

/// The collider stored in a fixture's user data.
inline Collider* colliderOf(const b2Fixture* fixture)
{
    return reinterpret_cast<Collider*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
}

/// The joint component stored in a Box2D joint's user data.
inline Joint* jointOf(b2Joint* joint)
{
    return reinterpret_cast<Joint*>(joint->GetUserData().pointer);
}

/// One contact that began during a step, recorded by the contact listener and delivered after the step.
struct BeganContact
{
    Ref<Collider> a;
    Ref<Collider> b;
    bool trigger = false;
    std::vector<Vec2> points; // world points; none for triggers
    Vec2 relativeVelocityOfB; // velocity of b's body relative to a's at the contact
};

/// The world's bookkeeping. Every list keeps registration order so that runs are repeatable.
struct PhysicsWorld::Impl : b2ContactListener, b2ContactFilter, b2DestructionListener
{
    explicit Impl(PhysicsWorld& w) : world(w) {}

    PhysicsWorld& world;
    std::vector<RigidBody*> bodies;   // attached rigid bodies
    std::vector<Collider*> colliders; // attached colliders and trigger areas
    std::vector<Joint*> joints;       // attached joints
    std::vector<RigidBody*> moves;    // bodies with a physics move for the next step
    std::vector<BeganContact> began;  // contacts begun in the current step
    float lastInvDt = 50.0f;

    /// Delivers the contacts begun in the last step, then trigger stays, to the behaviours.
    void deliverEvents();

    /// Rebuilds every joint that sits on or connects to a body (after it appeared, vanished or changed
    /// state).
    void relinkJointsOf(const RigidBody& body);

    // b2ContactListener: record only; nothing may touch the world or the game from here.
    void BeginContact(b2Contact* contact) override;

    // b2ContactFilter: layers, enabled and active colliders, ignored pairs.
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

    // b2DestructionListener: a body took its fixtures and joints with it.
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture* fixture) override;
};

/// Removes the first occurrence of an item from a vector, keeping the order.
template <class T> void eraseItem(std::vector<T*>& items, const T* item)
{
    for (auto it = items.begin(); it != items.end(); ++it)
    {
        if (*it == item)
        {
            items.erase(it);
            return;
        }
    }
}

} // namespace ragbox::engine
