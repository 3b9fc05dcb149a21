#include "hazards/top.h"

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/platform/audio.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "hazards/swallowing_machine.h"

namespace ragbox
{

namespace
{

// Where the copy comes out, from the cannon's position, world units; and how hard it is fired, newtons.
constexpr engine::Vec2 kMuzzleExit{-1.0f, 0.7f};
constexpr engine::Vec2 kFiringPush{-100000.0f, 20000.0f};
// The flash at the muzzle, from the cannon's position, and its scale.
constexpr engine::Vec2 kFlashAt{-1.2f, 0.5f};
constexpr float kFlashScale = 2.0f;
// The puffs rise from around the fuse: its place from the cannon's position and the spread around it.
constexpr engine::Vec2 kFuse{0.8f, 0.1f};
constexpr float kSmokeSpreadX = 0.25f;
constexpr float kSmokeSpreadY = 0.15f;
constexpr int kPuffs = 2;

} // namespace

void top::describe(engine::FieldVisitor& fields)
{
    fields.field("aSource", aSource);
    fields.field("clip", clip);
    fields.field("clipDeath", clipDeath);
    fields.field("topGo", topGo);
    fields.field("timer", timer);
    fields.field("timerCount", timerCount);
    fields.field("stickCopy", stickCopy);
    fields.field("dim", dim);
    fields.field("explosion", explosion);
}

void top::onCollisionEnter(const engine::Collision& collision)
{
    if (topGo)
    {
        return; // loaded: a second figure is not swallowed
    }
    if (const engine::Template* figure = swallowDraggedFigure(*this, collision))
    {
        stickCopy = figure;
        topGo = true;
    }
}

void top::onUpdate()
{
    if (!topGo)
    {
        return;
    }
    const float dt = time().deltaTime();
    timerCount += dt;
    if (timerCount > kSmokeEvery)
    {
        puffSmoke();
        timerCount = 0.0f;
    }
    timer += dt;
    if (timer > kFuseTime)
    {
        fire();
    }
}

void top::puffSmoke()
{
    const engine::Vec2 at = object().position();
    for (int k = 0; k < kPuffs; ++k)
    {
        const float a = random().range(-kSmokeSpreadX, kSmokeSpreadX);
        const float b = random().range(-kSmokeSpreadY, kSmokeSpreadY);
        if (dim)
        {
            scene().spawn(*dim, {at.x + kFuse.x + a, at.y + kFuse.y + b}, 0.0f).setActive(true);
        }
    }
}

void top::fire()
{
    timer = 0.0f;
    if (engine::SoundSource* source = aSource.get())
    {
        source->clip = clip;
        source->play();
    }
    const engine::Vec2 at = object().position();
    if (stickCopy)
    {
        throwOutCopy(*this, {stickCopy, at + kMuzzleExit, kFiringPush, &clipDeath});
    }
    if (explosion)
    {
        engine::Object& flash = scene().spawn(*explosion, at + kFlashAt, 0.0f);
        flash.setLocalScale({kFlashScale, kFlashScale});
        flash.setActive(true);
    }
    topGo = false;
}

} // namespace ragbox
