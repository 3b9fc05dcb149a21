// Start-up, headless, as the game's headless run does it: the assets loaded from the checkout, the
// behaviours registered, the engine made with the game's hooks, the game scene loaded and its first frame
// run. Nothing is drawn, as in a headless run.
#include "bench/timed_frames.h"

#include "app/game_hooks.h"
#include "app/game_registry.h"
#include "engine/engine.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

using namespace ragbox;
using namespace ragbox::bench;

namespace
{

void Startup(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    double totalMs = 0.0;
    for (auto _ : state)
    {
        const Clock::time_point start = Clock::now();
        auto assets = std::make_unique<engine::Assets>();
        assets->loadAll(RAGBOX_ASSET_DIR);
        auto registry = std::make_unique<engine::ComponentRegistry>();
        registerGameBehaviours(*registry);
        engine::EngineDef def;
        def.assets = assets.get();
        def.registry = registry.get();
        auto game = std::make_unique<engine::Engine>(def);
        installGameHooks(*game);
        game->loadScene("SampleScene");
        game->frame(kFrameSeconds);
        totalMs += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        state.PauseTiming();
        game.reset(); // before the registry and the assets it uses
        registry.reset();
        assets.reset();
        state.ResumeTiming();
    }
    state.counters["msToFirstFrame"] = totalMs / static_cast<double>(state.iterations());
}

} // namespace

BENCHMARK(Startup)->Iterations(5)->Unit(benchmark::kMillisecond);
