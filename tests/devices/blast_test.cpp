// The blast in the real game: who it kills and bleeds, how hard it pushes and where its edge is, what it
// leaves alone, and the slow motion it starts.
#include "devices/blast.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "figures/stick.h"
#include "tests/support/floor_world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace ragbox;
using ragbox::testing::WeaponWorld;

namespace
{

// Each test builds its own world, fills a BlastDef by hand and calls blast() directly, with no
// bomb or button involved. Kills, bleeding and the slower clock are checked straight after that
// call, but a push shows in a body's velocity only once physics has stepped. So the push tests
// note velocities where bodies already move, call blast(), advance the game and compare. Where
// they advance by one step of kStep, a force F on a mass m should add F * 0.02 / m; the two
// slow-motion tests run frames instead, so that the changed time settings take effect.
constexpr float kStep = 0.02f;

// A crate hanging in the air at a point: nothing touches it, so only gravity and the blast move it.
engine::RigidBody& floatingCrate(WeaponWorld& world, engine::Vec2 at)
{
    engine::Object& crate = world.game.spawn("crate", at);
    crate.setActive(true);
    auto* body = crate.getComponent<engine::RigidBody>();
    // Starting from rest lets a test read the velocity after one step as gravity plus push, with
    // nothing else to subtract.
    body->setVelocity({});
    return *body;
}

// A blast of the display's world without slow motion, centred at a point.
BlastDef quietBlast(engine::Vec2 centre, float radius, float force)
{
    // The fields not set here keep their defaults, which the tests rely on for a blast without
    // slow motion; a test that wants slow motion or a certain blood sets it on the returned def.
    BlastDef def;
    def.centre = centre;
    def.radius = radius;
    def.force = force;
    return def;
}

float lengthOf(engine::Vec2 v)
{
    return std::sqrt(v.x * v.x + v.y * v.y);
}

} // namespace

TEST(Blast, KillsAndBleedsEachStandingFigureOnceAndPushesEveryPart)
{
    struct Case
    {
        const char* bloodTemplate; // nullptr: the figure's own blood
    };
    for (const Case c : {Case{nullptr}, Case{"blood"}})
    {
        SCOPED_TRACE(c.bloodTemplate ? c.bloodTemplate : "createKrv");
        WeaponWorld world;
        stick& figure = world.standingFigure(2.0f);
        engine::Object& root = figure.object();
        // Velocities are kept in child order, so index i here and in the loop after the step means
        // the same part.
        std::vector<engine::Vec2> before;
        for (engine::Object* part : root.children())
        {
            before.push_back(part->getComponent<engine::RigidBody>()->velocity());
        }

        // The centre lies on the floor to the left of the figure at x 2, so outwards means towards
        // positive x and comparing x alone is enough.
        BlastDef def = quietBlast({0.0f, -5.0f}, 7.0f, 2000.0f);
        def.blood = c.bloodTemplate ? world.game.assets().findTemplate(c.bloodTemplate) : nullptr;
        blast(world.controller(), def);

        EXPECT_FALSE(figure.stay);
        EXPECT_EQ(figure.health, 0);
        // Counted before any step runs: the death and the bleeding happen inside the blast() call,
        // while the push still waits for physics.
        EXPECT_EQ(world.count("blood(Clone)"), 1) << "one bleed for eleven parts in the radius";
        world.game.steps(1, kStep);
        for (std::size_t i = 0; i < root.children().size(); ++i)
        {
            engine::Object* part = root.children()[i];
            const engine::Vec2 v = part->getComponent<engine::RigidBody>()->velocity();
            EXPECT_GT(v.x - before[i].x, 1.0f) << part->name << " is pushed away from the centre";
        }
    }
}

