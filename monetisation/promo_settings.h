// Where the promotion lists come from: build settings, and an address that the command line may put in
// their place.
#pragma once

#include <string>

namespace ragbox
{

/// The list address used on every platform but iOS (a build setting).
std::string androidPromoListAddress();
/// The list address used on iOS (a build setting).
std::string iosPromoListAddress();
/// The address of the older two-slot list (a build setting).
std::string oldPromoListAddress();

/// An address that replaces every list address of this run, installed by the app in the engine's services
/// (the command line's --promo-list).
struct PromoListOverride
{
    std::string address; ///< the list to read instead; empty for none
};

/// A list download may be at most this large, in bytes.
inline constexpr std::size_t kPromoListMaxBytes = 64 * 1024;
/// A picture download may be at most this large, in bytes.
inline constexpr std::size_t kPromoPictureMaxBytes = 4 * 1024 * 1024;
/// Seconds a list or picture download may take.
inline constexpr long kPromoDownloadSeconds = 10;

} // namespace ragbox
