#include "hazards/wash.h"

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/platform/audio.h"
#include "engine/scene/fields.h"
#include "hazards/swallowing_machine.h"

namespace ragbox
{

namespace
{

// Where the copy comes out, from the machine's position, world units; the throw, newtons (x to a random
// side).
constexpr engine::Vec2 kExit{0.0f, 1.5f};
constexpr float kThrowSideways = 30000.0f;
constexpr float kThrowUp = 20000.0f;

} // namespace

void wash::describe(engine::FieldVisitor& fields)
{
    fields.field("aSource", aSource);
    fields.field("clip", clip);
    fields.field("clipDeath", clipDeath);
    fields.field("washGo", washGo);
    fields.field("timer", timer);
    fields.field("stickCopy", stickCopy);
}

void wash::onCollisionEnter(const engine::Collision& collision)
{
    if (washGo)
    {
        return; // loaded: a second figure is not swallowed
    }
    if (const engine::Template* figure = swallowDraggedFigure(*this, collision))
    {
        stickCopy = figure;
        washGo = true;
    }
}

void wash::onUpdate()
{
    if (!washGo)
    {
        return;
    }
    timer += time().deltaTime();
    if (timer <= kWashTime)
    {
        return;
    }
    timer = 0.0f;
    const float side = static_cast<float>(random().sign());
    if (stickCopy)
    {
        throwOutCopy(*this,
                     {stickCopy, object().position() + kExit, {kThrowSideways * side, kThrowUp}, &clipDeath});
    }
    if (engine::SoundSource* source = aSource.get())
    {
        source->play();
    }
    washGo = false;
}

} // namespace ragbox
