// The mortar in the real game: a volley fires two shells on time and returns the mortar to rest; each shell
// explodes at its first contact in a blast that starts no slow motion and pushes twice as hard as a barrel's.
#include "devices/bure_explode.h"
#include "devices/minobacac.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/render/render.h"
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

// An explosive barrel's `exp` reads 1 once a blast has armed it.
constexpr int kBarrelArmed = 1;

// The mortar's volley: the first shell leaves once more than 0.25 s of game time has passed since the
// press, the second after 0.5 s, and the mortar is at rest again after 1 s.
constexpr float kFirstShellSeconds = 0.25f;
constexpr float kSecondShellSeconds = 0.5f;
constexpr float kVolleySeconds = 1.0f;

double gameTime(WeaponWorld& world)
{
    return world.game.engine().time().time();
}

const engine::Sprite* picture(const engine::Object& o)
{
    return o.getComponent<engine::SpriteRenderer>()->sprite;
}

int liveShells(WeaponWorld& world)
{
    return world.count("minobacacRaketa(Clone)");
}

// Runs frames until a crate is thrown faster than 10 m/s; returns its speed then, or 0.
float speedWhenThrown(WeaponWorld& world, const engine::RigidBody& crate)
{
    for (int frame = 0; frame < 600; ++frame)
    {
        world.game.run("frames 1");
        const engine::Vec2 v = crate.velocity();
        const float speed = std::sqrt(v.x * v.x + v.y * v.y);
        if (speed > 10.0f)
        {
            return speed;
        }
    }
    return 0.0f;
}

} // namespace

TEST(Mortar, VolleyFiresTwoShellsOnTimeAndReturnsToRest)
{
    WeaponWorld world;
    engine::Object& mortar = world.spawn("minobacac1", 0.0f, -5.2f);
    world.game.run("frames 30");
    const display& controller = world.controller();
    ASSERT_EQ(controller.spritesMinobacacRaketa.size(), 3u);
    auto* volley = mortar.getComponent<minobacac>();

    world.game.run("set minobacac1(Clone) minobacac go true");
    const double start = gameTime(world);
    std::vector<double> shellsAt;
    std::vector<engine::Vec2> shellVelocity;
    double restAt = -1.0;
    int shells = 0;
    for (int frame = 0; frame < 120 && restAt < 0.0; ++frame)
    {
        if (frame == 40)
        {
            world.game.run("set minobacac1(Clone) minobacac go true"); // the button again, mid-volley
        }
        world.game.run("frames 1");
        const int now = liveShells(world);
        if (now > shells)
        {
            shells = now;
            shellsAt.push_back(gameTime(world) - start);
            EXPECT_EQ(picture(mortar), controller.spritesMinobacacRaketa[shells]);
        }
        if (!volley->go)
        {
            restAt = gameTime(world) - start;
        }
        if (shells > 0 && shellVelocity.size() < static_cast<std::size_t>(shells))
        {
            world.game.run("frames 2"); // a physics step to send it off
            shellVelocity.push_back(
                world.game.find("minobacacRaketa(Clone)")->getComponent<engine::RigidBody>()->velocity());
        }
    }
    ASSERT_EQ(shellsAt.size(), 2u);
    EXPECT_GT(shellsAt[0], kFirstShellSeconds);
    EXPECT_LT(shellsAt[0], kFirstShellSeconds + 0.02);
    EXPECT_GT(shellsAt[1], kSecondShellSeconds);
    EXPECT_LT(shellsAt[1], kSecondShellSeconds + 0.04);
    EXPECT_GT(restAt, kVolleySeconds) << "pressing again neither restarts nor lengthens it";
    EXPECT_LT(restAt, kVolleySeconds + 0.04);
    EXPECT_EQ(picture(mortar), controller.spritesMinobacacRaketa[0]);
    EXPECT_FALSE(volley->isp1);
    EXPECT_FALSE(volley->isp2);
    EXPECT_FLOAT_EQ(volley->timer, 0.0f);
    // The first goes up and to the right, the second up and to the left.
    ASSERT_EQ(shellVelocity.size(), 2u);
    EXPECT_GT(shellVelocity[0].x, 0.0f);
    EXPECT_LT(shellVelocity[1].x, 0.0f);
    EXPECT_GT(shellVelocity[0].y, 5.0f);
    EXPECT_GT(shellVelocity[1].y, 5.0f);

    // Both shells come down and explode without slow motion.
    world.game.run("seconds 4");
    EXPECT_EQ(liveShells(world), 0);
    EXPECT_FLOAT_EQ(world.game.engine().time().timeScale(), 1.0f);
    EXPECT_FALSE(world.controller().slowMotionGo);
}

