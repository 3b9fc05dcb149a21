// What the engine layer costs over bare Box2D: N falling crates with a behaviour each, stepped through the
// engine's frame loop, against the same bodies in a bare Box2D world stepped the same number of times.
#include "engine/behaviour.h"
#include "engine/engine.h"
#include "engine/physics.h"

#include "bench/timed_frames.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <nlohmann/json.hpp>

using namespace ragbox::engine;
using nlohmann::json;

namespace
{

using ragbox::bench::kFrameSeconds;
using ragbox::bench::timeFrames;

// A crate behaviour with work in both callbacks, as game behaviours have.
class benchCrate : public Behaviour
{
  public:
    static constexpr const char* kTypeName = "benchCrate";
    float timer = 0.0f;
    int steps = 0;
    // Both fields are passed under the names a template or dump would see, so renaming one here
    // changes that outward name.
    void describe(FieldVisitor& f) override
    {
        f.field("timer", timer);
        f.field("steps", steps);
    }
    void onFixedUpdate() override { ++steps; }
    void onUpdate() override { timer += time().deltaTime(); }
};

// Grid positions shared by both cases, so that both worlds see the same pile.
Vec2 cratePosition(int i, int n)
{
    // The column count is the root of n rounded up: 10 for 100 crates, 32 for 1000, 71 for 5000.
    const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
    // A spacing of 1.2 leaves 0.2 between unit crates. With n = 100, crate 57 is in column 7, row
    // 5, at x = -6 + 8.4 = 2.4 and y = 1 + 6 = 7.
    return {-0.6f * columns + 1.2f * static_cast<float>(i % columns),
            1.0f + 1.2f * static_cast<float>(i / columns)};
}

// Members are destroyed in reverse order, so the engine goes before the assets and registry its
// definition points to. Keep it declared last.
struct EngineWorld
{
    Assets assets;
    ComponentRegistry registry;
    std::unique_ptr<Engine> engine;

    explicit EngineWorld(int n)
    {
        registry.add<benchCrate>("benchCrate");
        // For 100 crates this is 2 * (12 + 10) = 44, which reaches well past the pile on both
        // sides. The bare world repeats the formula, so change both together.
        const float floorWidth = 2.0f * (1.2f * std::ceil(std::sqrt(static_cast<float>(n))) + 10.0f);
        assets.addTemplate("floor",
                           {{"name", "floor"},
                            {"components", json::array({{{"type", "rigidbody"}, {"bodyType", "static"}},
                                                        {{"type", "box"}, {"size", {floorWidth, 1.0}}}})}});
        // The type string has to match the name registered above, as it is how the template refers
        // to the behaviour.
        assets.addTemplate("crate", {{"name", "crate"},
                                     {"components", json::array({{{"type", "rigidbody"}, {"mass", 1}},
                                                                 {{"type", "box"}, {"size", {1.0, 1.0}}},
                                                                 {{"type", "benchCrate"}}})}});
        EngineDef def;
        def.assets = &assets;
        def.registry = &registry;
        engine = std::make_unique<Engine>(def);
        engine->scene().spawn(*assets.findTemplate("floor"), {0.0f, -0.5f});
        const Template& crate = *assets.findTemplate("crate");
        for (int i = 0; i < n; ++i)
        {
            engine->scene().spawn(crate, cratePosition(i, n));
        }
    }
};

void Engine_Crates(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    // The first function builds a world of n crates and the second advances it by one frame; the
    // bare case has the same shape, so the difference between them is the engine's share.
    timeFrames(
        state, [n] { return std::make_unique<EngineWorld>(n); },
        [](EngineWorld& world) { world.engine->frame(kFrameSeconds); });
}

// The same pile in a bare Box2D world.
std::unique_ptr<b2World> bareCrates(int n)
{
    auto world = std::make_unique<b2World>(b2Vec2(0.0f, -9.81f));
    const float floorWidth = 2.0f * (1.2f * std::ceil(std::sqrt(static_cast<float>(n))) + 10.0f);
    b2BodyDef floorDef;
    floorDef.position.Set(0.0f, -0.5f);
    b2Body* floor = world->CreateBody(&floorDef);
    b2PolygonShape floorShape;
    // SetAsBox takes half extents, so this matches the template's floor of full width and height
    // 1. Centred at y = -0.5, its top lies at 0.
    floorShape.SetAsBox(floorWidth / 2, 0.5f);
    floor->CreateFixture(&floorShape, 1.0f);
    for (int i = 0; i < n; ++i)
    {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        const Vec2 p = cratePosition(i, n);
        def.position.Set(p.x, p.y);
        def.angularDamping = 0.05f;
        b2Body* body = world->CreateBody(&def);
        b2PolygonShape box;
        box.SetAsBox(0.5f, 0.5f);
        b2FixtureDef fd;
        fd.shape = &box;
        // Density 1 over a 1 by 1 box gives mass 1, the mass set in the crate template.
        fd.density = 1.0f;
        fd.friction = 0.4f;
        // Box2D clones the shape into the fixture, so the local box may go out of scope after this
        // call.
        body->CreateFixture(&fd);
    }
    return world;
}

void Box2D_Crates(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    // The last two arguments of Step are its velocity and position iterations; they affect both
    // the cost and the stacking, so they matter to the comparison.
    timeFrames(
        state, [n] { return bareCrates(n); }, [](b2World& world) { world.Step(kFrameSeconds, 8, 3); });
}

} // namespace

// Both cases take the same crate counts, so results pair up by size, such as Engine/1000 with
// Box2D/1000.
BENCHMARK(Engine_Crates)->Name("Engine")->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(Box2D_Crates)->Name("Box2D")->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
