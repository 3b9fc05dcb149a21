/*
 * Runs the second network without a handle: each load, readiness check and show passes initAdId to
 * the network found in the services. onStart starts the SDK, picks the unit for the platform and
 * requests the first ad. After a show, loadGo makes onUpdate request the next one when the reload
 * delay has passed.
 */
#include "monetisation/app_lovin.h"

#include "engine/core/time.h"
#include "engine/platform/platform.h"
#include "engine/scene/fields.h"
#include "engine/services.h"
#include "monetisation/ad_network.h"
#include "monetisation/ad_reload.h"
#include "monetisation/ad_settings.h"

namespace ragbox
{

namespace
{

// The pointer is borrowed from the shared AdNetworks entry and looked up anew for each use; it is
// null when the services hold no networks or no second one.
engine::AdNetwork* secondNetwork(const engine::Behaviour& from)
{
    const engine::AdNetworks* networks = from.services().find<engine::AdNetworks>();
    return networks ? networks->second.get() : nullptr;
}

} // namespace

void AppLovin::describe(engine::FieldVisitor& fields)
{
    fields.field("initAdId", initAdId);
    fields.field("bannerAdId", bannerAdId);
    fields.field("loadGo", loadGo);
    fields.field("loadTimer", loadTimer);
    fields.field("canContinue", canContinue);
}

void AppLovin::operations(engine::OperationTable& ops)
{
    ops.add("loadNewAd", [this] { loadNewAd(); });
    ops.add("showInit", [this] { showInit(); });
}

void AppLovin::onStart()
{
    // The SDK is started on every platform, before the platform check, and ahead of the first load
    // request below.
    if (engine::AdNetwork* network = secondNetwork(*this))
    {
        engine::AdNetworkInit init;
        init.sdkKey = ad_settings::kSecondSdkKey;
        init.userId = ad_settings::kSecondUserId;
        init.onInitialised = [] {}; // nothing waits for the SDK to finish starting
        network->initialise(init);
    }
    canContinue = false;
    const engine::Platform::Kind platformKind = platform().kind();
    if (platformKind != engine::Platform::Kind::Android && platformKind != engine::Platform::Kind::Ios)
    {
        return; // a development run loads nothing from this network
    }
    canContinue = true;
    // The unit must be set before loadNewAd, which reads initAdId. With an empty iOS unit the
    // request is still made, but by the AdNetwork contract it never loads.
    initAdId = platformKind == engine::Platform::Kind::Android ? ad_settings::kSecondUnitAndroid
                                                               : ad_settings::kSecondUnitIos;
    loadNewAd();
}

void AppLovin::onUpdate()
{
    if (reloadDue(loadGo, loadTimer, time().deltaTime()))
    {
        loadNewAd();
    }
}

void AppLovin::loadNewAd()
{
    if (engine::AdNetwork* network = secondNetwork(*this))
    {
        network->loadInterstitial(initAdId, engine::AdRequest{});
    }
}

void AppLovin::showInit()
{
    engine::AdNetwork* network = secondNetwork(*this);
    // When nothing is ready, loadGo stays as it was, so a failed attempt schedules no reload.
    if (network && network->interstitialReady(initAdId))
    {
        network->showInterstitial(initAdId);
        loadGo = true;
    }
}

} // namespace ragbox
