#include "hazards/hazards_registry.h"

namespace ragbox
{

void registerHazardBehaviours(engine::ComponentRegistry& registry)
{
    // No hazard behaviour yet; each one adds `registry.add<T>(T::kTypeName);` here.
    (void)registry;
}

} // namespace ragbox
