/*
 * Builds world hooks that write each call into a record kept among the engine's services. The
 * record is installed first, because the hooks hold its address; installing the hooks then puts
 * them in force.
 */
#include "tests/support/recording_hooks.h"

#include "engine/scene/object.h"

namespace ragbox::testing
{

RecordingHooks& installRecordingHooks(engine::Engine& engine)
{
    RecordingHooks& record = engine.services().install(RecordingHooks{});
    RecordingHooks* r = &record; // owned by the engine, so it outlives the hooks' calls
    const auto recordCall = [r](const char* name)
    { return [r, name](display&) { r->calls.emplace_back(name); }; };
    WorldHooks hooks;
    hooks.selectDevice = [r](display&, engine::Object& pressed) { r->selected.push_back(pressed.name); };
    hooks.advertising.hideBanner = recordCall("HideBanner");
    hooks.advertising.showBanner = recordCall("ShowBanner");
    hooks.advertising.showInit = recordCall("showInit");
    hooks.advertising.loadNewAd = recordCall("loadNewAd");
    // Reads `loaded` at each query, so a test can change the answer in the middle of a run.
    hooks.advertising.interstitialLoaded = [r](display&)
    {
        ++r->interstitialQueries;
        return r->loaded;
    };
    engine.services().install(std::move(hooks));
    return record;
}

RecordingHooks* recordingHooksOf(engine::Engine& engine)
{
    return engine.services().find<RecordingHooks>();
}

} // namespace ragbox::testing
