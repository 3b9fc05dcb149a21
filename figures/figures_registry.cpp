/*
 * Enters each figure behaviour in the component registry under its class's own kTypeName, so the
 * name is written in one place; a behaviour added to this group needs its header and an add() call
 * here.
 */
#include "figures/figures_registry.h"

#include "figures/blood.h"
#include "figures/hat.h"
#include "figures/hrana.h"
#include "figures/joint_broke_detect.h"
#include "figures/spric.h"
#include "figures/spric_and_weapons.h"
#include "figures/stick.h"

namespace ragbox
{

void registerFigureBehaviours(engine::ComponentRegistry& registry)
{
    registry.add<stick>(stick::kTypeName);
    registry.add<JointBrokeDetect>(JointBrokeDetect::kTypeName);
    registry.add<blood>(blood::kTypeName);
    registry.add<spric>(spric::kTypeName);
    registry.add<spricAndWeapons>(spricAndWeapons::kTypeName);
    registry.add<Hat>(Hat::kTypeName);
    registry.add<Hrana>(Hrana::kTypeName);
}

} // namespace ragbox
