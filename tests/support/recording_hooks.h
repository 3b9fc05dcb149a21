// Hooks for tests that stand in for the devices and the advertising: each call is recorded, and the
// interstitial query answers what the test says.
#pragma once

#include "engine/engine.h"
#include "world/world_hooks.h"

#include <string>
#include <vector>

namespace ragbox::testing
{

/// What the recording hooks saw, in call order.
struct RecordingHooks
{
    /// The advertising calls by their operation names: "HideBanner", "ShowBanner", "showInit", "loadNewAd".
    std::vector<std::string> calls;
    /// Names of the objects that the device selection was run for, in press order.
    std::vector<std::string> selected;
    /// How often the interstitial query was asked.
    int interstitialQueries = 0;
    /// The answer of the interstitial query: whether an interstitial has loaded.
    bool loaded = false;
};

/// Installs world hooks that record into a RecordingHooks owned by the engine (replacing the game's
/// hooks), and returns it.
RecordingHooks& installRecordingHooks(engine::Engine& engine);

/// The recording hooks installed in the engine, or nullptr.
RecordingHooks* recordingHooksOf(engine::Engine& engine);

} // namespace ragbox::testing