TEST(Blast, CollapsedFigureIsPushedButNeitherBledOnNorChanged)
{
    WeaponWorld world;
    stick& figure = world.standingFigure(2.0f);
    figure.stay = false;
    // An odd value that a kill would overwrite with 0, so finding 7 afterwards shows the blast did
    // not touch the health.
    figure.health = 7;
    engine::Object* torso = figure.object().child(1);
    const float vx = torso->getComponent<engine::RigidBody>()->velocity().x;

    blast(world.controller(), quietBlast({0.0f, -5.0f}, 7.0f, 2000.0f));
    world.game.steps(1, kStep);

    EXPECT_EQ(figure.health, 7);
    EXPECT_EQ(world.count("blood(Clone)"), 0);
    EXPECT_GT(torso->getComponent<engine::RigidBody>()->velocity().x - vx, 1.0f);
}

TEST(Blast, PushesWithTheSameForceAtEveryDistanceAndNothingBeyondTheEdge)
{
    WeaponWorld world;
    // Between the walls (x -15.5 to 5.5 inside) and clear of them by more than the radius and a crate.
    const engine::Vec2 centre{-2.0f, 2.0f};
    constexpr float kRadius = 5.0f;
    constexpr float kForce = 50.0f;
    constexpr float kHalfCrate = 0.4f;
    struct Case
    {
        const char* what;
        engine::Vec2 at;
        float expectedPush; // velocity gained along the line from the centre, m/s (crate mass 1)
    };
    // The crates weigh 1, so the expected gain is 50 * 0.02 = 1 m/s wherever the blast reaches.
    const float full = kForce * kStep;
    // The edge cases show that a crate counts by its nearest face, not its centre. At 5 + 0.4 -
    // 0.05 = 5.35 the face is 4.95 from the centre and the crate is pushed; at 5.45 the face is at
    // 5.05 and it is not. The two edge crates sit on opposite sides because they would otherwise
    // overlap and shove each other. A crate exactly at the centre has no outward direction, so it
    // gains nothing.
    const std::vector<Case> cases{
        {"at the centre", centre, 0.0f},
        {"near", centre + engine::Vec2{1.0f, 0.0f}, full},
        {"far, straight up", centre + engine::Vec2{0.0f, 4.0f}, full},
        {"just inside the edge", centre + engine::Vec2{kRadius + kHalfCrate - 0.05f, 0.0f}, full},
        {"just outside the edge", centre + engine::Vec2{-(kRadius + kHalfCrate + 0.05f), 0.0f}, 0.0f},
    };
    std::vector<engine::RigidBody*> bodies;
    for (const Case& c : cases)
    {
        bodies.push_back(&floatingCrate(world, c.at));
    }
    blast(world.controller(), quietBlast(centre, kRadius, kForce));
    world.game.steps(1, kStep);
    // Gravity acts on the crates during the same step; its share is taken off so that only the
    // push remains.
    const engine::Vec2 fall = world.game.physics().gravity() * kStep;
    for (std::size_t i = 0; i < cases.size(); ++i)
    {
        SCOPED_TRACE(cases[i].what);
        const engine::Vec2 gained = bodies[i]->velocity() - fall;
        EXPECT_NEAR(lengthOf(gained), cases[i].expectedPush, 0.02f);
        // A crate that is not pushed gains no direction to check.
        if (cases[i].expectedPush > 0.0f)
        {
            const engine::Vec2 out = cases[i].at - centre;
            EXPECT_GT(gained.x * out.x + gained.y * out.y, 0.0f) << "outwards";
        }
    }
}

TEST(Blast, PushDoesNotDependOnMassButMomentumDoes)
{
    WeaponWorld world;
    engine::RigidBody& light = floatingCrate(world, {2.0f, 0.0f});
    engine::RigidBody& heavy = floatingCrate(world, {-2.0f, 0.0f});
    // Both crates get the same 100 * 0.02 = 2 of momentum: the light one leaves at 2 m/s, this one
    // at 2 / 4 = 0.5 m/s. It stands left of the centre, hence the minus sign below.
    heavy.setMass(4.0f);
    blast(world.controller(), quietBlast({0.0f, 0.0f}, 7.0f, 100.0f));
    world.game.steps(1, kStep);
    EXPECT_NEAR(light.velocity().x * light.getMass(), 100.0f * kStep, 0.01f);
    EXPECT_NEAR(-heavy.velocity().x * heavy.getMass(), 100.0f * kStep, 0.01f);
}

