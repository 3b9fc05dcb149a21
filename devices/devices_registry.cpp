/*
 * Connects the devices to the engine and the world: one function enters the behaviour types in the
 * component registry, the other stores the selection function in the world hooks. Code that holds
 * the hooks can then call the selection without including a device header.
 */
#include "devices/devices_registry.h"

#include "devices/auto.h"
#include "devices/bure1.h"
#include "devices/bure_dim.h"
#include "devices/bure_explode.h"
#include "devices/bure_fire.h"
#include "devices/button_global_go.h"
#include "devices/device_selection.h"
#include "devices/kisa.h"
#include "devices/kisa_effect.h"
#include "devices/lampa.h"
#include "devices/magnet.h"
#include "devices/masina_za_sok.h"
#include "devices/minobacac.h"
#include "devices/minobacac_raketa.h"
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
    // The class has a trailing underscore because auto is a C++ keyword; the registered name is
    // whatever its kTypeName holds.
    registry.add<auto_>(auto_::kTypeName);
    registry.add<masinaZaSok>(masinaZaSok::kTypeName);
    registry.add<kisa>(kisa::kTypeName);
    registry.add<kisaEffect>(kisaEffect::kTypeName);
    registry.add<buttonGlobalGO>(buttonGlobalGO::kTypeName);
    registry.add<bureExplode>(bureExplode::kTypeName);
    registry.add<bure1>(bure1::kTypeName);
    registry.add<bureDim>(bureDim::kTypeName);
    registry.add<bureFire>(bureFire::kTypeName);
    registry.add<minobacac>(minobacac::kTypeName);
    registry.add<minobacacRaketa>(minobacacRaketa::kTypeName);
}

void fillDeviceHooks(WorldHooks& hooks)
{
    // This is the one hook assigned here; anything else in hooks stays as the caller left it.
    hooks.selectDevice = selectPressedDevice;
}

} // namespace ragbox
