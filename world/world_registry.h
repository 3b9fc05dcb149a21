// The behaviours of the world and its interaction: the controller, grabbing, the toolbar, the inventory
// and the trash bin.
#pragma once

#include "engine/scene/registry.h"

namespace ragbox
{

/// Registers the world behaviours under their type names.
void registerWorldBehaviours(engine::ComponentRegistry& registry);

} // namespace ragbox
