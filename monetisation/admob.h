// The advertising: the banner at the bottom and, on the phones, a full-screen ad now and then.
// The first advertising network: the banner at the bottom of the screen and the primary interstitial, which
// falls back to the second network's when it has none loaded. Sits on the main camera's object beside the
// world controller.
#pragma once

#include "engine/scene/behaviour.h"
#include "monetisation/ad_network.h"

#include <optional>

namespace ragbox
{

/// Drives the first network. The world controller and the toolbar reach it through the world's hooks.
class admob : public engine::Behaviour
{
  public:
    static constexpr const char* kTypeName = "admob";

    /// The interstitial handle, made before the first frame and reloaded in place for the whole run.
    /// Not an authored field: a handle exists only while the game runs.
    std::optional<engine::AdInterstitial> interstitial;
    /// The banner handle, made before the first frame. Not an authored field either.
    std::optional<engine::AdBanner> bannerView;
    /// A reload is pending after an interstitial was shown.
    bool loadGo = false;
    /// Game seconds since that show.
    float loadTimer = 0.0f;

    void describe(engine::FieldVisitor& fields) override;
    void operations(engine::OperationTable& ops) override;
    void onStart() override;
    void onUpdate() override;
    void onDestroyed() override;

    /// Requests a new interstitial into the existing handle, with a new default request.
    void loadNewAd();
    /// Shows an interstitial from whichever network has one: this one's, else the second network's.
    void showInit();
    /// Hides the banner.
    void HideBanner();
    /// Shows the banner.
    void ShowBanner();
    /// True when this network's interstitial has loaded and can be shown now.
    bool interstitialLoaded() const;
};

/// The `admob` beside the world controller on the main camera's object, or nullptr.
admob* findAdmob(const engine::Behaviour& from);

} // namespace ragbox
