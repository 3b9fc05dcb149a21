// The hooks through which the world reaches the later subsystems, installed once per game at start.
#pragma once

#include "engine/engine.h"

namespace ragbox
{

/// Installs the world's hooks (device selection, advertising calls), filled by the subsystems that serve
/// them, and the advertising networks in the engine's services. The game and the tests' game fixture both
/// start through this.
void installGameHooks(engine::Engine& engine);

} // namespace ragbox
