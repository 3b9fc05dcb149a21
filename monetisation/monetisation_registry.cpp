/*
 * Connects the advertising and promotion behaviours to the rest of the game: it registers their
 * types, points the world's hooks at admob and builds the desktop networks. The hooks hold no
 * component; each looks admob up when it is called, so they can be filled before the object
 * exists.
 */
#include "monetisation/monetisation_registry.h"

#include "monetisation/admob.h"
#include "monetisation/app_lovin.h"
#include "monetisation/load_custom_ad.h"
#include "monetisation/load_picture.h"
#include "monetisation/test_ad_network.h"
#include "world/display.h"

namespace ragbox
{

void registerMonetisationBehaviours(engine::ComponentRegistry& registry)
{
    registry.add<admob>(admob::kTypeName);
    registry.add<AppLovin>(AppLovin::kTypeName);
    registry.add<LoadCustomAd>(LoadCustomAd::kTypeName);
    registry.add<loadPicture>(loadPicture::kTypeName);
}

void fillAdvertisingHooks(AdvertisingHooks& hooks)
{
    // Each hook finds `admob` beside the world controller on the main camera's object; without it, nothing.
    auto onAdmob = [](void (admob::*operation)())
    {
        // The member pointer is captured by value because the hook outlives this call's parameter.
        return [operation](display& world)
        {
            if (admob* ads = world.object().getComponent<admob>())
            {
                (ads->*operation)();
            }
        };
    };
    hooks.hideBanner = onAdmob(&admob::HideBanner);
    hooks.showBanner = onAdmob(&admob::ShowBanner);
    hooks.showInit = onAdmob(&admob::showInit);
    hooks.loadNewAd = onAdmob(&admob::loadNewAd);
    // Written apart from onAdmob, which takes only void, non-const operations; without admob the
    // answer is false.
    hooks.interstitialLoaded = [](display& world)
    {
        const admob* ads = world.object().getComponent<admob>();
        return ads && ads->interstitialLoaded();
    };
}

// Each network receives engine's address, not a copy, so the engine has to stay alive for as long
// as the networks may use it.
engine::AdNetworks makeDesktopAdNetworks(engine::Engine& engine)
{
    engine::AdNetworks networks;
    networks.first = std::make_shared<TestAdNetwork>(TestAdNetworkDef{&engine, "first network"});
    networks.second = std::make_shared<TestAdNetwork>(TestAdNetworkDef{&engine, "second network"});
    return networks;
}

} // namespace ragbox
