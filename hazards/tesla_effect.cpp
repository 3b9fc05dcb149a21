/*
 * Adds up frame time on a spark and requests its destruction once kLifetime is exceeded, without
 * asking twice.
 */
#include "hazards/tesla_effect.h"

#include "engine/fields.h"
#include "engine/scene.h"
#include "engine/time.h"

namespace ragbox
{

void teslaEffect::describe(engine::FieldVisitor& fields)
{
    fields.field("timer", timer);
}

void teslaEffect::onUpdate()
{
    timer += time().deltaTime();
    if (timer > kLifetime && !object().destroyRequested())
    {
        scene().destroy(object());
    }
}

} // namespace ragbox
