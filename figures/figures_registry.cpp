#include "figures/figures_registry.h"

#include "figures/blood.h"
#include "figures/joint_broke_detect.h"
#include "figures/stick.h"

namespace ragbox
{

void registerFigureBehaviours(engine::ComponentRegistry& registry)
{
    registry.add<stick>(stick::kTypeName);
    registry.add<JointBrokeDetect>(JointBrokeDetect::kTypeName);
    registry.add<blood>(blood::kTypeName);
}

} // namespace ragbox