TEST(Mortar, TurnedMortarStillFiresInWorldAxes)
{
    WeaponWorld world;
    engine::Object& mortar = world.spawn("minobacac1", 0.0f, 0.0f);
    auto* body = mortar.getComponent<engine::RigidBody>();
    body->setType(engine::BodyType::Static);
    body->setRotation(90.0f);
    world.game.run("set minobacac1(Clone) minobacac go true\nseconds 0.3");
    engine::Object* shell = world.game.find("minobacacRaketa(Clone)");
    ASSERT_NE(shell, nullptr);
    EXPECT_NEAR(shell->position().x, 0.5f, 0.2f);
    EXPECT_GT(shell->position().y, 0.9f);
    EXPECT_GT(shell->getComponent<engine::RigidBody>()->velocity().x, 0.0f);
}

TEST(MortarShell, BlastStartsNoSlowMotionAndPushesTwiceAsHardAsABarrel)
{
    struct Case
    {
        const char* what;
        const char* script; // sets off the explosive at (0, -5.2)
        float momentum;     // what a crate gains: force times the step then in force
        float timeScale;
    };
    const std::vector<Case> cases{
        {"shell", "spawn minobacacRaketa 0 -5.2", 10000.0f * 0.02f, 1.0f},
        {"barrel", "spawn bure2 0 -5.2\nset bure2(Clone) bureExplode exp 1", 20000.0f * 0.005f, 0.25f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        WeaponWorld world;
        engine::Object& crate = world.spawn("crate", 3.0f, -5.3f);
        // Heavy enough to stay below the fastest a body may move in one step (2 world units).
        constexpr float kMass = 4.0f;
        crate.getComponent<engine::RigidBody>()->setMass(kMass);
        world.game.run("frames 30");
        world.game.run(c.script);
        const float speed = speedWhenThrown(world, *crate.getComponent<engine::RigidBody>());
        EXPECT_NEAR(speed * kMass, c.momentum, c.momentum * 0.05f);
        EXPECT_FLOAT_EQ(world.game.engine().time().timeScale(), c.timeScale);
    }
}

TEST(MortarShell, ArmsBarrelsThatThenStartTheSlowMotion)
{
    WeaponWorld world;
    engine::Object& barrel = world.spawn("bure2", 3.0f, -5.2f);
    stick& figure = world.standingFigure(-3.0f);
    world.game.run("frames 30\nspawn minobacacRaketa 0 -4.5");
    for (int frame = 0; frame < 60 && world.count("explosion(Clone)") == 0; ++frame)
    {
        world.game.run("frames 1");
    }
    EXPECT_FALSE(figure.stay) << "the shell's blast kills";
    EXPECT_EQ(barrel.getComponent<bureExplode>()->exp, kBarrelArmed);
    EXPECT_FLOAT_EQ(world.game.engine().time().timeScale(), 1.0f);
    EXPECT_EQ(world.count("minobacacRaketa(Clone)"), 1) << "lingers hidden for its bang";
    EXPECT_FALSE(world.game.find("minobacacRaketa(Clone)")->getComponent<engine::Collider>()->enabled);

    world.game.run("seconds 0.25");
    EXPECT_TRUE(world.controller().slowMotionGo);
    EXPECT_FLOAT_EQ(world.game.engine().time().timeScale(), 0.25f);
}
