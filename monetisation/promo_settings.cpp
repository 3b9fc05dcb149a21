/*
 * Hands out three list addresses fixed at build time; compilation stops if one of their macros is
 * undefined, so a forgotten setting shows before the game runs.
 */
#include "monetisation/promo_settings.h"

#if !defined(RAGBOX_PROMO_LIST_ANDROID) || !defined(RAGBOX_PROMO_LIST_IOS) || !defined(RAGBOX_PROMO_LIST_OLD)
#error "the promotion list addresses are build settings (CMake cache variables RAGBOX_PROMO_LIST_*)"
#endif

namespace ragbox
{

std::string androidPromoListAddress()
{
    return RAGBOX_PROMO_LIST_ANDROID;
}

std::string iosPromoListAddress()
{
    return RAGBOX_PROMO_LIST_IOS;
}

std::string oldPromoListAddress()
{
    return RAGBOX_PROMO_LIST_OLD;
}

} // namespace ragbox
