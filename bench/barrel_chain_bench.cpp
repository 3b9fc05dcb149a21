// A chain of explosions in the game scene: 50 explosive barrels, stacked two high in 25 columns along the
// floor, with up to 100 standing figures in the gaps between them. The barrel at the left end is set off and
// the game runs frame by frame until no barrel is armed any more; every frame is timed, so the worst frame
// (the one a player would see stutter) is measured as well as the mean.
#include "bench/game_worlds.h"
#include "bench/timed_frames.h"

#include "devices/blast.h"
#include "devices/bure_explode.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene.h"
#include "figures/blood.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <unordered_map>
#include <unordered_set>
#include <vector>

using namespace ragbox;
using namespace ragbox::bench;
using engine::Vec2;

namespace
{

constexpr int kColumns = 25;            // of barrels, two to a column
constexpr float kColumnSpacing = 2.5f;  // between the columns' centres
constexpr float kFirstColumnX = -30.0f; // the leftmost column, where the chain starts
constexpr float kBarrelY = -5.27f;      // a barrel's centre standing on the floor
constexpr float kBarrelHeight = 0.97f;  // one barrel on top of another
constexpr int kFiguresPerGap = 4;       // figures standing between two columns
constexpr float kFigureStandY = -4.55f; // a figure's root where its feet touch the floor
constexpr int kFrameLimit = 2000;       // a chain that has not ended by then is measured as it stands
constexpr double kTimeLimitMs = 60000; // nor one that has taken a minute of wall time (a bound on a slow run)
constexpr int kFiguresAtEachEnd = 2;   // beyond the outer columns, to make 100
constexpr float kBelowFloor =
    -7.75f; // under the floor's bottom, within its length: a body there went through it
constexpr float kFloorHalfLength = 60.0f; // the floor reaches this far left and right of the middle
constexpr float kFloorTop = -5.75f;       // the top of the floor
constexpr float kWallInnerX = 34.0f;      // the walls' inner faces, left and right of the middle
constexpr float kWallOuterX = 36.0f;      // their outer faces
constexpr float kWallTop = 44.25f;        // their tops

// The scene with the barrels and `figureCount` of the 100 figures' places taken, evenly spread, settled for a
// frame.
testing::TestWorld barrelsAmongFigures(int figureCount)
{
    testing::TestWorld world = gameSceneWorld();
    spawnMany(world, "bure2", 2 * kColumns,
              [](int i)
              {
                  const float x = kFirstColumnX + kColumnSpacing * static_cast<float>(i / 2);
                  return Vec2{x, kBarrelY + kBarrelHeight * static_cast<float>(i % 2)};
              });
    std::vector<Vec2> figures;
    for (int gap = 0; gap + 1 < kColumns; ++gap)
    {
        for (int k = 0; k < kFiguresPerGap; ++k)
        {
            const float x = kFirstColumnX + kColumnSpacing * (static_cast<float>(gap) + 0.25f + 0.168f * k);
            figures.push_back({x, kFigureStandY});
        }
    }
    const float lastColumnX = kFirstColumnX + kColumnSpacing * (kColumns - 1);
    for (int k = 0; k < kFiguresAtEachEnd; ++k)
    {
        figures.push_back({kFirstColumnX - 1.2f - 0.8f * k, kFigureStandY});
        figures.push_back({lastColumnX + 1.2f + 0.8f * k, kFigureStandY});
    }
    const auto places = static_cast<int>(figures.size());
    spawnMany(world, "Stick", std::min(figureCount, places),
              [&](int i)
              { return figures[static_cast<std::size_t>(i * places / std::max(figureCount, 1))]; });
    world.frames(1, kFrameSeconds);
    return world;
}

// The static fixture at a point (the floor's or a wall's), or nullptr.
b2Fixture* staticFixtureAt(b2World& world, b2Vec2 point)
{
    struct Query : b2QueryCallback
    {
        b2Vec2 point;
        b2Fixture* found = nullptr;
        bool ReportFixture(b2Fixture* fixture) override
        {
            if (fixture->GetBody()->GetType() == b2_staticBody && !fixture->IsSensor() &&
                fixture->TestPoint(point))
            {
                found = fixture;
                return false;
            }
            return true;
        }
    } query;
    query.point = point;
    world.QueryAABB(&query, b2AABB{point - b2Vec2(0.01f, 0.01f), point + b2Vec2(0.01f, 0.01f)});
    return query.found;
}

// True when one of the body's fixtures is solid and meets `wall` (a spent barrel with its collider off, or a
// part on a layer that passes through the floor, does not).
bool meets(b2World& world, b2Body& body, b2Fixture* wall)
{
    b2ContactFilter* filter = world.GetContactManager().m_contactFilter;
    for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext())
    {
        if (wall && !f->IsSensor() && (!filter || filter->ShouldCollide(f, wall)))
        {
            return true;
        }
    }
    return false;
}

// Bodies that went through the floor or a wall during a run, each counted once: a body that meets the floor
// seen under it within its length, or one that meets the walls beyond a wall's outer face below its top one
// frame after it was inside the walls below it (flying over a wall is no tunnelling; passing through is).
struct TunnelCount
{
    std::unordered_map<engine::ObjectId, b2Vec2> lastPlace; // every dynamic body's place after the last frame
    std::unordered_set<engine::ObjectId> throughFloor;
    std::unordered_set<engine::ObjectId> throughWalls;

