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
    // The desktop build's test networks; a phone build installs its SDK adapters here instead
    // (docs/advertising.md).
    engine.services().install(makeDesktopAdNetworks(engine));
}

} // namespace ragbox
