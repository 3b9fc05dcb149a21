// Advertising networks as the game sees them: interstitials addressed by unit id, and one banner per
// network. The desktop build plugs in a test network; the phone builds plug the vendors' SDKs in behind the
// same interface (docs/advertising.md).
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace ragbox::engine
{

/// A default ad request: no targeting, no extras.
struct AdRequest
{
};

/// What a network needs to start. The first network takes nothing; the second a key and a user id.
struct AdNetworkInit
{
    std::string sdkKey;                  ///< the SDK key; empty for a network that needs none
    std::string userId;                  ///< the user id; empty for none
    std::function<void()> onInitialised; ///< runs on the game thread once the SDK has started; may be empty
};

/// One advertising network. Every call comes from the game thread; a network reports back only through the
/// answers of interstitialReady and the initialisation handler, both on the game thread.
class AdNetwork
{
  public:
    virtual ~AdNetwork() = default;

    /// Starts the SDK.
    virtual void initialise(const AdNetworkInit& init) = 0;

    /// Requests an interstitial for a unit. A load of a unit replaces its earlier ad once it completes;
    /// a unit that the network does not know (an empty one) never loads.
    virtual void loadInterstitial(const std::string& unitId, const AdRequest& request) = 0;
    /// True while an interstitial of the unit has loaded and has not been shown yet.
    virtual bool interstitialReady(const std::string& unitId) const = 0;
    /// Shows the loaded interstitial of the unit full screen; nothing when none is ready.
    virtual void showInterstitial(const std::string& unitId) = 0;

    /// Creates the network's banner for a unit, in the standard banner size, anchored at the bottom centre
    /// of the screen; it shows nothing until it is loaded. A second create replaces the first banner.
    virtual void createBanner(const std::string& unitId) = 0;
    /// Loads the banner; it becomes visible when the load completes, unless it was hidden.
    virtual void loadBanner(const AdRequest& request) = 0;
    /// Shows the banner again after hideBanner.
    virtual void showBanner() = 0;
    /// Hides the banner; it stays loaded.
    virtual void hideBanner() = 0;
    /// Removes the banner; nothing when there is none.
    virtual void destroyBanner() = 0;
};

/// The game's two networks, installed by the app in the engine's services: the first serves the banner and
/// the primary interstitial, the second the fallback interstitial. Either may be absent.
struct AdNetworks
{
    std::shared_ptr<AdNetwork> first;  ///< banner and primary interstitial
    std::shared_ptr<AdNetwork> second; ///< fallback interstitial
};

/// The first network's interstitial handle: made once for one unit, reloaded in place.
class AdInterstitial
{
  public:
    AdInterstitial(std::shared_ptr<AdNetwork> network, std::string unitId)
        : m_network(std::move(network)), m_unitId(std::move(unitId))
    {
    }
    /// Requests the next ad into this handle.
    void load(const AdRequest& request) { m_network->loadInterstitial(m_unitId, request); }
    /// True when an ad has loaded and can be shown now.
    bool isLoaded() const { return m_network->interstitialReady(m_unitId); }
    /// Shows the loaded ad.
    void show() { m_network->showInterstitial(m_unitId); }
    /// The unit this handle loads.
    const std::string& unitId() const { return m_unitId; }

  private:
    std::shared_ptr<AdNetwork> m_network;
    std::string m_unitId;
};

/// A network's banner handle. Destroying the handle leaves the banner; destroy() removes it.
class AdBanner
{
  public:
    /// Creates the banner of a unit at the bottom centre (standard size).
    AdBanner(std::shared_ptr<AdNetwork> network, const std::string& unitId) : m_network(std::move(network))
    {
        m_network->createBanner(unitId);
    }
    /// Loads the banner; it shows once loaded.
    void load(const AdRequest& request) { m_network->loadBanner(request); }
    /// Shows the banner.
    void show() { m_network->showBanner(); }
    /// Hides the banner.
    void hide() { m_network->hideBanner(); }
    /// Removes the banner.
    void destroy() { m_network->destroyBanner(); }

  private:
    std::shared_ptr<AdNetwork> m_network;
};

} // namespace ragbox::engine
