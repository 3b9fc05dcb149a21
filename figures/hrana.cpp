/*
 * Feeds a standing figure when held food touches one of its body parts. All checks come before the
 * first change, so refused food leaves the figure as it was.
 */
#include "figures/hrana.h"

#include "engine/platform/audio.h"
#include "engine/scene/fields.h"
#include "figures/body_part.h"
#include "figures/stick.h"
#include "world/display.h"
#include "world/held_item.h"
#include "world/stick_press.h"

namespace ragbox
{

namespace
{

// The eating sound's place in the controller's `sounds`.
constexpr std::size_t kEatingSound = 0;

} // namespace

void Hrana::describe(engine::FieldVisitor& fields)
{
    fields.field("addHealth", addHealth);
}

void Hrana::onCollisionEnter(const engine::Collision& collision)
{
    const auto* grab = object().getComponent<stickPress>();
    engine::Object* other = collision.otherObject;
    if (!grab || !grab->press || !other || !isBodyPartTag(other->tag))
    {
        return;
    }
    stick* figure = figureOf(*other);
    display* world = findDisplay(*this);
    if (!figure || !world || !figure->stay)
    {
        return; // the dead do not eat: the food stays in the hand
    }
    auto* mouth = figure->object().getComponent<engine::SoundSource>();
    // A missing source or clip skips only the sound; the health is still given.
    if (mouth && kEatingSound < world->sounds.size() && world->sounds[kEatingSound])
    {
        mouth->clip = world->sounds[kEatingSound];
        mouth->play();
    }
    // The figure caps the sum: 8 health plus food worth 5 gives 10, not 13. Food is used up even
    // at full health.
    figure->addHealth(addHealth);
    releaseAndConsume(*world, object());
}

} // namespace ragbox
