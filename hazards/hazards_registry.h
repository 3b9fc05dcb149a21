// The hazards: firearms and bullets, blades and contact hazards, machines and movers, cannon and washing
// machine.
#pragma once

#include "engine/scene/registry.h"

namespace ragbox
{

/// Registers every hazard behaviour under its type name. A new behaviour adds one line to the source.
void registerHazardBehaviours(engine::ComponentRegistry& registry);

} // namespace ragbox
