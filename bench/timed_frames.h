// The measuring loop every benchmark shares: build a world untimed, time a run of frames, tear it down
// untimed.
#pragma once

#include <benchmark/benchmark.h>

namespace ragbox::bench
{

/// Frames of one run: one second of play at one physics step per frame.
inline constexpr int kFramesPerRun = 60;
/// Real seconds of one frame: exactly one physics step.
inline constexpr float kFrameSeconds = 0.02f;

/// For each iteration: `make()` builds a world (untimed), `frame(world)` runs kFramesPerRun times (timed),
/// and the world is destroyed (untimed). Returns nothing; sets items processed to the frames run.
template <class Make, class Frame> void timeFrames(benchmark::State& state, Make make, Frame frame)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        auto world = make();
        state.ResumeTiming();
        for (int f = 0; f < kFramesPerRun; ++f)
        {
            frame(*world);
        }
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kFramesPerRun);
}

} // namespace ragbox::bench
