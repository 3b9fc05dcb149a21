/*
 * Switches a robot between rest and flight and hurts standing figures that enter its trigger. A
 * routine started on creation flips `walk` and redraws `side` after each wait; onUpdate reads both
 * to push the body, while stings land in either state.
 */
#include "hazards/fly_robot.h"

#include "engine/core/random.h"
#include "engine/physics/physics.h"
#include "engine/scene/fields.h"
#include "figures/body_part.h"
#include "figures/death_cry.h"
#include "figures/stick.h"

namespace ragbox
{

void FlyRobot::describe(engine::FieldVisitor& fields)
{
    fields.field("walk", walk);
    fields.field("side", side);
}

void FlyRobot::onCreated()
{
    routines().start(takeTurns(), *this);
}

engine::Routine FlyRobot::takeTurns()
{
    for (;;) // ends with the robot, which owns the routine
    {
        // The upper bound is exclusive, hence the + 1: range(2, 5) yields 2, 3 or 4.
        const int turn = random().range(kShortestTurn, kLongestTurn + 1);
        co_await routines().seconds(static_cast<float>(turn));
        // Flipped after the wait, so a robot created with `walk` false rests first.
        walk = !walk;
        side = random().sign();
        object().setLocalScale({static_cast<float>(side) * kScale, kScale});
    }
}

void FlyRobot::onUpdate()
{
    if (!walk)
    {
        return;
    }
    if (auto* body = object().getComponent<engine::RigidBody>())
    {
        body->addForce({static_cast<float>(side) * kFlySideways, kFlyUp});
    }
}

void FlyRobot::onTriggerEnter(engine::Collider& other)
{
    stick* figure = figureOfTouched(other.object());
    if (!figure || !figure->stay)
    {
        return;
    }
    deathCry(*figure);
    figure->minusHealth(kStingDamage);
}

} // namespace ragbox
