// Shared internals of the physics layer: conversions to Box2D and the world's bookkeeping.
// Only the engine's physics sources include this header.
#pragma once

#include "engine/physics/physics.h"

#include <box2d/box2d.h>

#include <algorithm>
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

// What Box2D is given is kept far inside what its float maths survives: a body at 1e38, a speed of 1e38 or
// a force of 1e38 becomes infinite within a step and NaN right after, and one such body slows every later
// step of the broad phase. The bounds lie far beyond anything the game does.

/// Positions are kept within this many metres of the origin on each axis; the world's kill zone removes
/// whatever is pulled in to it.
constexpr float kMaxCoordinate = 1.0e5f;
/// Fastest linear speed a body may have, metres per second (Box2D moves at most 2 m a step anyway).
constexpr float kMaxSpeed = 1.0e4f;
/// Fastest spin a body may have, degrees per second.
constexpr float kMaxAngularSpeed = 1.0e6f;
/// Largest force (newtons) or torque (newton-metres) applied in one call.
constexpr float kMaxForce = 1.0e9f;
/// Largest gravity, metres per second squared.
constexpr float kMaxGravity = 1.0e4f;
/// Largest body mass, kilograms.
constexpr float kMaxMass = 1.0e6f;
/// Largest half size of one shape, metres.
constexpr float kMaxExtent = 1.0e3f;
/// Angles beyond this many degrees are brought back into one turn (their precision is gone anyway).
constexpr float kMaxDegrees = 1.0e6f;

/// A position Box2D may take: false when it is not finite, else clamped to kMaxCoordinate on each axis.
inline bool boundedPosition(Vec2& p)
{
    if (!std::isfinite(p.x) || !std::isfinite(p.y))
    {
        return false;
    }
    p = {std::clamp(p.x, -kMaxCoordinate, kMaxCoordinate), std::clamp(p.y, -kMaxCoordinate, kMaxCoordinate)};
    return true;
}

/// An angle in degrees Box2D may take: false when it is not finite, else wrapped when beyond kMaxDegrees.
inline bool boundedDegrees(float& degrees)
{
    if (!std::isfinite(degrees))
    {
        return false;
    }
    if (std::fabs(degrees) > kMaxDegrees)
    {
        degrees = std::fmod(degrees, 360.0f);
    }
    return true;
}

/// A vector no longer than `limit`, in the same direction; false when it is not finite.
inline bool boundedLength(Vec2& v, float limit)
{
    if (!std::isfinite(v.x) || !std::isfinite(v.y))
    {
        return false;
    }
    // In double: the squared length of a vector near 1e38 overflows a float.
    const double length = std::hypot(double(v.x), double(v.y));
    if (length > limit)
    {
        const double k = limit / length;
        v = {static_cast<float>(v.x * k), static_cast<float>(v.y * k)};
    }
    return true;
}

/// A number within [-limit, limit]; false when it is not finite.
inline bool boundedValue(float& v, float limit)
{
    if (!std::isfinite(v))
    {
        return false;
    }
    v = std::clamp(v, -limit, limit);
    return true;
}

/// The collider stored in a fixture's user data.
inline Collider* colliderOf(const b2Fixture* fixture)
{
    return reinterpret_cast<Collider*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
}

/// The rigid body stored in a Box2D body's user data, or nullptr for a collider's own body.
inline RigidBody* rigidBodyOf(b2Body* body)
{
    return reinterpret_cast<RigidBody*>(body->GetUserData().pointer);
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
    std::vector<b2Body*> awake;       // the bodies awake after the last step (Box2D's order)
    std::vector<BeganContact> began;  // contacts begun in the current step
    // Touching contacts with a trigger side: Box2D begins each contact that starts to touch and ends each one
    // it began, also when it destroys one that touches, so the list is found again only after a change.
    int touchingTriggerCount = 0;
    std::vector<b2Contact*> touchingTriggers; // in Box2D's contact list order, while unchanged
    bool touchingTriggersChanged = false;
    float lastInvDt = 50.0f;

    /// Delivers the contacts begun in the last step, then trigger stays, to the behaviours.
    void deliverEvents();

    /// Finds the touching trigger contacts again after one began or ended.
    void findTouchingTriggers();

    /// Rebuilds every joint that sits on or connects to a body (after it appeared, vanished or changed
    /// state).
    void relinkJointsOf(const RigidBody& body);

    // b2ContactListener: record only; nothing may touch the world or the game from here.
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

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
