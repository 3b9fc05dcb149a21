/*
 * Keeps a fixed set of drops falling through whatever the main camera shows. The drops are created
 * once at the start and then recycled: each frame the view is measured afresh, every drop is
 * moved, and one that has left the view is placed again above it. Without a camera the drops stay
 * where they are.
 */
#include "devices/kisa_effect.h"

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/render.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"

#include <algorithm>
#include <string>

namespace ragbox
{

namespace
{

// Drops draw over everything in the world, and below the user interface.
constexpr const char* kDropLayer = "front";
// How far above the view's top edge a drop that falls in again starts, at most, world units.
constexpr float kEntryBand = 1.0f;

} // namespace

void kisaEffect::describe(engine::FieldVisitor& fields)
{
    fields.field("kap", kap);
    fields.field("count", count);
    fields.field("speed", speed);
    fields.field("drift", drift);
    fields.field("ground", ground);
}

void kisaEffect::checkAuthored() const
{
    // Out-of-range counts are refused, not clamped, because onStart loops over the count as it
    // stands; 0 is allowed and makes no drops.
    if (count < 0 || count > kMostDrops)
    {
        throw engine::FieldError("count", "must be from 0 to " + std::to_string(kMostDrops));
    }
}

void kisaEffect::onStart()
{
    View view;
    const bool seen = currentView(view);
    for (int i = 0; i < count; ++i)
    {
        engine::Object& drop = scene().createObject("kap", &object());
        auto& renderer = scene().addComponent<engine::SpriteRenderer>(drop);
        renderer.sprite = kap;
        renderer.sortingLayer = kDropLayer;
        if (seen)
        {
            // Scattered over the full height, so the rain does not begin as a single band at the
            // top.
            placeDrop(drop, view, true);
        }
        drops.emplace_back(&drop);
    }
}

void kisaEffect::onUpdate()
{
    View view;
    if (!currentView(view))
    {
        return;
    }
    const float dt = time().deltaTime();
    // Scaled by frame time: at speed 14 and drift -1.5, a frame of 0.02 s moves a drop 0.28 down
    // and 0.03 left.
    const engine::Vec2 fall{drift * dt, -speed * dt};
    const engine::Vec2 max = view.min + view.size;
    for (const engine::Ref<engine::Object>& ref : drops)
    {
        engine::Object* drop = ref.get();
        if (!drop)
        {
            continue;
        }
        const engine::Vec2 p = drop->position() + fall;
        // The upper limit includes the entry band, or drops just placed above the view would be
        // placed again at once. It catches drops left far above when the view moves down or
        // shrinks.
        const bool gone = p.y < bottomOf(view) || p.x < view.min.x || p.x > max.x || p.y > max.y + kEntryBand;
        if (gone)
        {
            placeDrop(*drop, view, false);
        }
        else
        {
            drop->setPosition(p);
        }
    }
}

bool kisaEffect::currentView(View& view) const
{
    const engine::Camera* camera = mainCamera();
    if (!camera)
    {
        return false;
    }
    // The orthographic size is half the view's height: size 5 with aspect 1.6 shows 10 by 16
    // units.
    const float height = 2.0f * camera->orthographicSize;
    const float width = height * camera->aspect();
    const engine::Vec2 centre = camera->object().position();
    view.min = {centre.x - width * 0.5f, centre.y - height * 0.5f};
    view.size = {width, height};
    return true;
}

float kisaEffect::bottomOf(const View& view) const
{
    // Drops end at the ground, or at the view's lower edge when the ground is below it.
    return std::max(view.min.y, ground);
}

void kisaEffect::placeDrop(engine::Object& drop, const View& view, bool anywhere)
{
    const float x = random().range(view.min.x, view.min.x + view.size.x);
    const float top = view.min.y + view.size.y;
    // When the whole view lies below the ground's top, this keeps the range from being reversed.
    const float bottom = std::min(bottomOf(view), top);
    const float y = anywhere ? random().range(bottom, top) : random().range(top, top + kEntryBand);
    drop.setPosition({x, y});
}

} // namespace ragbox
