#include "hazards/hazards_registry.h"

#include "hazards/animated_effect.h"
#include "hazards/metak1.h"
#include "hazards/puska.h"
#include "hazards/tesla_effect.h"

namespace ragbox
{

void registerHazardBehaviours(engine::ComponentRegistry& registry)
{
    registry.add<puska>(puska::kTypeName);
    registry.add<metak1>(metak1::kTypeName);
    registry.add<teslaEffect>(teslaEffect::kTypeName);
    registry.add<animatedEffect>(animatedEffect::kTypeName);
}

} // namespace ragbox
