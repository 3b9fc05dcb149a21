// The reload that both advertising behaviours run after showing an interstitial.
#pragma once

namespace ragbox
{

/// Game seconds after a shown interstitial before the next load is requested.
inline constexpr float kAdReloadAfter = 2.0f;

/// Advances a pending reload by one frame of `frameSeconds`. True in the first frame in which the time since
/// the show exceeds kAdReloadAfter; the pending flag and the timer are then reset.
inline bool reloadDue(bool& loadGo, float& loadTimer, float frameSeconds)
{
    if (!loadGo)
    {
        return false;
    }
    loadTimer += frameSeconds;
    if (loadTimer <= kAdReloadAfter)
    {
        return false;
    }
    loadTimer = 0.0f;
    loadGo = false;
    return true;
}

} // namespace ragbox
