/*
 * Electrocutes a spawned figure when one of its parts enters the trigger area. Health drops to 0,
 * the touching part is pushed left or right, a standing figure is brought down, and sparks, a cry
 * and the sound in clip follow. These go through spark and play, which show or play nothing when
 * the template, source or clip they need is missing.
 */
#include "hazards/tesla.h"

#include "engine/core/random.h"
#include "engine/physics/physics.h"
#include "engine/platform/audio.h"
#include "engine/render/render.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "figures/body_part.h"
#include "figures/stick.h"
#include "world/display.h"

namespace ragbox
{

namespace
{

// The controller holds at least this many spark pictures; one is drawn for each spark.
constexpr int kSparkPictures = 4;

} // namespace

void tesla::describe(engine::FieldVisitor& fields)
{
    fields.field("aSource", aSource);
    fields.field("clip", clip);
    fields.field("stickClip", stickClip);
    fields.field("struja", struja);
}

void tesla::onTriggerEnter(engine::Collider& other)
{
    // Spawned figures only: figures placed in the scene are never electrocuted.
    engine::Object& part = other.object();
    stick* figure = spawnedFigureByParentName(part);
    if (!figure)
    {
        return;
    }
    figure->health = 0;
    // Drawn before the body is looked up, so a part without one uses up the same random numbers.
    const float side = static_cast<float>(random().sign());
    if (engine::RigidBody* body = part.getComponent<engine::RigidBody>())
    {
        body->addForce({kPartPush * side, 0.0f});
    }
    // Only stayOff is limited to standing figures: a part of a fallen one that enters still gets
    // the push, sparks and sounds.
    if (figure->stay)
    {
        figure->stayOff();
    }

    const engine::Vec2 coil = object().position();
    for (int k = 0; k < kCoilSparks; ++k)
    {
        const float a = random().range(-kSparkSpreadX, kSparkSpreadX);
        const float b = random().range(-kSparkSpreadY, kSparkSpreadY);
        spark({coil.x + a, coil.y + kSparkHeight + b});
    }
    const engine::Vec2 at = part.position();
    spark({at.x + random().range(-kPartSparkSpread, kPartSparkSpread), at.y});

    // The draw happens even without clips, so the random sequence does not depend on the data.
    const auto cry = static_cast<std::size_t>(random().range(0, 2));
    play(figure->object().getComponent<engine::SoundSource>(),
         cry < stickClip.size() ? stickClip[cry] : nullptr);
    play(aSource.get(), clip);
}

void tesla::spark(engine::Vec2 at)
{
    // Angle and picture are drawn before the template check, so a missing struja leaves the later
    // random numbers unchanged.
    const float degrees = random().range(0.0f, 360.0f);
    const auto picture = static_cast<std::size_t>(random().range(0, kSparkPictures));
    if (!struja)
    {
        return;
    }
    engine::Object& flash = scene().spawn(*struja, at, degrees);
    const display* world = findDisplay(*this);
    auto* renderer = flash.getComponent<engine::SpriteRenderer>();
    // An index past the end of the list leaves the flash with the picture from its template.
    if (world && renderer && picture < world->strujaEffects.size())
    {
        renderer->sprite = world->strujaEffects[picture];
    }
    flash.setActive(true);
}

void tesla::play(engine::SoundSource* source, const engine::SoundClip* sound)
{
    if (source && sound)
    {
        source->clip = sound;
        source->play();
    }
}

} // namespace ragbox
