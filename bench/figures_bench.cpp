// What the whole game costs per standing figure: N figures stepped through every behaviour, the physics
// and the event delivery, against the same bodies, joints and motors copied into a bare Box2D world.
#include "app/game_registry.h"
#include "engine/engine.h"
#include "engine/physics.h"

#include "bench/timed_frames.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <malloc.h>
#include <map>
#include <nlohmann/json.hpp>

using namespace ragbox;
using namespace ragbox::engine;
using nlohmann::json;

namespace
{

using ragbox::bench::kFrameSeconds;
using ragbox::bench::kFramesPerRun;
using ragbox::bench::timeFrames;
constexpr float kSpacing = 1.6f; // figures stand apart, so that none touches another

// Loads the assets once, on the first call, and returns the same object ever after, so no
// benchmark run after the first pays for loading. The object is never deleted: the engines built
// later keep using it, and no destructor runs at exit.
const Assets& gameAssets()
{
    static const Assets* assets = []
    {
        auto* a = new Assets();
        a->loadAll(RAGBOX_ASSET_DIR);
        // The floor is added under the same name that FigureWorld looks up. FigureWorld
        // dereferences the result without a check, so the two names must change together.
        a->addTemplate("benchFloor",
                       {{"name", "benchFloor"},
                        {"components", json::array({{{"type", "rigidbody"}, {"bodyType", "static"}},
                                                    {{"type", "box"}, {"size", {2000.0, 1.0}}}})}});
        return a;
    }();
    return *assets;
}

// Built once and kept for the whole process, like the assets. Behaviours are registered before the
// first engine can see the registry.
const ComponentRegistry& gameRegistry()
{
    static const ComponentRegistry* registry = []
    {
        auto* r = new ComponentRegistry();
        registerGameBehaviours(*r);
        return r;
    }();
    return *registry;
}

// N standing figures on a long floor; the first frame lets them settle into their stance.
struct FigureWorld
{
    std::unique_ptr<Engine> engine;
    // Mean heap growth per figure, in whole bytes. It covers what the figures allocate when
    // spawned and during the first frame.
    std::size_t bytesPerFigure = 0;

