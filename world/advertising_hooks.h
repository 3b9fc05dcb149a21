// Calls from the world controller and the toolbar into the advertising behaviour on the main camera's
// object. The advertising behaviour is optional: without it every call is skipped.
#pragma once

namespace ragbox::engine
{
class Behaviour;
}

namespace ragbox
{

/// Type name of the advertising behaviour that serves the banner and the interstitial.
inline constexpr const char* kAdvertisingTypeName = "admob";

/// Implemented by the advertising behaviour so that the toolbar can ask whether an interstitial waits.
class InterstitialStatus
{
  public:
    virtual ~InterstitialStatus() = default;
    /// True when an interstitial has loaded and can be shown now.
    virtual bool interstitialLoaded() const = 0;
};

/// The advertising behaviour on the main camera's object, or nullptr.
engine::Behaviour* findAdvertising(const engine::Behaviour& from);

/// Runs a public operation of the advertising behaviour by name ("HideBanner", "ShowBanner", "showInit",
/// "loadNewAd"); does nothing when there is no advertising behaviour or no such operation.
void callAdvertising(const engine::Behaviour& from, const char* operation);

/// True when the advertising behaviour reports a loaded interstitial; false when there is none.
bool advertisingInterstitialLoaded(const engine::Behaviour& from);

} // namespace ragbox
