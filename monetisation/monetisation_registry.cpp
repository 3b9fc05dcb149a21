#include "monetisation/monetisation_registry.h"

namespace ragbox
{

void registerMonetisationBehaviours(engine::ComponentRegistry& registry)
{
    // No monetisation behaviour yet; each one adds `registry.add<T>(T::kTypeName);` here.
    (void)registry;
}

void fillAdvertisingHooks(AdvertisingHooks& hooks)
{
    // No advertising behaviour yet; `admob` will set the five hooks here, each finding itself on the
    // world controller's object.
    (void)hooks;
}

} // namespace ragbox