    explicit FigureWorld(int n)
    {
        EngineDef def;
        def.assets = &gameAssets();
        def.registry = &gameRegistry();
        engine = std::make_unique<Engine>(def);
        engine->scene().spawn(*gameAssets().findTemplate("benchFloor"), {0.0f, -0.5f});
        const Template& figure = *gameAssets().findTemplate("Stick");
        // Read after the engine, the floor and the template lookup, so that their memory is not
        // charged to the figures.
        const std::size_t before = mallinfo2().uordblks;
        for (int i = 0; i < n; ++i)
        {
            // The row is laid out around x = 0. With n = 50 the first figure stands at 1.6 * (0 -
            // 25) = -40 and the last at 1.6 * (49 - 25) = 38.4.
            engine->scene()
                .spawn(figure, {kSpacing * (static_cast<float>(i) - n / 2.0f), 1.2f})
                .setActive(true);
        }
        engine->frame(kFrameSeconds);
        // Integer division, so n must be at least 1. The reading comes after the frame, which puts
        // anything that frame allocated and kept into the figure's share.
        bytesPerFigure = (mallinfo2().uordblks - before) / static_cast<std::size_t>(n);
    }
};

// Copies every body, fixture and hinge of a world into a new bare Box2D world. A figure's own parts never
// collide with each other, which bare Box2D says with one negative group per figure.
std::unique_ptr<b2World> copyWorld(b2World& source)
{
    auto world = std::make_unique<b2World>(source.GetGravity());
    std::map<const b2Body*, b2Body*> copies;
    std::map<const Object*, int> groups;
    for (b2Body* b = source.GetBodyList(); b; b = b->GetNext())
    {
        b2BodyDef def;
        def.type = b->GetType();
        def.position = b->GetPosition();
        def.angle = b->GetAngle();
        def.linearVelocity = b->GetLinearVelocity();
        def.angularVelocity = b->GetAngularVelocity();
        def.linearDamping = b->GetLinearDamping();
        def.angularDamping = b->GetAngularDamping();
        def.fixedRotation = b->IsFixedRotation();
        def.bullet = b->IsBullet();
        def.gravityScale = b->GetGravityScale();
        def.enabled = b->IsEnabled();
        b2Body* copy = world->CreateBody(&def);
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
        {
            b2FixtureDef fd;
            // CreateFixture clones the shape, so borrowing the source's pointer is enough and the
            // source world may be destroyed afterwards. User data is not copied, so the new
            // fixtures hold no pointers to colliders.
            fd.shape = f->GetShape();
            fd.friction = f->GetFriction();
            fd.restitution = f->GetRestitution();
            fd.density = f->GetDensity();
            fd.isSensor = f->IsSensor();
            fd.filter = f->GetFilterData();
            if (auto* collider = reinterpret_cast<Collider*>(f->GetUserData().pointer))
            {
                if (const Object* root = collider->object().parent())
                {
                    // The first parent met gets group -1, the second -2, and so on. For a parent
                    // already in the map, emplace keeps the old number, so every part of one
                    // figure shares it. Box2D lets an equal negative group override category and
                    // mask bits, while parts in different groups still go by those bits.
                    auto [it, added] = groups.emplace(root, -static_cast<int>(groups.size()) - 1);
                    fd.filter.groupIndex = static_cast<int16>(it->second);
                }
            }
            copy->CreateFixture(&fd);
        }
        b2MassData mass;
        b->GetMassData(&mass);
        // Must follow the fixtures: each CreateFixture with a density recomputes the body's mass
        // from its shapes and would overwrite the values copied here.
        copy->SetMassData(&mass);
        copies[b] = copy;
    }
    for (b2Joint* j = source.GetJointList(); j; j = j->GetNext())
    {
        if (j->GetType() != e_revoluteJoint)
        {
            continue;
        }
        auto* r = static_cast<b2RevoluteJoint*>(j);
        b2RevoluteJointDef def;
        // Both lookups rely on the body loop having finished, since operator[] would quietly
        // insert a null body for one not yet copied.
        def.bodyA = copies[r->GetBodyA()];
        def.bodyB = copies[r->GetBodyB()];
        def.localAnchorA = r->GetLocalAnchorA();
        def.localAnchorB = r->GetLocalAnchorB();
        // The limits below are measured from this angle. Left at its default of 0, a hinge whose
        // parts were built at an angle to each other would get a shifted range.
        def.referenceAngle = r->GetReferenceAngle();
        def.enableLimit = r->IsLimitEnabled();
        def.lowerAngle = r->GetLowerLimit();
        def.upperAngle = r->GetUpperLimit();
        def.enableMotor = r->IsMotorEnabled();
        // The motor keeps the speed and torque it had at the moment of copying, because no
        // behaviour runs in the bare world to change them.
        def.motorSpeed = r->GetMotorSpeed();
        def.maxMotorTorque = r->GetMaxMotorTorque();
        def.collideConnected = r->GetCollideConnected();
        world->CreateJoint(&def);
    }
    return world;
}

// The lambda that builds the world writes `bytes` by reference, so the counter can only be read
// after timeFrames returns. Each iteration overwrites it, and the last world's figure is reported.
void Figures(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    std::size_t bytes = 0;
    timeFrames(
        state,
        [n, &bytes]
        {
            auto world = std::make_unique<FigureWorld>(n);
            bytes = world->bytesPerFigure;
            return world;
        },
        [](FigureWorld& world) { world.engine->frame(kFrameSeconds); });
    state.counters["msPerFrame"] = benchmark::Counter(
        static_cast<double>(state.iterations() * kFramesPerRun),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::OneK::kIs1000);
    state.counters["bytesPerFigure"] = static_cast<double>(bytes);
}

void FiguresBox2D(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    // The temporary FigureWorld lives until the end of this expression, long enough to be copied,
    // and is gone before timing starts. Only the bare world is stepped, with 8 velocity and 3
    // position iterations.
    timeFrames(
        state, [n] { return copyWorld(FigureWorld(n).engine->physics().box2d()); },
        [](b2World& world) { world.Step(kFrameSeconds, 8, 3); });
}

} // namespace

// One iteration is a run of 60 frames, so the benchmark's own time column is per run, not per
// frame. At 500 figures the row spans about 800 units, well inside the floor's 2000.
BENCHMARK(Figures)->Arg(50)->Arg(200)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(FiguresBox2D)->Arg(50)->Arg(200)->Arg(500)->Unit(benchmark::kMillisecond);
