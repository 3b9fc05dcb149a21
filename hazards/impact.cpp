/*
 * Decides whether a hazard struck a figure hard enough and, if so, kills it. The velocity is
 * passed in rather than read at the collision, so callers must keep the strikingVelocity they took
 * before the step.
 */
#include "hazards/impact.h"

#include "engine/physics/physics.h"
#include "engine/scene/behaviour.h"
#include "figures/body_part.h"
#include "figures/death_cry.h"
#include "figures/stick.h"

#include <cmath>

namespace ragbox
{

bool strikesHard(engine::Vec2 velocity, StrikeLimits limits)
{
    // Each axis is judged alone: with both limits at 4, a velocity of (3, 3) does not count,
    // though its length is about 4.2.
    return std::fabs(velocity.y) > limits.vertical || std::fabs(velocity.x) > limits.horizontal;
}

engine::Vec2 strikingVelocity(const engine::Object& hazard)
{
    const auto* body = hazard.getComponentInParent<engine::RigidBody>();
    return body ? body->velocity() : engine::Vec2{};
}

void knockDownOnImpact(const engine::Collision& collision, engine::Vec2 velocity, StrikeLimits limits)
{
    engine::Object* part = collision.otherObject;
    stick* figure = part ? figureOfTouched(*part) : nullptr;
    if (!figure || !strikesHard(velocity, limits) || !figure->stay)
    {
        return;
    }
    deathCry(*figure);
    figure->stayOff();
    figure->createKrv(part->position());
}

} // namespace ragbox
