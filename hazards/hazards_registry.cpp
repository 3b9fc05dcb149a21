#include "hazards/hazards_registry.h"

#include "hazards/animated_effect.h"
#include "hazards/basketball.h"
#include "hazards/fly_robot.h"
#include "hazards/metak1.h"
#include "hazards/puska.h"
#include "hazards/skakaonica.h"
#include "hazards/tesla.h"
#include "hazards/tesla_effect.h"
#include "hazards/top.h"
#include "hazards/traka.h"
#include "hazards/vrteska.h"
#include "hazards/wash.h"

namespace ragbox
{

void registerHazardBehaviours(engine::ComponentRegistry& registry)
{
    registry.add<puska>(puska::kTypeName);
    registry.add<metak1>(metak1::kTypeName);
    registry.add<teslaEffect>(teslaEffect::kTypeName);
    registry.add<animatedEffect>(animatedEffect::kTypeName);
    registry.add<vrteska>(vrteska::kTypeName);
    registry.add<skakaonica>(skakaonica::kTypeName);
    registry.add<traka>(traka::kTypeName);
    registry.add<basketball>(basketball::kTypeName);
    registry.add<FlyRobot>(FlyRobot::kTypeName);
    registry.add<tesla>(tesla::kTypeName);
    registry.add<top>(top::kTypeName);
    registry.add<wash>(wash::kTypeName);
}

} // namespace ragbox
