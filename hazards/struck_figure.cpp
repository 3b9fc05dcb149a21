#include "hazards/struck_figure.h"

#include "engine/audio.h"
#include "engine/random.h"
#include "figures/stick.h"
#include "world/display.h"

#include <string_view>

namespace ragbox
{

stick* struckFigure(const engine::Object& struck)
{
    const std::string_view tag = struck.tag;
    if (tag != "telo1" && tag != "stick" && tag != "glava")
    {
        return nullptr;
    }
    engine::Object* root = struck.parent();
    return root ? root->getComponent<stick>() : nullptr;
}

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
