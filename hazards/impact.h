// Hazards that hurt by running into a figure fast: the heavy disc, the vehicle hazard and the nunchaku. Their
// speed is taken as they strike, before the blow itself slows them down.
#pragma once

#include "engine/core/math.h"

namespace ragbox
{

namespace engine
{
class Object;
struct Collision;
} // namespace engine

/// Speeds above which a striking hazard hurts, world units per second, compared with the absolute value of
/// each component of its velocity, strictly.
struct StrikeLimits
{
    float horizontal = 0.0f;
    float vertical = 0.0f;
};

/// True when |velocity.x| > limits.horizontal or |velocity.y| > limits.vertical.
bool strikesHard(engine::Vec2 velocity, StrikeLimits limits);

/// The velocity of the rigid body that moves `hazard` (its own, or its nearest ancestor's); zero without one.
/// Striking hazards read it each physics step before the physics engine steps: a contact that begins during
/// the step is reported after the step has already resolved it, and the speed that counts is the one the
/// hazard struck with.
engine::Vec2 strikingVelocity(const engine::Object& hazard);

/// The heavy disc and the vehicle hazard: a standing figure whose body part the hazard ran into faster than
/// `limits` cries, dies and bleeds at the part. Anything else touched, a limp figure or a slow hit does
/// nothing.
void knockDownOnImpact(const engine::Collision& collision, engine::Vec2 velocity, StrikeLimits limits);

} // namespace ragbox
