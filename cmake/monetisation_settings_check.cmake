# Checks the monetisation settings and the store address against their forms; a malformed value stops with
# a message naming it. Included by monetisation_settings.cmake, and run alone by a test:
#   cmake -DRAGBOX_...=... -P cmake/monetisation_settings_check.cmake

# Fails the configure step unless the cache variable `name` matches `pattern` (a whole-value regex).
function(ragbox_check_setting name pattern form)
  if(NOT "${${name}}" MATCHES "${pattern}")
    message(FATAL_ERROR "${name} is '${${name}}', which is not ${form}.")
  endif()
endfunction()

set(unit_form "ca-app-pub-[0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9]/[0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9]")
ragbox_check_setting(RAGBOX_FIRST_NETWORK_INTERSTITIAL_UNIT "^${unit_form}$"
  "'ca-app-pub-', a 16-digit publisher number, '/' and a 10-digit unit number (38 characters)")
ragbox_check_setting(RAGBOX_FIRST_NETWORK_BANNER_UNIT "^${unit_form}$"
  "'ca-app-pub-', a 16-digit publisher number, '/' and a 10-digit unit number (38 characters)")
string(SUBSTRING "${RAGBOX_FIRST_NETWORK_INTERSTITIAL_UNIT}" 11 16 interstitial_publisher)
string(SUBSTRING "${RAGBOX_FIRST_NETWORK_BANNER_UNIT}" 11 16 banner_publisher)
if(NOT interstitial_publisher STREQUAL banner_publisher)
  message(FATAL_ERROR "RAGBOX_FIRST_NETWORK_BANNER_UNIT has publisher number ${banner_publisher}, but "
    "RAGBOX_FIRST_NETWORK_INTERSTITIAL_UNIT has ${interstitial_publisher}: both units belong to one publisher.")
endif()
string(LENGTH "${RAGBOX_SECOND_NETWORK_SDK_KEY}" sdk_key_length)
if(NOT sdk_key_length EQUAL 86 OR NOT RAGBOX_SECOND_NETWORK_SDK_KEY MATCHES "^[A-Za-z0-9_-]+$")
  message(FATAL_ERROR "RAGBOX_SECOND_NETWORK_SDK_KEY is '${RAGBOX_SECOND_NETWORK_SDK_KEY}' (${sdk_key_length} "
    "characters), which is not 86 letters, digits, '-' or '_'.")
endif()
ragbox_check_setting(RAGBOX_SECOND_NETWORK_UNIT_ANDROID "^[0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f]$"
  "16 lowercase hexadecimal digits")
ragbox_check_setting(RAGBOX_SECOND_NETWORK_UNIT_IOS "^$" "empty (no unit is configured for iOS)")
ragbox_check_setting(RAGBOX_SECOND_NETWORK_USER_ID "^USER_ID$" "the fixed text USER_ID")

set(host_form "https://[A-Za-z0-9.-]+(:[0-9]+)?")
ragbox_check_setting(RAGBOX_PROMO_LIST_ANDROID "^${host_form}/newAndroidAds\\.txt$"
  "an https address of a plain host with the path /newAndroidAds.txt")
ragbox_check_setting(RAGBOX_PROMO_LIST_IOS "^${host_form}/newIosAds\\.txt$"
  "an https address of a plain host with the path /newIosAds.txt")
ragbox_check_setting(RAGBOX_PROMO_LIST_OLD "^${host_form}/10hyd/raw$"
  "an https address of a plain host with the path /10hyd/raw")

ragbox_check_setting(RAGBOX_STORE_ADDRESS "^${host_form}/store/apps/details\\?id=[A-Za-z0-9._]+$"
  "an https address of a plain host with the path /store/apps/details and the query id=PACKAGE")

