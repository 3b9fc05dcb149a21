// The measuring loop every benchmark shares: build a world untimed, time a run of frames, tear it down
// untimed.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>

namespace ragbox::bench
{

/// Frames of one run: 1.2 seconds of play at one physics step per frame.
inline constexpr int kFramesPerRun = 60;
/// Real seconds of one frame: exactly one physics step.
inline constexpr float kFrameSeconds = 0.02f;

/// For each iteration: `make()` builds a world (untimed), `frame(world)` runs kFramesPerRun times (timed),
/// and the world is destroyed (untimed). Sets items processed to the frames run and the counter
/// `msPerFrame` to the mean wall time of one frame in milliseconds.
template <class Make, class Frame> void timeFrames(benchmark::State& state, Make make, Frame frame)
{
    using Clock = std::chrono::steady_clock;
    Clock::duration timed{};
    for (auto _ : state)
    {
        state.PauseTiming();
        auto world = make();
        state.ResumeTiming();
        const Clock::time_point start = Clock::now();
        for (int f = 0; f < kFramesPerRun; ++f)
        {
            frame(*world);
        }
        timed += Clock::now() - start;
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    const double frames = static_cast<double>(state.iterations()) * kFramesPerRun;
    state.SetItemsProcessed(static_cast<std::int64_t>(frames));
    state.counters["msPerFrame"] =
        std::chrono::duration<double, std::milli>(timed).count() / (frames > 0.0 ? frames : 1.0);
}

} // namespace ragbox::bench