    void afterFrame(b2World& world)
    {
        b2Fixture* floor = staticFixtureAt(world, b2Vec2(0.0f, 0.5f * (kFloorTop + kBelowFloor)));
        b2Fixture* wall = staticFixtureAt(world, b2Vec2(0.5f * (kWallInnerX + kWallOuterX), 0.0f));
        std::unordered_map<engine::ObjectId, b2Vec2> place;
        for (b2Body* b = world.GetBodyList(); b; b = b->GetNext())
        {
            const auto* body = reinterpret_cast<const engine::RigidBody*>(b->GetUserData().pointer);
            if (b->GetType() != b2_dynamicBody || !body)
            {
                continue;
            }
            const engine::ObjectId id = body->object().id();
            const b2Vec2 p = b->GetPosition();
            place[id] = p;
            if (p.y < kBelowFloor && std::fabs(p.x) < kFloorHalfLength && meets(world, *b, floor))
            {
                throughFloor.insert(id);
            }
            const auto last = lastPlace.find(id);
            if (last != lastPlace.end() && std::fabs(last->second.x) < kWallInnerX &&
                last->second.y > kFloorTop && last->second.y < kWallTop && std::fabs(p.x) > kWallOuterX &&
                p.y < kWallTop && (p.x > 0.0f) == (last->second.x > 0.0f) && meets(world, *b, wall))
            {
                throughWalls.insert(id);
            }
        }
        lastPlace = std::move(place);
    }
};

// The blood droplets with a body in the world now.
int bloodDroplets(b2World& world)
{
    int droplets = 0;
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext())
    {
        const auto* body = reinterpret_cast<const engine::RigidBody*>(b->GetUserData().pointer);
        droplets += body && isBloodDrop(body->object()) ? 1 : 0;
    }
    return droplets;
}

// True while some barrel is armed and waiting to go off.
bool chainRunning(testing::TestWorld& world)
{
    for (const auto& o : world.scene().objects())
    {
        const auto* barrel = o->getComponent<bureExplode>();
        if (barrel && barrel->exp == bureExplode::kArmed)
        {
            return true;
        }
    }
    return false;
}

// The frame time that `fraction` of the frames stay at or under (the nearest rank), 0 without frames.
double percentile(std::vector<double> ms, double fraction)
{
    if (ms.empty())
    {
        return 0.0;
    }
    std::sort(ms.begin(), ms.end());
    const auto rank = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(ms.size())));
    return ms[std::clamp<std::size_t>(rank, 1, ms.size()) - 1];
}

void BarrelChain(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    double worstMs = 0.0;
    double totalMs = 0.0;
    std::vector<double> frameMs;
    double frames = 0.0;
    double explosions = 0.0;
    double cutShort = 0.0;
    double belowFloor = 0.0;
    double throughFloor = 0.0;
    double throughWalls = 0.0;
    int peakDroplets = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        auto world =
            std::make_unique<testing::TestWorld>(barrelsAmongFigures(static_cast<int>(state.range(0))));
        world->scene().find(kExplosiveBarrelName, 0)->getComponent<bureExplode>()->exp = bureExplode::kArmed;
        state.ResumeTiming();
        int frame = 0;
        double runMs = 0.0;
        TunnelCount tunnels;
        for (; frame < kFrameLimit && runMs < kTimeLimitMs && chainRunning(*world); ++frame)
        {
            const Clock::time_point start = Clock::now();
            world->engine().frame(kFrameSeconds);
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            worstMs = std::max(worstMs, ms);
            totalMs += ms;
            frameMs.push_back(ms);
            runMs += ms;
            tunnels.afterFrame(world->physics().box2d()); // between the timed frames
            peakDroplets = std::max(peakDroplets, bloodDroplets(world->physics().box2d()));
        }
        throughFloor += static_cast<double>(tunnels.throughFloor.size());
        throughWalls += static_cast<double>(tunnels.throughWalls.size());
        cutShort += runMs >= kTimeLimitMs || frame == kFrameLimit ? 1.0 : 0.0;
        frames += frame;
        state.PauseTiming();
        int unexploded = 0; // spent barrels linger a while with their collider off
        for (const auto& o : world->scene().objects())
        {
            const auto* collider = o->getComponent<engine::Collider>();
            unexploded += o->name == kExplosiveBarrelName && collider && collider->enabled ? 1 : 0;
        }
        explosions += 2 * kColumns - unexploded;
        for (const b2Body* b = world->physics().box2d().GetBodyList(); b; b = b->GetNext())
        {
            const b2Vec2 p = b->GetPosition();
            belowFloor +=
                b->GetType() == b2_dynamicBody && p.y < kBelowFloor && std::fabs(p.x) < kFloorHalfLength
                    ? 1.0
                    : 0.0;
        }
        world.reset();
        state.ResumeTiming();
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["worstFrameMs"] = worstMs;
    state.counters["meanFrameMs"] = frames > 0.0 ? totalMs / frames : 0.0;
    state.counters["p99FrameMs"] = percentile(frameMs, 0.99);
    state.counters["framesOfChain"] = frames / runs;
    state.counters["barrelsGone"] = explosions / runs;
    state.counters["belowFloor"] = belowFloor / runs;     // bodies left under the floor at the end
    state.counters["throughFloor"] = throughFloor / runs; // bodies that went through the floor at any time
    state.counters["throughWalls"] = throughWalls / runs; // and through a wall
    state.counters["cutShort"] = cutShort / runs; // 1: the chain was stopped by a limit, not measured whole
    state.counters["peakBloodDrops"] = peakDroplets; // the most blood droplets in the world at once
}

} // namespace

// The argument is the number of standing figures; 100 is the case of the game's aim, fewer show how the cost
// grows with the bodies thrown about.
BENCHMARK(BarrelChain)->Arg(0)->Arg(25)->Arg(100)->Iterations(1)->Unit(benchmark::kMillisecond);
