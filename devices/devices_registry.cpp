#include "devices/devices_registry.h"

namespace ragbox
{

void registerDeviceBehaviours(engine::ComponentRegistry& registry)
{
    // No device behaviour yet; each one adds `registry.add<T>(T::kTypeName);` here.
    (void)registry;
}

} // namespace ragbox
