// A busy arena: 30 figures fall onto two saw blades, the lawn mower, two conveyor rollers, two spinners and a
// cactus in the game scene while a held pistol fires at them, for 600 frames of one physics step each: the
// figures are cut apart, shoved, pricked, batted and shot, and bullets and blood come and go. The mean and
// the worst frame are reported; ArenaBox2D steps bare Box2D copies of the same bodies.
#include "bench/game_worlds.h"
#include "bench/timed_frames.h"

#include "engine/physics/physics.h"
#include "engine/scene/object.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace ragbox;
using namespace ragbox::bench;
using engine::Vec2;

namespace
{

constexpr int kArenaFrames = 600;
constexpr int kFigures = 30;
constexpr int kFigureColumns = 10; // the figures are dropped in rows of ten over the whole floor
constexpr float kFigureSpacing = 2.0f;
constexpr float kFiguresFromX = -9.0f;
constexpr float kFiguresFromY = -2.5f; // the lowest row, above the hazards
constexpr float kFigureRowHeight = 2.5f;
constexpr int kHazardSettleFrames = 20; // untimed frames in which the hazards land before the figures come
constexpr Vec2 kPistolHeldAt{0.0f, -1.5f};

// Where each hazard stands on the floor.
struct Placement
{
    const char* item;
    Vec2 at;
};

constexpr Placement kHazards[] = {
    {"cirkular1", {-8.0f, -5.1f}}, {"kosacica1", {-5.5f, -5.3f}}, {"cirkular1", {-3.0f, -5.1f}},
    {"traka1", {0.4f, -5.2f}},     {"traka1", {1.5f, -5.2f}},     {"vrteska1", {3.6f, -4.9f}},
    {"vrteska1", {7.0f, -4.9f}},   {"kaktus1", {9.5f, -4.9f}},
};

std::string spawnLine(const char* item, Vec2 at)
{
    std::ostringstream s;
    s << "spawn " << item << " " << at.x << " " << at.y << "\n";
    return s.str();
}

// The arena as the figures begin to fall: hazards on the floor, the pistol in the player's hand.
std::unique_ptr<testing::TestWorld> arena()
{
    auto world = std::make_unique<testing::TestWorld>(gameSceneWorld());
    std::string script;
    for (const Placement& p : kHazards)
    {
        script += spawnLine(p.item, p.at);
    }
    script += spawnLine("puska1", kPistolHeldAt);
    world->run(script);
    std::ostringstream hold;
    hold << "dt " << kFrameSeconds << "\nframes 1\npointer down " << kPistolHeldAt.x << " " << kPistolHeldAt.y
         << "\nframes " << kHazardSettleFrames;
    world->run(hold.str());
    spawnMany(*world, "Stick", kFigures,
              [](int i)
              {
                  return Vec2{kFiguresFromX + kFigureSpacing * static_cast<float>(i % kFigureColumns),
                              kFiguresFromY + kFigureRowHeight * static_cast<float>(i / kFigureColumns)};
              });
    return world;
}

// Mean and worst of the frames timed one by one, in milliseconds.
class FrameTimes
{
  public:
    /// Times one call of `frame`.
    template <class Frame> void time(Frame&& frame)
    {
        const auto start = std::chrono::steady_clock::now();
        frame();
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        m_totalMs += ms;
        m_worstMs = std::max(m_worstMs, ms);
        ++m_frames;
    }

    /// Sets the counters meanFrameMs and worstFrameMs, and the frames run as the items processed.
    void report(benchmark::State& state) const
    {
        state.SetItemsProcessed(m_frames);
        state.counters["meanFrameMs"] = m_totalMs / static_cast<double>(m_frames > 0 ? m_frames : 1);
        state.counters["worstFrameMs"] = m_worstMs;
    }

  private:
    double m_totalMs = 0.0;
    double m_worstMs = 0.0;
    std::int64_t m_frames = 0;
};

void Arena(benchmark::State& state)
{
    FrameTimes times;
    for (auto _ : state)
    {
        state.PauseTiming();
        auto world = arena();
        state.ResumeTiming();
        for (int f = 0; f < kArenaFrames; ++f)
        {
            times.time([&] { world->engine().frame(kFrameSeconds); });
        }
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    times.report(state);
}

// Arg: how many frames a bare copy steps before it is made afresh from the game, which plays on (untimed)
// meanwhile. 600 copies the bodies once, as the figures start to fall; 60 follows the arena as it changes
// (figures cut apart and gone, blood and bullets come and go, parts flung fast), so that the two step the
// same bodies all along.
void ArenaBox2D(benchmark::State& state)
{
    const int copyEvery = static_cast<int>(state.range(0));
    FrameTimes times;
    for (auto _ : state)
    {
        state.PauseTiming();
        auto game = arena();
        for (int from = 0; from < kArenaFrames; from += copyEvery)
        {
            std::unique_ptr<b2World> bare = copyToBareBox2DWithContacts(game->physics());
            state.ResumeTiming();
            for (int f = from; f < std::min(from + copyEvery, kArenaFrames); ++f)
            {
                times.time([&] { bare->Step(kFrameSeconds, 8, 3); });
            }
            state.PauseTiming();
            bare.reset();
            game->frames(copyEvery, kFrameSeconds);
        }
        game.reset();
        state.ResumeTiming();
    }
    times.report(state);
}

} // namespace

BENCHMARK(Arena)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(ArenaBox2D)->Arg(600)->Arg(60)->Iterations(3)->Unit(benchmark::kMillisecond);
