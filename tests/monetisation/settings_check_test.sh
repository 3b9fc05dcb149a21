#!/bin/sh
# The monetisation settings are checked against their forms: good values pass, and each malformed value
# stops the configure step with a message naming its setting.
set -u
here=$(cd "$(dirname "$0")/../.." && pwd)
check="$here/cmake/monetisation_settings_check.cmake"
key=$(printf '%086d' 0)
good="-DRAGBOX_FIRST_NETWORK_INTERSTITIAL_UNIT=ca-app-pub-1234567890123456/1234567890
-DRAGBOX_FIRST_NETWORK_BANNER_UNIT=ca-app-pub-1234567890123456/0987654321
-DRAGBOX_SECOND_NETWORK_SDK_KEY=$key
-DRAGBOX_SECOND_NETWORK_UNIT_ANDROID=0123456789abcdef
-DRAGBOX_SECOND_NETWORK_UNIT_IOS=
-DRAGBOX_SECOND_NETWORK_USER_ID=USER_ID
-DRAGBOX_PROMO_LIST_ANDROID=https://games.example.com/newAndroidAds.txt
-DRAGBOX_PROMO_LIST_IOS=https://games.example.com/newIosAds.txt
-DRAGBOX_PROMO_LIST_OLD=https://paste.example.com/10hyd/raw
-DRAGBOX_STORE_ADDRESS=https://play.example.com/store/apps/details?id=com.example.game"
failures=0

run() { # extra definitions...; prints cmake's messages, returns its status
    # shellcheck disable=SC2086
    cmake $good "$@" -P "$check" 2>&1
}

if ! out=$(run); then
    echo "good settings were refused: $out"
    failures=$((failures + 1))
fi

refuse() { # setting value
    if out=$(run "-D$1=$2"); then
        echo "$1='$2' was accepted"
        failures=$((failures + 1))
    elif ! printf '%s' "$out" | grep -q "$1"; then
        echo "$1='$2' was refused without naming it: $out"
        failures=$((failures + 1))
    fi
}

refuse RAGBOX_FIRST_NETWORK_INTERSTITIAL_UNIT "ca-app-pub-123456789012345/1234567890"
refuse RAGBOX_FIRST_NETWORK_INTERSTITIAL_UNIT "ca-app-pub-1234567890123456~1234567890"
refuse RAGBOX_FIRST_NETWORK_BANNER_UNIT "ca-app-pub-1234567890123456/12345678901"
refuse RAGBOX_FIRST_NETWORK_BANNER_UNIT "ca-app-pub-6543210987654321/1234567890"
refuse RAGBOX_SECOND_NETWORK_SDK_KEY "short"
refuse RAGBOX_SECOND_NETWORK_SDK_KEY "$(printf '%085d' 0)!"
refuse RAGBOX_SECOND_NETWORK_UNIT_ANDROID "0123456789ABCDEF"
refuse RAGBOX_SECOND_NETWORK_UNIT_ANDROID "0123456789abcde"
refuse RAGBOX_SECOND_NETWORK_UNIT_IOS "0123456789abcdef"
refuse RAGBOX_SECOND_NETWORK_USER_ID "someone"
refuse RAGBOX_PROMO_LIST_ANDROID "http://games.example.com/newAndroidAds.txt"
refuse RAGBOX_PROMO_LIST_IOS "https://user@games.example.com/newIosAds.txt"
refuse RAGBOX_PROMO_LIST_OLD "https://paste.example.com/other/raw"
refuse RAGBOX_STORE_ADDRESS "https://play.example.com/store/apps/details"

[ "$failures" -eq 0 ] && echo "all settings checked"
exit "$failures"
