// The desktop's stand-in ads: a labelled test banner and a test full-screen ad that a tap closes.
// The desktop build's advertising network, for both roles: a clearly labelled test banner at the bottom
// centre and a full-screen test interstitial that closes when tapped. Ads load a short moment after they
// are asked for, so the whole cycle can be played and tested without a vendor's SDK.
#pragma once

#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"
#include "monetisation/ad_network.h"

#include <map>
#include <memory>
#include <string>

namespace ragbox::engine
{
class Engine;
}

namespace ragbox
{

/// Settings for a test network.
struct TestAdNetworkDef
{
    engine::Engine* engine = nullptr; ///< the game it draws into; must outlive the network's use
    std::string label;                ///< shown on its ads, e.g. "first network"
    float loadSeconds = 0.5f;         ///< real seconds from a load request to a loaded ad
};

/// A network that draws its ads into the game's own UI (objects named "TestAdBanner" and
/// "TestAdInterstitial"). Time is the engine's unscaled time, so slow motion does not slow the loads.
class TestAdNetwork final : public engine::AdNetwork, public std::enable_shared_from_this<TestAdNetwork>
{
  public:
    explicit TestAdNetwork(const TestAdNetworkDef& def);

    void initialise(const engine::AdNetworkInit& init) override;
    void loadInterstitial(const std::string& unitId, const engine::AdRequest& request) override;
    bool interstitialReady(const std::string& unitId) const override;
    void showInterstitial(const std::string& unitId) override;
    void createBanner(const std::string& unitId) override;
    void loadBanner(const engine::AdRequest& request) override;
    void showBanner() override;
    void hideBanner() override;
    void destroyBanner() override;

    /// True while the banner is loaded and not hidden: what the banner view shows.
    bool bannerVisible() const;
    /// True while a test interstitial covers the screen.
    bool interstitialShowing() const;

    /// Name of the banner's canvas object.
    static constexpr const char* kBannerName = "TestAdBanner";
    /// Name of the interstitial's canvas object.
    static constexpr const char* kInterstitialName = "TestAdInterstitial";

  private:
    double now() const;
    engine::Object& makeCanvas(const std::string& name);

    TestAdNetworkDef m_def;
    // Per unit: the moment its pending or loaded ad is ready; absent when none was asked for since a show.
    std::map<std::string, double> m_readyAt;
    engine::Ref<engine::Object> m_banner;
    engine::Ref<engine::Object> m_interstitial;
    double m_bannerReadyAt = -1.0; // below 0 while the banner is not loading or loaded
    bool m_bannerHidden = false;
};

/// Keeps a test ad's view in step with its network: shows the banner once loaded and while not hidden,
/// and closes the interstitial when it is tapped. Made by TestAdNetwork only.
class testAdView : public engine::Behaviour
{
  public:
    static constexpr const char* kTypeName = "testAdView";

    /// The network that made this view.
    std::weak_ptr<TestAdNetwork> network;
    /// The banner's visible part (absent on an interstitial).
    engine::Ref<engine::Object> banner;

    void operations(engine::OperationTable& ops) override;
    void onUpdate() override;
    /// Closes the interstitial this view belongs to.
    void close();
};

} // namespace ragbox
