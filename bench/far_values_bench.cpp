// What a frame of the game scene costs after a blood effect is spawned beside the figure, and after one is
// spawned where no float maths survives (3.4e38): the far drops must leave the world at once, not make
// every later frame dearer.
#include "bench/game_worlds.h"
#include "bench/timed_frames.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

using namespace ragbox;
using namespace ragbox::bench;

namespace
{

/// The game scene after `spawn blood X 0` and one untimed frame.
std::unique_ptr<testing::TestWorld> bloodAt(const char* x)
{
    auto world = std::make_unique<testing::TestWorld>(gameSceneWorld());
    world->run(std::string("spawn blood ") + x + " 0\nframes 1");
    return world;
}

void BloodNearby(benchmark::State& state)
{
    timeFrames(
        state, [] { return bloodAt("0"); }, [](testing::TestWorld& w) { w.frames(1, kFrameSeconds); });
}

void BloodFarAway(benchmark::State& state)
{
    timeFrames(
        state, [] { return bloodAt("3.4e38"); }, [](testing::TestWorld& w) { w.frames(1, kFrameSeconds); });
}

} // namespace

BENCHMARK(BloodNearby)->Unit(benchmark::kMillisecond);
BENCHMARK(BloodFarAway)->Unit(benchmark::kMillisecond);
