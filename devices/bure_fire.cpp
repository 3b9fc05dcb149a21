/*
 * Burns one standing figure inside the trigger, then blocks further burns through `col` until
 * onUpdate has counted out the cool-down.
 */
#include "devices/bure_fire.h"

#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/scene/fields.h"
#include "figures/body_part.h"
#include "figures/stick.h"

namespace ragbox
{

void bureFire::describe(engine::FieldVisitor& fields)
{
    fields.field("col", col);
    fields.field("colTimer", colTimer);
}

void bureFire::onTriggerStay(engine::Collider& other)
{
    stick* figure = figureByParentTag(other.object());
    if (!figure || !figure->stay || col)
    {
        return;
    }
    figure->minusHealthWithSound(kBurn);
    col = true;
}

void bureFire::onUpdate()
{
    if (!col)
    {
        return;
    }
    colTimer += time().deltaTime();
    if (colTimer > kCoolDown)
    {
        // Back to zero so the next cool-down runs its full length; with frames of 0.2 s, the third
        // one (0.6 s) ends it.
        colTimer = 0.0f;
        col = false;
    }
}

} // namespace ragbox
