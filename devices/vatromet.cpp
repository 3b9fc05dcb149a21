/*
 * Runs the flight from the frame update: while go is set, time adds up and lift is applied, and
 * when the time runs out bang() clears go and starts the delayed removal.
 */
#include "devices/vatromet.h"

#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/platform/audio.h"
#include "engine/render/render.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"

namespace ragbox
{

void vatromet::describe(engine::FieldVisitor& fields)
{
    fields.field("clip", clip);
    fields.field("go", go);
    fields.field("timer", timer);
}

void vatromet::onUpdate()
{
    if (!go)
    {
        return;
    }
    timer += time().deltaTime();
    if (timer > kFlightTime)
    {
        bang();
    }
    // The last frame of the flight is pushed too.
    if (auto* body = object().getComponent<engine::RigidBody>())
    {
        body->addForce({0.0f, kLift});
    }
}

void vatromet::bang()
{
    // With go cleared, onUpdate() returns early while the rocket waits to be removed, so the bang
    // is not repeated.
    go = false;
    engine::Object& rocket = object();
    if (auto* source = rocket.getComponent<engine::SoundSource>())
    {
        // Replaces the launch sound on the same source, so it must come before play().
        source->clip = clip;
        source->play();
    }
    if (engine::Object* flame = rocket.child(0))
    {
        flame->setActive(false);
    }
    if (auto* renderer = rocket.getComponent<engine::SpriteRenderer>())
    {
        renderer->visible = false;
    }
    scene().destroy(rocket, kRemoveAfter);
}

} // namespace ragbox
