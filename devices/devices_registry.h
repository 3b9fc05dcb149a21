// The devices: blast and barrels, device buttons and selection, mortar, ambient devices.
#pragma once

#include "engine/scene/registry.h"
#include "world/world_hooks.h"

namespace ragbox
{

/// Registers every device behaviour under its type name. A new behaviour adds one line to the source.
void registerDeviceBehaviours(engine::ComponentRegistry& registry);

/// Fills the world hooks that the devices serve: the device selection.
void fillDeviceHooks(WorldHooks& hooks);

} // namespace ragbox
