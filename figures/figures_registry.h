// The figure behaviours: the stick figure, its joint-break reporter, blood, syringes, wearables and food.
#pragma once

#include "engine/scene/registry.h"

namespace ragbox
{

/// Registers `stick`, `JointBrokeDetect`, `blood`, `spric`, `spricAndWeapons`, `Hat` and `Hrana` under their
/// names.
void registerFigureBehaviours(engine::ComponentRegistry& registry);

} // namespace ragbox
