/*
 * Owns the first network's interstitial and banner handles from start to destruction. onStart
 * creates and loads both; showInit shows the interstitial and arms loadGo, and onUpdate counts
 * from there until a new load is due. Both handles stay empty when the first network is absent, so
 * the methods that use them test them first.
 */
#include "monetisation/admob.h"

#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/render.h"
#include "engine/scene/fields.h"
#include "engine/services.h"
#include "monetisation/ad_reload.h"
#include "monetisation/ad_settings.h"
#include "monetisation/app_lovin.h"

namespace ragbox
{

// Null when there is no main camera or its object carries no admob, so callers must check.
admob* findAdmob(const engine::Behaviour& from)
{
    engine::Camera* camera = from.mainCamera();
    return camera ? camera->object().getComponent<admob>() : nullptr;
}

void admob::describe(engine::FieldVisitor& fields)
{
    fields.field("loadGo", loadGo);
    fields.field("loadTimer", loadTimer);
}

void admob::operations(engine::OperationTable& ops)
{
    ops.add("loadNewAd", [this] { loadNewAd(); });
    ops.add("showInit", [this] { showInit(); });
    ops.add("HideBanner", [this] { HideBanner(); });
    ops.add("ShowBanner", [this] { ShowBanner(); });
}

void admob::onStart()
{
    const engine::AdNetworks* networks = services().find<engine::AdNetworks>();
    if (!networks || !networks->first)
    {
        return; // a game without advertising
    }
    interstitial.emplace(networks->first, ad_settings::kFirstInterstitialUnit);
    interstitial->load(engine::AdRequest{});
    // The banner shows itself once loaded; no separate show at start.
    bannerView.emplace(networks->first, ad_settings::kFirstBannerUnit);
    bannerView->load(engine::AdRequest{});
}

void admob::onUpdate()
{
    if (reloadDue(loadGo, loadTimer, time().deltaTime()))
    {
        loadNewAd();
    }
}

void admob::onDestroyed()
{
    // Destroying the handle alone would leave the banner on screen, so the network is told to
    // remove it first. After the reset, HideBanner and ShowBanner do nothing.
    if (bannerView)
    {
        bannerView->destroy();
        bannerView.reset();
    }
}

void admob::loadNewAd()
{
    if (interstitial)
    {
        interstitial->load(engine::AdRequest{});
    }
}

void admob::showInit()
{
    if (interstitialLoaded())
    {
        interstitial->show();
        // Armed only after this network's own ad was shown; the fallback below arms the reload in
        // AppLovin instead.
        loadGo = true;
        return;
    }
    if (AppLovin* second = object().getComponent<AppLovin>())
    {
        second->showInit();
    }
}

void admob::HideBanner()
{
    if (bannerView)
    {
        bannerView->hide();
    }
}

void admob::ShowBanner()
{
    if (bannerView)
    {
        bannerView->show();
    }
}

bool admob::interstitialLoaded() const
{
    return interstitial && interstitial->isLoaded();
}

} // namespace ragbox
