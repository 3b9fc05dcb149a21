// Physics events: what a behaviour hears of a step. Contacts are recorded while Box2D steps and delivered
// after it, in the order they began: contact-begin with a Collision, trigger enter and stay with the other
// collider, joint break with the force that broke it (the callbacks are the Behaviour's).
#pragma once

#include "engine/core/math.h"

#include <vector>

namespace ragbox::engine
{

class Collider;
class Object;

/// A contact that began between one of this object's colliders and another collider.
struct Collision
{
    Collider* collider = nullptr;      ///< this object's collider
    Collider* otherCollider = nullptr; ///< the collider touched
    Object* otherObject = nullptr;     ///< the object of the collider touched
    std::vector<Vec2> contactPoints;   ///< world points of the contact (one or two)
    Vec2 relativeVelocity;             ///< velocity of the other body relative to this one, at the contact
};

} // namespace ragbox::engine
