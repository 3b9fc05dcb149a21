// A blast's slow motion under the player's time controls: in slow time it is no slower and ends at the slow
// speed; in a paused game the blast strikes, but nothing moves and its slow motion waits until play resumes.
#include "figures/stick.h"
#include "tests/support/floor_world.h"

#include <gtest/gtest.h>

#include <string>

using namespace ragbox;
using ragbox::testing::DeviceWorld;

namespace
{

// A bomb on the floor, selected, with a standing figure beside it.
struct BombBesideAFigure
{
    DeviceWorld world;
    stick* figure = nullptr;

    BombBesideAFigure()
    {
        world.game.run("spawn Stick 1.5 -1.5");
        world.seconds(1.5f);
        figure = world.game.find("Stick(Clone)")->getComponent<stick>();
        engine::Object& bomb = world.spawn("bomb1", 0.0f, -5.0f);
        world.seconds(1.0f);
        world.tap(bomb);
    }

    const engine::Time& time() { return world.game.engine().time(); }
};

TEST(BlastInChosenTime, InSlowTimeTheSlowMotionIsNoSlowerAndEndsAtTheSlowSpeed)
{
    BombBesideAFigure b;
    b.world.game.run("press slowButton\nframes 1\npress detonateButton\nframes 1");
    EXPECT_FALSE(b.figure->stay) << "the blast kills";
    EXPECT_TRUE(b.world.controller().slowMotionGo);
    EXPECT_FLOAT_EQ(b.time().timeScale(), 0.25f);
    EXPECT_FLOAT_EQ(b.time().fixedDeltaTime(), 0.005f);

    // 0.5 s of game time at a quarter speed: 2 s of real time; then the player's slow speed again.
    b.world.game.run("seconds 2.2");
    EXPECT_FALSE(b.world.controller().slowMotionGo);
    EXPECT_FLOAT_EQ(b.time().timeScale(), 0.25f);
    EXPECT_FLOAT_EQ(b.time().fixedDeltaTime(), 0.005f);
}

TEST(BlastInChosenTime, WhilePausedTheBlastStrikesButItsSlowMotionWaitsForPlay)
{
    BombBesideAFigure b;
    engine::Object& part = *b.figure->object().child(1);
    b.world.game.run("press pauseButton\nframes 1\npress detonateButton\nframes 1");
    EXPECT_FALSE(b.figure->stay) << "the blast kills at once";
    EXPECT_TRUE(b.world.controller().slowMotionGo);
    EXPECT_EQ(b.time().timeScale(), 0.0f) << "pause wins over the slow motion";
    EXPECT_FLOAT_EQ(b.time().fixedDeltaTime(), 0.005f) << "a single step would be a slow-motion one";
    const engine::Vec2 before = part.position();
    const double stoppedAt = b.time().time();

    b.world.game.run("seconds 5");
    EXPECT_EQ(part.position().x, before.x) << "nothing is thrown while paused";
    EXPECT_EQ(b.time().time(), stoppedAt);
    EXPECT_TRUE(b.world.controller().slowMotionGo) << "the slow motion has not run";

    // Resumed at normal speed: the slow motion plays its 0.5 s of game time, then normal speed is back.
    b.world.game.run("press pauseButton\nframes 1");
    EXPECT_FLOAT_EQ(b.time().timeScale(), 0.25f);
    b.world.game.run("seconds 0.5");
    EXPECT_GT(part.position().x, before.x + 0.1f) << "the figure is thrown away from the bomb";
    b.world.game.run("seconds 2");
    EXPECT_FALSE(b.world.controller().slowMotionGo);
    EXPECT_FLOAT_EQ(b.time().timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(b.time().fixedDeltaTime(), 0.02f);
}

} // namespace
