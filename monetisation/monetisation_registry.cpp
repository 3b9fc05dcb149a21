#include "monetisation/monetisation_registry.h"

namespace ragbox
{

void registerMonetisationBehaviours(engine::ComponentRegistry& registry)
{
    // No monetisation behaviour yet; each one adds `registry.add<T>(T::kTypeName);` here.
    (void)registry;
}

} // namespace ragbox
