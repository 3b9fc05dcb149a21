// The world's calls into later subsystems: the device selection (devices) and the advertising calls
// (monetisation). The world cannot link those subsystems, so it calls hooks instead, which the app installs
// in the engine's services at start (installGameHooks in app/). Without them every call does nothing,
// and the interstitial query answers false: a world runs without devices or advertising.
#pragma once

#include <functional>

namespace ragbox::engine
{
class Behaviour;
class Object;
} // namespace ragbox::engine

namespace ragbox
{

class display;

/// The advertising calls of the world controller and the toolbar, served by the advertising behaviour on
/// the main camera's object. Each gets the world controller, which sits on that object.
struct AdvertisingHooks
{
    /// Hides the banner (the view is raised, or the things list opens).
    std::function<void(display& world)> hideBanner;
    /// Shows the banner again.
    std::function<void(display& world)> showBanner;
    /// Shows an interstitial from whichever network has one.
    std::function<void(display& world)> showInit;
    /// Requests the next interstitial.
    std::function<void(display& world)> loadNewAd;
    /// True when the first network's interstitial has loaded and can be shown now.
    std::function<bool(display& world)> interstitialLoaded;
};

/// Every hook of the world, installed as one engine service. An empty hook is skipped.
struct WorldHooks
{
    /// The device selection: run on every press of a grabbable object, after the press has hidden every
    /// device button and grabbed, before the rope step.
    std::function<void(display& world, engine::Object& pressed)> selectDevice;
    /// The advertising calls.
    AdvertisingHooks advertising;
};

/// The hooks installed in the engine that runs `from`, or nullptr when none are.
const WorldHooks* findWorldHooks(const engine::Behaviour& from);

/// Runs the device selection for a pressed object; does nothing without the hook.
void selectDevice(display& world, engine::Object& pressed);
/// Hides the advertising banner; does nothing without the hook.
void hideBanner(display& world);
/// Shows the advertising banner; does nothing without the hook.
void showBanner(display& world);
/// Shows an interstitial; does nothing without the hook.
void showInterstitial(display& world);
/// Requests the next interstitial; does nothing without the hook.
void loadNewInterstitial(display& world);
/// True when an interstitial has loaded; false without the hook.
bool interstitialLoaded(display& world);

} // namespace ragbox
