/*
 * Plays the ball's sound source when the ball hits a direct child of the object named by
 * kWallsName; the source is looked up once, on creation, and checked again at each hit.
 */
#include "hazards/basketball.h"

#include "engine/platform/audio.h"
#include "engine/scene/fields.h"

namespace ragbox
{

void basketball::describe(engine::FieldVisitor& fields)
{
    fields.field("aSource", aSource);
}

void basketball::onCreated()
{
    aSource = object().getComponent<engine::SoundSource>();
}

void basketball::onCollisionEnter(const engine::Collision& collision)
{
    const engine::Object* wall = collision.otherObject ? collision.otherObject->parent() : nullptr;
    if (!wall || wall->name != kWallsName)
    {
        return;
    }
    if (engine::SoundSource* source = aSource.get())
    {
        source->play();
    }
}

} // namespace ragbox
