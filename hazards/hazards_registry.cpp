/*
 * Fills the caller's component registry with the hazard classes, pairing each class with its own
 * `kTypeName` constant. The full headers are needed because both the template argument and the
 * constant come from the class definition. No state is kept here; the registry passed in receives
 * everything.
 */
#include "hazards/hazards_registry.h"

#include "hazards/animated_effect.h"
#include "hazards/basketball.h"
#include "hazards/cactus.h"
#include "hazards/cirkular.h"
#include "hazards/disk.h"
#include "hazards/fly_robot.h"
#include "hazards/kosacica.h"
#include "hazards/lava_bucket.h"
#include "hazards/metak1.h"
#include "hazards/nuncake.h"
#include "hazards/puska.h"
#include "hazards/skakaonica.h"
#include "hazards/tank.h"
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
    // The class in the angle brackets and the one before `kTypeName` must match on each line: a
    // mixed pair still compiles, but registers one behaviour under another's name.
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
    registry.add<cirkular>(cirkular::kTypeName);
    registry.add<kosacica>(kosacica::kTypeName);
    registry.add<Disk>(Disk::kTypeName);
    registry.add<nuncake>(nuncake::kTypeName);
    registry.add<cactus>(cactus::kTypeName);
    registry.add<lavaBucket>(lavaBucket::kTypeName);
    registry.add<tank>(tank::kTypeName);
}

} // namespace ragbox
