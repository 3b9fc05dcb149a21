#include "hazards/traka.h"

#include "engine/physics/physics.h"
#include "engine/scene/fields.h"

namespace ragbox
{

void traka::describe(engine::FieldVisitor& fields)
{
    fields.field("rig", rig);
}

void traka::onStart()
{
    rig = object().getComponent<engine::RigidBody>();
}

void traka::onFixedUpdate()
{
    // Set anew each step: contacts and drags never slow the roller for long.
    if (engine::RigidBody* body = rig.get())
    {
        body->setAngularVelocity(kSpin);
    }
}

} // namespace ragbox
