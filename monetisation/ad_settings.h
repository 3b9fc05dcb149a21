// The advertising settings of the build: ad unit identifiers, the second network's SDK key and user id.
// Their values come from CMake cache variables, checked against their forms when the build is configured.
#pragma once

#if !defined(RAGBOX_FIRST_NETWORK_INTERSTITIAL_UNIT) || !defined(RAGBOX_FIRST_NETWORK_BANNER_UNIT) ||        \
    !defined(RAGBOX_SECOND_NETWORK_SDK_KEY) || !defined(RAGBOX_SECOND_NETWORK_UNIT_ANDROID) ||               \
    !defined(RAGBOX_SECOND_NETWORK_UNIT_IOS) || !defined(RAGBOX_SECOND_NETWORK_USER_ID)
#error                                                                                                       \
    "the advertising settings are build settings (CMake cache variables RAGBOX_FIRST_NETWORK_* and RAGBOX_SECOND_NETWORK_*)"
#endif

namespace ragbox::ad_settings
{

/// The first network's interstitial unit, the same on every platform.
inline constexpr const char* kFirstInterstitialUnit = RAGBOX_FIRST_NETWORK_INTERSTITIAL_UNIT;
/// The first network's banner unit.
inline constexpr const char* kFirstBannerUnit = RAGBOX_FIRST_NETWORK_BANNER_UNIT;
/// The second network's SDK key.
inline constexpr const char* kSecondSdkKey = RAGBOX_SECOND_NETWORK_SDK_KEY;
/// The second network's interstitial unit on Android.
inline constexpr const char* kSecondUnitAndroid = RAGBOX_SECOND_NETWORK_UNIT_ANDROID;
/// The second network's interstitial unit on iOS (empty: none is configured).
inline constexpr const char* kSecondUnitIos = RAGBOX_SECOND_NETWORK_UNIT_IOS;
/// The user id given to the second network.
inline constexpr const char* kSecondUserId = RAGBOX_SECOND_NETWORK_USER_ID;

} // namespace ragbox::ad_settings
