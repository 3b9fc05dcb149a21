/*
 * Gives a puff one random size at creation, then ages and lifts it every frame until its lifetime
 * is over and it has the scene destroy it.
 */
#include "devices/bure_dim.h"

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"

namespace ragbox
{

void bureDim::describe(engine::FieldVisitor& fields)
{
    fields.field("timerCount", timerCount);
    fields.field("scale", scale);
}

void bureDim::onCreated()
{
    scale = random().range(kMinScale, kMaxScale);
    object().setLocalScale({scale, scale});
}

void bureDim::onUpdate()
{
    timerCount += time().deltaTime();
    // The second test keeps an already doomed puff from being destroyed twice.
    if (timerCount > kLifetime && !object().destroyRequested())
    {
        scene().destroy(object());
    }
    const engine::Vec2 at = object().position();
    object().setPosition({at.x, at.y + kRisePerFrame});
}

} // namespace ragbox
