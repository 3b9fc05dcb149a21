#include "figures/death_cry.h"

#include "engine/core/random.h"
#include "engine/platform/audio.h"
#include "engine/scene/object.h"
#include "figures/stick.h"
#include "world/display.h"

namespace ragbox
{

void deathCry(stick& figure)
{
    const display* world = findDisplay(figure);
    auto* source = figure.object().getComponent<engine::SoundSource>();
    if (!world || !source)
    {
        return;
    }
    // The draw happens even when a clip is missing, so the random sequence does not depend on the data.
    const auto index = static_cast<std::size_t>(figure.random().range(0, 2));
    if (index < world->stickDead.size() && world->stickDead[index])
    {
        source->clip = world->stickDead[index];
        source->play();
    }
}

} // namespace ragbox
