#include "devices/devices_registry.h"

namespace ragbox
{

void registerDeviceBehaviours(engine::ComponentRegistry& registry)
{
    // No device behaviour yet; each one adds `registry.add<T>(T::kTypeName);` here.
    (void)registry;
}

void fillDeviceHooks(WorldHooks& hooks)
{
    // No device yet; the device selection will set `hooks.selectDevice` here.
    (void)hooks;
}

} // namespace ragbox
