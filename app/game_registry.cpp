#include "app/game_registry.h"

#include "engine/render.h"
#include "figures/figures_registry.h"
#include "world/display.h"
#include "world/world_registry.h"

namespace ragbox
{

void registerGameBehaviours(engine::ComponentRegistry& registry)
{
    registerWorldBehaviours(registry);
    registerFigureBehaviours(registry);
}

void registerScriptSpawn(engine::Engine& engine, engine::Object& spawned)
{
    engine::Camera* camera = engine.mainCamera();
    if (auto* controller = camera ? camera->object().getComponent<display>() : nullptr)
    {
        controller->globalList.emplace_back(&spawned);
    }
}

} // namespace ragbox
