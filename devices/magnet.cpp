#include "devices/magnet.h"

#include "engine/physics/physics.h"
#include "engine/scene/fields.h"
#include "figures/blood.h"

namespace ragbox
{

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
            body->addForce((centre - body->position()).normalized() * kPull);
        }
    }
}

} // namespace ragbox
