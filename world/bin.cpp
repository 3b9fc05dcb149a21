/*
 * Deletes the held object when the pointer reaches the bin. While physics runs, contact with the
 * pointer anchor's collider triggers this; while the time scale is zero, a per-frame test of the
 * pointer against the bin's screen rectangle does. Both paths end in consumeHeld(), which takes
 * the controller's pressedInst and offers its undo before releasing and destroying it.
 */
#include "world/bin.h"

#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/platform/input.h"
#include "engine/scene/fields.h"
#include "engine/ui/ui.h"
#include "world/display.h"
#include "world/held_item.h"
#include "world/undo_button.h"

namespace ragbox
{

void bin::describe(engine::FieldVisitor& fields)
{
    fields.field("over", over);
}

void bin::onPointerEnter()
{
    const engine::Vec2 scale = object().localScale();
    object().setLocalScale({scale.x + kHoverGrowth, scale.y + kHoverGrowth});
    over = true;
}

void bin::onPointerExit()
{
    const engine::Vec2 scale = object().localScale();
    // Takes off exactly what the enter added, so the scale returns only if enters and exits come
    // in pairs.
    object().setLocalScale({scale.x - kHoverGrowth, scale.y - kHoverGrowth});
    over = false;
}

void bin::onTriggerEnter(engine::Collider& other)
{
    display* world = findDisplay(*this);
    if (!world)
    {
        return;
    }
    if (other.object().name != kPointerColliderName)
    {
        return; // things that fall or are thrown in stay
    }
    consumeHeld();
}

void bin::consumeHeld()
{
    display* world = findDisplay(*this);
    engine::Object* held = world ? world->pressedInst.get() : nullptr;
    if (!held)
    {
        return;
    }
    offerUndoOfHeld(*world, *held);
    releaseAndConsume(*world, *held);
    world->otherButtonsOff();
}

void bin::onUpdate()
{
    const engine::UIRect* rect = object().getComponent<engine::UIRect>();
    if (!rect)
    {
        return;
    }
    const engine::UIRect::ScreenRect r = rect->screenRect();
    const engine::Vec2 p = input().pointerPosition();
    const bool inside = p.x >= r.x && p.x <= r.x + r.w && p.y >= r.y && p.y <= r.y + r.h;
    // Once per entry, as the trigger area does while the physics runs.
    if (inside && !m_pointerInside && time().timeScale() == 0.0f)
    {
        consumeHeld();
    }
    // Kept up to date at every time scale, so a pointer already inside when time stops does not
    // count as a new entry.
    m_pointerInside = inside;
}

} // namespace ragbox
