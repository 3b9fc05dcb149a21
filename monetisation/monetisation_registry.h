// Monetisation: advertising and cross-promotion.
#pragma once

#include "engine/engine.h"
#include "engine/scene/registry.h"
#include "monetisation/ad_network.h"
#include "world/world_hooks.h"

namespace ragbox
{

/// Registers every monetisation behaviour under its type name. A new behaviour adds one line to the source.
void registerMonetisationBehaviours(engine::ComponentRegistry& registry);

/// Fills the advertising hooks of the world (banner, interstitial), served by `admob` on the main camera's
/// object.
void fillAdvertisingHooks(AdvertisingHooks& hooks);

/// The desktop build's advertising networks: a test network in each role, drawing into `engine`'s UI.
engine::AdNetworks makeDesktopAdNetworks(engine::Engine& engine);

} // namespace ragbox
