#include "app/game_hooks.h"

#include "devices/devices_registry.h"
#include "monetisation/monetisation_registry.h"
#include "world/world_hooks.h"

namespace ragbox
{

void installGameHooks(engine::Engine& engine)
{
    WorldHooks hooks;
    fillDeviceHooks(hooks);
    fillAdvertisingHooks(hooks.advertising);
    engine.services().install(std::move(hooks));
}

} // namespace ragbox
