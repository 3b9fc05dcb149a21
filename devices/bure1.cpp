/*
 * Spawns smoke puffs in bursts on a game-time timer and, independently of that, kills a standing
 * spawned figure when one of its colliders enters the barrel's trigger. Puff positions and the
 * choice of kill sound draw from the same random source.
 */
#include "devices/bure1.h"

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "figures/body_part.h"
#include "figures/stick.h"

namespace ragbox
{

void bure1::describe(engine::FieldVisitor& fields)
{
    fields.field("timerCount", timerCount);
    fields.field("dim", dim);
    fields.field("aSource", aSource);
    fields.field("clip", clip);
}

void bure1::onUpdate()
{
    timerCount += time().deltaTime();
    if (timerCount > kSmokeEvery)
    {
        for (int i = 0; i < kPuffsPerBurst; ++i)
        {
            puff();
        }
        timerCount = 0.0f;
    }
}

void bure1::onTriggerEnter(engine::Collider& other)
{
    stick* figure = spawnedFigureByParentName(other.object());
    if (!figure || !figure->stay)
    {
        return;
    }
    figure->health = 0;
    killSound();
    // Clears `stay`, so further parts of the same figure that enter later stop at the test above
    // and bring no second kill sound.
    figure->stayOff();
}

void bure1::puff()
{
    if (!dim)
    {
        return;
    }
    const engine::Vec2 at = object().position();
    const float x = at.x + random().range(-kPuffSpreadX, kPuffSpreadX);
    const float y = at.y + random().range(-kPuffSpreadY, kPuffSpreadY);
    scene().spawn(*dim, {x, y}, 0.0f).setActive(true);
}

void bure1::killSound()
{
    engine::SoundSource* source = aSource.get();
    if (!source || clip.size() < 2)
    {
        return;
    }
    // The draw gives 0 or 1, and the size test above makes sure both entries exist.
    source->clip = clip[static_cast<std::size_t>(random().range(0, 2))];
    source->play();
}

} // namespace ragbox
