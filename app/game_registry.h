// Every component type of the game, and the game's part in scripted runs.
#pragma once

#include "engine/engine.h"
#include "engine/scene/registry.h"

namespace ragbox
{

/// Registers every behaviour of the game in a registry that already knows the engine's built-ins.
void registerGameBehaviours(engine::ComponentRegistry& registry);

/// What a scripted `spawn` does after spawning: the copy joins the world controller's delete-all list, as
/// an inventory spawn does.
void registerScriptSpawn(engine::Engine& engine, engine::Object& spawned);

} // namespace ragbox
