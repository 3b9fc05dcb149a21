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
#include <vector>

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
constexpr float kFloorHalfLength =
    59.5f;                             // figures stand within this of the middle, short of the floor's ends
constexpr float kWallX = 35.0f;        // the walls stand this far left and right of the middle
constexpr float kWallClearance = 1.5f; // no figure stands closer than this to a wall's middle
constexpr float kLeastFigureSpacing = 0.5f; // a figure is 0.4 wide at its head
constexpr int kSettledFrames = 300;         // untimed frames after which most standing figures sleep
constexpr int kPileColumns = 16;            // the heap's width in figures, one unit apart
constexpr float kPileRowHeight = 2.0f;      // between rows of the heap as they are dropped
constexpr int kPileSettleFrames = 30;       // untimed frames in which the heap forms before timing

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

// The places along the floor, `spacing` apart and symmetric about its middle, that are clear of the walls.
std::vector<float> floorPlaces(float spacing)
{
    std::vector<float> places;
    for (float x = 0.5f * spacing; x <= kFloorHalfLength; x += spacing)
    {
        if (std::fabs(x - kWallX) >= kWallClearance)
        {
            places.push_back(-x);
            places.push_back(x);
        }
    }
    std::sort(places.begin(), places.end());
    return places;
}

// N figures standing on the floor: kFigureSpacing apart between the walls while they fit there, else closer
// and along the whole floor, on both sides of the walls, so that every one of them stands on it.
std::vector<Vec2> standingFigurePositions(int n)
{
    std::vector<Vec2> at;
    if (static_cast<float>(n) * kFigureSpacing <= 2.0f * (kWallX - kWallClearance))
    {
        for (int i = 0; i < n; ++i)
        {
            at.push_back(
                {kFigureSpacing * (static_cast<float>(i) - 0.5f * static_cast<float>(n - 1)), kFigureStandY});
        }
        return at;
    }
    float spacing = kFigureSpacing;
    std::vector<float> places = floorPlaces(spacing);
    while (static_cast<int>(places.size()) < n && spacing > kLeastFigureSpacing)
    {
        spacing -= 0.01f;
        places = floorPlaces(spacing);
    }
    const std::size_t first = (places.size() - std::min(places.size(), static_cast<std::size_t>(n))) / 2;
    for (int i = 0; i < n && first + static_cast<std::size_t>(i) < places.size(); ++i)
    {
        at.push_back({places[first + static_cast<std::size_t>(i)], kFigureStandY});
    }
    return at;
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

std::unique_ptr<SceneWorld> figuresLeftFor(int n, int settleFrames)
{
    const std::vector<Vec2> at = standingFigurePositions(n);
    return std::make_unique<SceneWorld>(
        "Stick", static_cast<int>(at.size()), [&at](int i) { return at[static_cast<std::size_t>(i)]; },
        settleFrames);
}

std::unique_ptr<SceneWorld> standingFigures(int n)
{
    return figuresLeftFor(n, 1);
}

// Standing figures left alone until most of their parts sleep.
std::unique_ptr<SceneWorld> settledFigures(int n)
{
    return figuresLeftFor(n, kSettledFrames);
}

std::unique_ptr<SceneWorld> pile(int n)
{
    return std::make_unique<SceneWorld>("Stick", n, pilePosition, kPileSettleFrames);
}

// Sets the counter box2dMsPerFrame: the mean time Box2D's own step took by its own clock, which tells the
// game's cost around the step from a difference inside it.
void reportBox2dTime(benchmark::State& state, double box2dMs)
{
    const double frames = static_cast<double>(state.iterations()) * kFramesPerRun;
    state.counters["box2dMsPerFrame"] = box2dMs / (frames > 0.0 ? frames : 1.0);
}

// One timed frame of the game, kept out of line so that a profiler can collect only inside it
// (valgrind --tool=callgrind --toggle-collect='*timedGameFrame*').
[[gnu::noinline]] void timedGameFrame(SceneWorld& w)
{
    w.world.engine().frame(kFrameSeconds);
}

// Times the game's frames over a world from `make(n)`.
template <class Make> void gameFrames(benchmark::State& state, Make make, const char* perThing)
{
    const int n = static_cast<int>(state.range(0));
    std::size_t bytes = 0;
    double box2dMs = 0.0;
    timeFrames(
        state,
        [&]
        {
            auto world = make(n);
            bytes = world->bytesPerThing;
            return world;
        },
        [&box2dMs](SceneWorld& w)
        {
            timedGameFrame(w);
            box2dMs += w.world.physics().box2d().GetProfile().step;
        });
    state.counters[perThing] = static_cast<double>(bytes);
    reportBox2dTime(state, box2dMs);
}

// Times bare Box2D steps over a copy of the bodies of the world from `make(n)`.
template <class Make> void bareFrames(benchmark::State& state, Make make)
{
    const int n = static_cast<int>(state.range(0));
    double box2dMs = 0.0;
    timeFrames(
        state, [&] { return copyToBareBox2DWithContacts(make(n)->world.physics()); },
        [&box2dMs](b2World& world)
        {
            world.Step(kFrameSeconds, 8, 3);
            box2dMs += world.GetProfile().step;
        });
    reportBox2dTime(state, box2dMs);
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
void SettledFigures(benchmark::State& state)
{
    gameFrames(state, settledFigures, "bytesPerFigure");
    const auto world = settledFigures(static_cast<int>(state.range(0)));
    int awake = 0;
    int bodies = 0;
    for (const b2Body* b = world->world.physics().box2d().GetBodyList(); b; b = b->GetNext())
    {
        awake += b->IsAwake() ? 1 : 0;
        ++bodies;
    }
    state.counters["awakeBodies"] = awake;
    state.counters["bodies"] = bodies;
}
void SettledFiguresBox2D(benchmark::State& state)
{
    bareFrames(state, settledFigures);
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
BENCHMARK(Figures)->Arg(10)->Arg(40)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(FiguresBox2D)->Arg(10)->Arg(40)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(SettledFigures)->Arg(40)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(SettledFiguresBox2D)->Arg(40)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(Pile)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(PileBox2D)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);
