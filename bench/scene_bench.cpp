// What the game costs over bare Box2D, in the game scene with its toolbar, inventory and trash bin: each
// case spawns things into the scene (untimed), runs 60 frames of one physics step through the engine's whole
// frame loop (input, UI trigger areas, behaviours, physics with event delivery, the pointer-over test, UI
// presses, routines, destroys), and its Box2D twin steps a bare copy of the same bodies 60 times.
#include "bench/game_worlds.h"
#include "bench/timed_frames.h"

#include "engine/physics/physics.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <malloc.h>

#include <algorithm>
#include <cmath>

using namespace ragbox;
using namespace ragbox::bench;
using engine::Vec2;

namespace
{

constexpr float kFloorTop = -5.75f;     // the top of the game scene's floor
constexpr float kFigureStandY = -4.55f; // a figure's root where its feet touch the floor
constexpr float kCrateSpacing = 0.9f;   // between crate centres (crates are 0.8 wide)
constexpr int kMostCrateColumns = 70;   // as many as fit between the walls
constexpr float kFigureSpacing = 1.6f;  // standing figures apart, so that none touches another
constexpr int kPileColumns = 16;        // the heap's width in figures, one unit apart
constexpr float kPileRowHeight = 2.0f;  // between rows of the heap as they are dropped
constexpr int kPileSettleFrames = 30;   // untimed frames in which the heap forms before timing

// A world of the game scene with things spawned into it, and the heap it took.
struct SceneWorld
{
    testing::TestWorld world;
    std::size_t bytesPerThing = 0;

    template <class Position>
    SceneWorld(const char* templateName, int n, Position position, int settleFrames) : world(gameSceneWorld())
    {
        const std::size_t before = mallinfo2().uordblks;
        spawnMany(world, templateName, n, position);
        bytesPerThing = (mallinfo2().uordblks - before) / static_cast<std::size_t>(n);
        world.frames(settleFrames, kFrameSeconds);
    }
};

Vec2 cratePosition(int i, int n)
{
    const int columns =
        std::min(static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n)))), kMostCrateColumns);
    return {kCrateSpacing * (static_cast<float>(i % columns) - 0.5f * static_cast<float>(columns - 1)),
            kFloorTop + 0.5f + kCrateSpacing * static_cast<float>(i / columns)};
}

Vec2 standingFigurePosition(int i, int n)
{
    return {kFigureSpacing * (static_cast<float>(i) - 0.5f * static_cast<float>(n - 1)), kFigureStandY};
}

// Rows of figures dropped onto each other, every other row half a figure aside, so that they tangle.
Vec2 pilePosition(int i)
{
    const int row = i / kPileColumns;
    const float shift = (row % 2) * 0.5f;
    return {static_cast<float>(i % kPileColumns) - 0.5f * (kPileColumns - 1) + shift,
            kFigureStandY + 0.5f + kPileRowHeight * static_cast<float>(row)};
}

std::unique_ptr<SceneWorld> crates(int n)
{
    return std::make_unique<SceneWorld>(
        "crate", n, [n](int i) { return cratePosition(i, n); }, 0);
}

std::unique_ptr<SceneWorld> standingFigures(int n)
{
    return std::make_unique<SceneWorld>(
        "Stick", n, [n](int i) { return standingFigurePosition(i, n); }, 1);
}

std::unique_ptr<SceneWorld> pile(int n)
{
    return std::make_unique<SceneWorld>("Stick", n, pilePosition, kPileSettleFrames);
}

// Times the game's frames over a world from `make(n)`.
template <class Make> void gameFrames(benchmark::State& state, Make make, const char* perThing)
{
    const int n = static_cast<int>(state.range(0));
    std::size_t bytes = 0;
    timeFrames(
        state,
        [&]
        {
            auto world = make(n);
            bytes = world->bytesPerThing;
            return world;
        },
        [](SceneWorld& w) { w.world.engine().frame(kFrameSeconds); });
    state.counters[perThing] = static_cast<double>(bytes);
}

// Times bare Box2D steps over a copy of the bodies of the world from `make(n)`.
template <class Make> void bareFrames(benchmark::State& state, Make make)
{
    const int n = static_cast<int>(state.range(0));
    timeFrames(
        state, [&] { return copyToBareBox2D(make(n)->world.physics()); },
        [](b2World& world) { world.Step(kFrameSeconds, 8, 3); });
}

void Engine(benchmark::State& state)
{
    gameFrames(state, crates, "bytesPerCrate");
}
void Box2D(benchmark::State& state)
{
    bareFrames(state, crates);
}
void Figures(benchmark::State& state)
{
    gameFrames(state, standingFigures, "bytesPerFigure");
}
void FiguresBox2D(benchmark::State& state)
{
    bareFrames(state, standingFigures);
}
void Pile(benchmark::State& state)
{
    gameFrames(state, pile, "bytesPerFigure");
}
void PileBox2D(benchmark::State& state)
{
    bareFrames(state, pile);
}

} // namespace

BENCHMARK(Engine)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(Box2D)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(Figures)->Arg(10)->Arg(20)->Arg(40)->Unit(benchmark::kMillisecond);
BENCHMARK(FiguresBox2D)->Arg(10)->Arg(20)->Arg(40)->Unit(benchmark::kMillisecond);
BENCHMARK(Pile)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(PileBox2D)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);