TEST(Blast, LeavesBloodDropsAlone)
{
    WeaponWorld world;
    world.game.run("spawn blood 1 -2\nframes 2");
    std::vector<std::pair<engine::RigidBody*, engine::Vec2>> drops;
    for (const auto& o : world.game.scene().objects())
    {
        if (o->parent() && o->parent()->name == "blood(Clone)")
        {
            auto* body = o->getComponent<engine::RigidBody>();
            // The drops are already moving when the blast comes, so each is compared with its own
            // earlier velocity.
            drops.emplace_back(body, body->velocity());
        }
    }
    // Without any drops the loop below would check nothing and the test would pass emptily.
    ASSERT_FALSE(drops.empty());
    // A push this strong would send a 0.5 kg droplet off at 800 m/s.
    blast(world.controller(), quietBlast({0.0f, -2.0f}, 7.0f, 20000.0f));
    world.game.steps(1, kStep);
    for (const auto& [body, v] : drops)
    {
        EXPECT_LT(lengthOf(body->velocity() - v), 20.0f) << body->object().name;
    }
}

TEST(Blast, SlowMotionStartsBeforeThePushAndOnlyWhenAsked)
{
    for (const bool slow : {true, false})
    {
        SCOPED_TRACE(slow ? "slow motion" : "no slow motion");
        WeaponWorld world;
        engine::RigidBody& crate = floatingCrate(world, {2.0f, 0.0f});
        BlastDef def = quietBlast({0.0f, 0.0f}, 7.0f, 100.0f);
        def.slowMotion = slow;
        blast(world.controller(), def);
        const engine::Time& time = world.game.engine().time();
        EXPECT_FLOAT_EQ(time.timeScale(), slow ? 0.25f : 1.0f);
        EXPECT_FLOAT_EQ(time.fixedDeltaTime(), slow ? 0.005f : 0.02f);
        EXPECT_EQ(world.controller().slowMotionGo, slow);

        // The push acts during the next game step: 100 N for 0.005 s or 0.02 s.
        world.game.run("frames 8");
        // The push lasts one fixed step and nothing else moves the crate sideways, so the number
        // of steps in 8 frames does not matter. The expected speeds are 0.5 and 2 m/s; a push
        // applied with the normal step before the slow motion set in would give 2 in both cases.
        EXPECT_NEAR(crate.velocity().x, 100.0f * (slow ? 0.005f : 0.02f), 1e-3f);
    }
}

TEST(Blast, SecondBlastInSlowMotionSetsTheTimeAgainButLeavesTheControllersTimer)
{
    WeaponWorld world;
    BlastDef def = quietBlast({0.0f, 0.0f}, 7.0f, 100.0f);
    def.slowMotion = true;
    blast(world.controller(), def);
    world.game.run("frames 30");
    display& controller = world.controller();
    ASSERT_TRUE(controller.slowMotionGo);
    const float timer = controller.slowMotionTimer;
    // A running timer is needed here: at 0, a restart by the second blast could not be told from
    // leaving it alone.
    ASSERT_GT(timer, 0.0f);
    engine::Time& time = world.game.engine().time();
    time.setTimeScale(0.5f); // as if something else had changed it meanwhile

    blast(world.controller(), def);
    EXPECT_FLOAT_EQ(time.timeScale(), 0.25f);
    EXPECT_FLOAT_EQ(time.fixedDeltaTime(), 0.005f);
    EXPECT_TRUE(controller.slowMotionGo);
    // No frame runs between the two readings, so only the blast itself could have changed the
    // timer.
    EXPECT_FLOAT_EQ(controller.slowMotionTimer, timer) << "the slow motion is not lengthened";
}
