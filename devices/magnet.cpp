#include "devices/magnet.h"

#include "engine/physics/physics.h"
#include "engine/scene/fields.h"
#include "figures/blood.h"

namespace ragbox
{

namespace
{

// The unit vector along v; the zero vector stays zero.
engine::Vec2 unitAlong(engine::Vec2 v)
{
    const float length = v.length();
    return length > 0.0f ? v * (1.0f / length) : engine::Vec2{};
}

} // namespace

void magnet::describe(engine::FieldVisitor& fields)
{
    fields.field("magnetOn", magnetOn);
}

void magnet::onUpdate()
{
    if (magnetOn)
    {
        pull();
    }
}

void magnet::pull()
{
    const engine::Vec2 centre = object().position();
    for (engine::Collider* collider : engine::overlapCircle(physics(), centre, kReach))
    {
        engine::Object& touched = collider->object();
        if (isBloodDrop(touched))
        {
            continue;
        }
        // Only a body on the collider's own object; the magnet's own body gets the zero vector.
        if (auto* body = touched.getComponent<engine::RigidBody>())
        {
            body->addForce(unitAlong(centre - body->position()) * kPull);
        }
    }
}

} // namespace ragbox
