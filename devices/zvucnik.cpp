/*
 * Counts game time while musicOn is set and, at each pulse, swaps between two sprites held by the
 * world's display, with bassOn remembering which one is due.
 */
#include "devices/zvucnik.h"

#include "engine/core/time.h"
#include "engine/render/render.h"
#include "engine/scene/fields.h"
#include "world/display.h"

namespace ragbox
{

void zvucnik::describe(engine::FieldVisitor& fields)
{
    fields.field("musicOn", musicOn);
    fields.field("timer", timer);
    fields.field("bassOn", bassOn);
}

void zvucnik::onUpdate()
{
    if (!musicOn)
    {
        return; // the picture stays as it is, and so does the timer
    }
    timer += time().deltaTime();
    if (timer > kPulseEvery)
    {
        // Drops the overshoot: at 0.06 s a frame the change comes at 0.24 s, and counting restarts
        // from 0, not 0.04.
        timer = 0.0f;
        changeSprite();
    }
}

void zvucnik::changeSprite()
{
    const display* world = findDisplay(*this);
    auto* renderer = object().getComponent<engine::SpriteRenderer>();
    const std::size_t next = bassOn ? 0 : 1;
    if (world && renderer && next < world->zvucnik.size())
    {
        renderer->sprite = world->zvucnik[next];
    }
    // Flips even when no sprite could be set, so the beat goes on.
    bassOn = !bassOn;
}

} // namespace ragbox
