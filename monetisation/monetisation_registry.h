// Monetisation: advertising and cross-promotion.
#pragma once

#include "engine/registry.h"
#include "world/world_hooks.h"

namespace ragbox
{

/// Registers every monetisation behaviour under its type name. A new behaviour adds one line to the source.
void registerMonetisationBehaviours(engine::ComponentRegistry& registry);

/// Fills the advertising hooks of the world (banner, interstitial), served by the advertising behaviour
/// on the main camera's object. Empty until that behaviour exists.
void fillAdvertisingHooks(AdvertisingHooks& hooks);

} // namespace ragbox
