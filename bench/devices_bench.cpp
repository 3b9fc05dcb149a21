// What the global devices cost: four magnets pulling 200 loose crates in the game scene, every frame. Each
// magnet queries the circle of its reach and pushes every body in it, so the pull is the work of a blast in
// every frame; the same world with the magnets off is the baseline.
#include "bench/game_worlds.h"
#include "bench/timed_frames.h"

#include "devices/magnet.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace ragbox;
using namespace ragbox::bench;
using engine::Vec2;

namespace
{

constexpr int kMagnets = 4;
constexpr int kLooseBodies = 200;
constexpr float kMagnetSpacing = 5.0f; // the magnets stand in a row on the floor, this far apart
constexpr float kMagnetY = -5.0f;
constexpr int kCrateColumns = 20; // the crates are dropped in rows above them
constexpr float kCrateSpacing = 0.9f;
constexpr float kCratesFrom = -3.0f;
constexpr int kSettleFrames = 30; // untimed frames in which the magnets land and the crates start to fall

std::unique_ptr<testing::TestWorld> magnetsAmongCrates(bool on)
{
    auto world = std::make_unique<testing::TestWorld>(gameSceneWorld());
    spawnMany(*world, "magnet1", kMagnets,
              [](int i) {
                  return Vec2{kMagnetSpacing * (static_cast<float>(i) - 0.5f * (kMagnets - 1)), kMagnetY};
              });
    spawnMany(*world, "crate", kLooseBodies,
              [](int i)
              {
                  return Vec2{kCrateSpacing *
                                  (static_cast<float>(i % kCrateColumns) - 0.5f * (kCrateColumns - 1)),
                              kCratesFrom + kCrateSpacing * static_cast<float>(i / kCrateColumns)};
              });
    for (const auto& o : world->scene().objects())
    {
        if (auto* m = o->getComponent<magnet>())
        {
            m->magnetOn = on;
        }
    }
    world->frames(kSettleFrames, kFrameSeconds);
    return world;
}

// Arg 1: the magnets on; 0: off. Reports the mean frame as meanFrameMs, in milliseconds.
void Magnets(benchmark::State& state)
{
    const bool on = state.range(0) != 0;
    timeFrames(
        state, [on] { return magnetsAmongCrates(on); },
        [](testing::TestWorld& world) { world.engine().frame(kFrameSeconds); });
    state.counters["meanFrameMs"] = state.counters["msPerFrame"];
    state.counters.erase("msPerFrame");
}

} // namespace

BENCHMARK(Magnets)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
