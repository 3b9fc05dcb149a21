// The backup full-screen ad, shown on the phones when the first network has none ready.
// The second advertising network: the fallback interstitial, shown when the first network has none loaded.
// Sits on the main camera's object beside `admob`. Only Android and iOS load its ads.
#pragma once

#include "engine/scene/behaviour.h"

#include <string>

namespace ragbox
{

/// Drives the second network, which is addressed by unit id only.
class AppLovin : public engine::Behaviour
{
  public:
    static constexpr const char* kTypeName = "AppLovin";

    /// The interstitial unit in use on this platform.
    std::string initAdId;
    /// A banner unit of this network; no banner of it is ever made.
    std::string bannerAdId;
    /// A reload is pending after an interstitial was shown.
    bool loadGo = false;
    /// Game seconds since that show.
    float loadTimer = 0.0f;
    /// True once a unit was chosen for this platform and its first load requested.
    bool canContinue = false;

    void describe(engine::FieldVisitor& fields) override;
    void operations(engine::OperationTable& ops) override;
    void onStart() override;
    void onUpdate() override;

    /// Requests an interstitial for initAdId.
    void loadNewAd();
    /// Shows this network's interstitial when one is ready; otherwise nothing.
    void showInit();
};

} // namespace ragbox
