/*
 * Forwards the world's calls to hooks looked up afresh in the engine's services each time, so
 * nothing is cached here. The void advertising calls share one helper that takes the hook as a
 * pointer to member; device selection and the interstitial query do their own checks.
 */
#include "world/world_hooks.h"

#include "engine/scene/behaviour.h"
#include "engine/services.h"
#include "world/display.h"

namespace ragbox
{

namespace
{

const AdvertisingHooks* advertising(display& world)
{
    const WorldHooks* hooks = findWorldHooks(world);
    // Points into the installed WorldHooks, so it is valid only as long as that service.
    return hooks ? &hooks->advertising : nullptr;
}

// Runs one advertising hook when it is installed.
void callAdvertising(display& world, std::function<void(display&)> AdvertisingHooks::*hook)
{
    const AdvertisingHooks* ads = advertising(world);
    // Both tests must precede the call: calling an empty std::function throws
    // std::bad_function_call.
    if (ads && ads->*hook)
    {
        (ads->*hook)(world);
    }
}

} // namespace

const WorldHooks* findWorldHooks(const engine::Behaviour& from)
{
    return from.services().find<WorldHooks>();
}

void selectDevice(display& world, engine::Object& pressed)
{
    const WorldHooks* hooks = findWorldHooks(world);
    if (hooks && hooks->selectDevice)
    {
        hooks->selectDevice(world, pressed);
    }
}

void hideBanner(display& world)
{
    callAdvertising(world, &AdvertisingHooks::hideBanner);
}

void showBanner(display& world)
{
    callAdvertising(world, &AdvertisingHooks::showBanner);
}

void showInterstitial(display& world)
{
    callAdvertising(world, &AdvertisingHooks::showInit);
}

void loadNewInterstitial(display& world)
{
    callAdvertising(world, &AdvertisingHooks::loadNewAd);
}

bool interstitialLoaded(display& world)
{
    const AdvertisingHooks* ads = advertising(world);
    return ads && ads->interstitialLoaded && ads->interstitialLoaded(world);
}

} // namespace ragbox
