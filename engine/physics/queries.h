// World queries: the collider under a point and the colliders overlapping a circle, as the pointer, the
// magnet and a blast ask them.
#pragma once

#include "engine/core/math.h"

#include <vector>

namespace ragbox::engine
{

class PhysicsWorld;
class Collider;

/// The collider at a world point, or nullptr. Skips layer 2, disabled colliders and inactive objects;
/// of several, the one whose object was created last.
Collider* overlapPoint(const PhysicsWorld& world, Vec2 worldPoint);

/// Every collider overlapping a circle, skipping layer 2, disabled colliders and inactive objects, in
/// creation order of their objects.
std::vector<Collider*> overlapCircle(const PhysicsWorld& world, Vec2 center, float radius);

} // namespace ragbox::engine
