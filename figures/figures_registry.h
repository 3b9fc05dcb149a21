// The figure behaviours: the stick figure, its joint-break reporter and blood.
#pragma once

#include "engine/registry.h"

namespace ragbox
{

/// Registers `stick`, `JointBrokeDetect` and `blood` under their names.
void registerFigureBehaviours(engine::ComponentRegistry& registry);

} // namespace ragbox
