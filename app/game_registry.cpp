/*
 * Passes one registry through the five subsystems' registration functions in turn, and puts a
 * script-spawned object on the list held by the display component beside the main camera.
 */
#include "app/game_registry.h"

#include "devices/devices_registry.h"
#include "engine/render/camera.h"
#include "engine/render/render.h"
#include "figures/figures_registry.h"
#include "hazards/hazards_registry.h"
#include "monetisation/monetisation_registry.h"
#include "world/display.h"
#include "world/world_registry.h"

namespace ragbox
{

void registerGameBehaviours(engine::ComponentRegistry& registry)
{
    registerWorldBehaviours(registry);
    registerFigureBehaviours(registry);
    registerHazardBehaviours(registry);
    registerDeviceBehaviours(registry);
    registerMonetisationBehaviours(registry);
}

void registerScriptSpawn(engine::Engine& engine, engine::Object& spawned)
{
    engine::Camera* camera = engine.mainCamera();
    // With no main camera, or no display on its object, the spawned object is left off the list
    // and no error is raised.
    if (auto* controller = camera ? camera->object().getComponent<display>() : nullptr)
    {
        controller->globalList.emplace_back(&spawned);
    }
}

} // namespace ragbox
