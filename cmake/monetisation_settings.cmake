# The monetisation settings of the build: ad unit identifiers, the second network's SDK key and user id,
# and the promotion list addresses. Each is a cache variable checked here against its form, so a malformed
# value stops the configure step with a message naming it. The defaults are placeholders of the right form.

set(RAGBOX_FIRST_NETWORK_INTERSTITIAL_UNIT "ca-app-pub-0000000000000000/0000000001" CACHE STRING
  "First ad network: interstitial unit (ca-app-pub-, 16-digit publisher number, /, 10-digit unit number)")
set(RAGBOX_FIRST_NETWORK_BANNER_UNIT "ca-app-pub-0000000000000000/0000000002" CACHE STRING
  "First ad network: banner unit (same form and publisher number as the interstitial unit)")
set(RAGBOX_SECOND_NETWORK_SDK_KEY
  "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000A" CACHE STRING
  "Second ad network: SDK key (86 letters, digits, '-' or '_')")
set(RAGBOX_SECOND_NETWORK_UNIT_ANDROID "0000000000000000" CACHE STRING
  "Second ad network: interstitial unit on Android (16 lowercase hexadecimal digits)")
set(RAGBOX_SECOND_NETWORK_UNIT_IOS "" CACHE STRING
  "Second ad network: interstitial unit on iOS (empty: none is configured)")
set(RAGBOX_SECOND_NETWORK_USER_ID "USER_ID" CACHE STRING "Second ad network: user id (the fixed text USER_ID)")

set(RAGBOX_PROMO_LIST_ANDROID "https://promo.ragbox.invalid/newAndroidAds.txt" CACHE STRING
  "Promotion list read on every platform but iOS (https, path /newAndroidAds.txt)")
set(RAGBOX_PROMO_LIST_IOS "https://promo.ragbox.invalid/newIosAds.txt" CACHE STRING
  "Promotion list read on iOS (https, path /newIosAds.txt)")
set(RAGBOX_PROMO_LIST_OLD "https://paste.ragbox.invalid/10hyd/raw" CACHE STRING
  "Promotion list of the older two-slot banner (https, path /10hyd/raw)")

include(${CMAKE_CURRENT_LIST_DIR}/monetisation_settings_check.cmake)

# Passed to the monetisation library only, as compile definitions; no value is written in the code.
set(RAGBOX_MONETISATION_DEFINITIONS
  RAGBOX_FIRST_NETWORK_INTERSTITIAL_UNIT="${RAGBOX_FIRST_NETWORK_INTERSTITIAL_UNIT}"
  RAGBOX_FIRST_NETWORK_BANNER_UNIT="${RAGBOX_FIRST_NETWORK_BANNER_UNIT}"
  RAGBOX_SECOND_NETWORK_SDK_KEY="${RAGBOX_SECOND_NETWORK_SDK_KEY}"
  RAGBOX_SECOND_NETWORK_UNIT_ANDROID="${RAGBOX_SECOND_NETWORK_UNIT_ANDROID}"
  RAGBOX_SECOND_NETWORK_UNIT_IOS="${RAGBOX_SECOND_NETWORK_UNIT_IOS}"
  RAGBOX_SECOND_NETWORK_USER_ID="${RAGBOX_SECOND_NETWORK_USER_ID}"
  RAGBOX_PROMO_LIST_ANDROID="${RAGBOX_PROMO_LIST_ANDROID}"
  RAGBOX_PROMO_LIST_IOS="${RAGBOX_PROMO_LIST_IOS}"
  RAGBOX_PROMO_LIST_OLD="${RAGBOX_PROMO_LIST_OLD}")
