/*
 * Counts presses and, on every third, throws a random number of bottles. Each bottle is spawned at
 * the machine, given a picture from the world controller, entered in the controller's list and
 * pushed off at random.
 */
#include "devices/masina_za_sok.h"

#include "engine/core/random.h"
#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "world/display.h"

namespace ragbox
{

namespace
{

// How many bottle pictures the world controller holds.
constexpr int kBottlePictures = 4;

} // namespace

void masinaZaSok::describe(engine::FieldVisitor& fields)
{
    fields.field("clicks", clicks);
    fields.field("flasicaCopy", flasicaCopy);
}

void masinaZaSok::operations(engine::OperationTable& ops)
{
    ops.add("increaseClick", [this] { increaseClick(); });
}

void masinaZaSok::increaseClick()
{
    ++clicks;
    // Counts 1 and 2 return here; the third press goes on to throw and resets the count to 0, even
    // if throwBottle finds no template or world.
    if (clicks < kPressesPerThrow)
    {
        return;
    }
    // The upper bound is exclusive, hence the + 1: range(1, 4) gives 1, 2 or 3.
    const int bottles = random().range(kFewestBottles, kMostBottles + 1);
    for (int i = 0; i < bottles; ++i)
    {
        throwBottle();
    }
    clicks = 0;
}

void masinaZaSok::throwBottle()
{
    display* world = findDisplay(*this);
    if (!flasicaCopy || !world)
    {
        return;
    }
    engine::Object& bottle = scene().spawn(*flasicaCopy, object().position(), 0.0f);
    const auto look = static_cast<std::size_t>(random().range(0, kBottlePictures));
    auto* renderer = bottle.getComponent<engine::SpriteRenderer>();
    // With a shorter picture list, an index past its end leaves the bottle with the template's own
    // picture.
    if (renderer && look < world->sokFlasicaSprite.size())
    {
        renderer->sprite = world->sokFlasicaSprite[look];
    }
    bottle.setActive(true);
    world->globalList.emplace_back(&bottle);
    // Drawn sideways first, then upwards.
    const float sideways = random().range(-kMostSidewaysPush, kMostSidewaysPush);
    // Never negative, so a bottle is pushed level or upwards, not down.
    const float upwards = random().range(0.0f, kMostUpwardPush);
    if (auto* body = bottle.getComponent<engine::RigidBody>())
    {
        body->addForce({sideways, upwards});
    }
}

} // namespace ragbox
