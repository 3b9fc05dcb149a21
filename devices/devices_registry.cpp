#include "devices/devices_registry.h"

#include "devices/auto.h"
#include "devices/button_global_go.h"
#include "devices/device_selection.h"
#include "devices/kisa.h"
#include "devices/kisa_effect.h"
#include "devices/lampa.h"
#include "devices/magnet.h"
#include "devices/masina_za_sok.h"
#include "devices/vatromet.h"
#include "devices/zvucnik.h"

namespace ragbox
{

void registerDeviceBehaviours(engine::ComponentRegistry& registry)
{
    registry.add<magnet>(magnet::kTypeName);
    registry.add<lampa>(lampa::kTypeName);
    registry.add<zvucnik>(zvucnik::kTypeName);
    registry.add<vatromet>(vatromet::kTypeName);
    registry.add<auto_>(auto_::kTypeName);
    registry.add<masinaZaSok>(masinaZaSok::kTypeName);
    registry.add<kisa>(kisa::kTypeName);
    registry.add<kisaEffect>(kisaEffect::kTypeName);
    registry.add<buttonGlobalGO>(buttonGlobalGO::kTypeName);
}

void fillDeviceHooks(WorldHooks& hooks)
{
    hooks.selectDevice = selectPressedDevice;
}

} // namespace ragbox
