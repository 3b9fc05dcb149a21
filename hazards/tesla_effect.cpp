/*
 * Adds up frame time and asks the scene to destroy its object once the sum exceeds kLifetime.
 */
#include "hazards/tesla_effect.h"

#include "engine/core/time.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"

namespace ragbox
{

void teslaEffect::describe(engine::FieldVisitor& fields)
{
    fields.field("timer", timer);
}

void teslaEffect::onUpdate()
{
    timer += time().deltaTime();
    // An object already marked for destruction is not submitted again.
    if (timer > kLifetime && !object().destroyRequested())
    {
        scene().destroy(object());
    }
}

} // namespace ragbox
