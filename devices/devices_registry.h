// The devices: blast and barrels, device buttons and selection, mortar, ambient devices.
#pragma once

#include "engine/registry.h"

namespace ragbox
{

/// Registers every device behaviour under its type name. A new behaviour adds one line to the source.
void registerDeviceBehaviours(engine::ComponentRegistry& registry);

} // namespace ragbox
