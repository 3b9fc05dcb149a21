/*
 * Plays a list of pictures once on the object's sprite renderer, then has the scene destroy the
 * object. A single clock, `timer`, drives it all: each update advances it, ends the effect once it
 * passes the lifetime, and otherwise drifts the object and picks the picture due.
 */
#include "hazards/animated_effect.h"

#include "engine/core/time.h"
#include "engine/render/render.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"

#include <algorithm>

namespace ragbox
{

void animatedEffect::describe(engine::FieldVisitor& fields)
{
    fields.field("frames", frames);
    fields.field("frameTime", frameTime);
    fields.field("rise", rise);
    fields.field("timer", timer);
}

void animatedEffect::onStart()
{
    showFrame();
}

void animatedEffect::onUpdate()
{
    if (object().destroyRequested())
    {
        return;
    }
    const float dt = time().deltaTime();
    timer += dt;
    if (timer > lifetime())
    {
        scene().destroy(object());
        return;
    }
    if (rise != 0.0f)
    {
        const engine::Vec2 at = object().position();
        object().setPosition({at.x, at.y + rise * dt});
    }
    showFrame();
}

float animatedEffect::lifetime() const
{
    return frameTime * static_cast<float>(std::max<std::size_t>(frames.size(), 1));
}

void animatedEffect::showFrame()
{
    auto* renderer = object().getComponent<engine::SpriteRenderer>();
    // Also keeps the division below from running with a zero frame time.
    if (!renderer || frames.empty() || frameTime <= 0.0f)
    {
        return;
    }
    // The last picture holds until the effect goes, also when a long frame jumps past it.
    const auto due = static_cast<std::size_t>(timer / frameTime);
    // With 4 pictures at 0.05 s, a timer of 0.2 gives index 4, clamped to 3: onUpdate ends the
    // effect only past its lifetime, not at it.
    renderer->sprite = frames[std::min(due, frames.size() - 1)];
}

} // namespace ragbox
