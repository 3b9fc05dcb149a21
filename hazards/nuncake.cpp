/*
 * Turns a fast contact of the striking end into damage, blood and, for the keyboard, scattered
 * keys. The velocity saved in the fixed step is what a later contact is judged by; a blow that
 * counts sets col, and onUpdate clears it once the cooldown has passed. Contacts that are too slow
 * or meet a figure already down start no cooldown.
 */
#include "hazards/nuncake.h"

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "figures/body_part.h"
#include "figures/stick.h"
#include "world/display.h"

namespace ragbox
{

void nuncake::describe(engine::FieldVisitor& fields)
{
    fields.field("col", col);
    fields.field("colTimer", colTimer);
}

void nuncake::onFixedUpdate()
{
    strikeVelocity = strikingVelocity(object());
}

void nuncake::onUpdate()
{
    if (!col)
    {
        return;
    }
    colTimer += time().deltaTime();
    if (colTimer > kCooldown)
    {
        col = false;
        colTimer = 0.0f;
    }
}

void nuncake::onCollisionEnter(const engine::Collision& collision)
{
    engine::Object* struck = collision.otherObject;
    if (!struck || !struck->parent() || col)
    {
        return;
    }
    stick* figure = figureByParentTag(*struck);
    if (!figure || !strikesHard(strikeVelocity, kLimits) || !figure->stay)
    {
        return;
    }
    const engine::Vec2 at =
        collision.contactPoints.empty() ? struck->position() : collision.contactPoints.front();
    figure->minusHealthWithSound(kBlowDamage);
    figure->createKrv(at);
    const engine::Object* item = object().parent();
    if (item && item->name == kKeyboardName)
    {
        throwKeys(at);
    }
    col = true;
}

void nuncake::onDestroyed()
{
    // The item may itself be what is being destroyed, taking this child with it; the check avoids
    // asking for that a second time.
    if (engine::Object* item = object().parent(); item && !item->destroyRequested())
    {
        scene().destroy(*item);
    }
}

void nuncake::throwKeys(engine::Vec2 at)
{
    display* world = findDisplay(*this);
    // The upper bound is exclusive, so this gives 4 or 5 keys.
    const int keys = kFewestKeys + random().range(0, 2);
    if (!world || !world->tastaturaDugme)
    {
        return;
    }
    for (int i = 0; i < keys; ++i)
    {
        engine::Object& key = scene().spawn(*world->tastaturaDugme, at, 0.0f);
        key.setActive(true);
        world->globalList.emplace_back(&key);
    }
}

} // namespace ragbox
