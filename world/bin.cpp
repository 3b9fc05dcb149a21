#include "world/bin.h"

#include "engine/physics/physics.h"
#include "engine/scene/fields.h"
#include "world/display.h"
#include "world/held_item.h"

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
    engine::Object* held = world->pressedInst.get();
    if (!held || other.object().name != kPointerColliderName)
    {
        return; // things that fall or are thrown in stay
    }
    releaseAndConsume(*world, *held);
    world->otherButtonsOff();
}

} // namespace ragbox
