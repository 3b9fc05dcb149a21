// The barrels in the real game: explosive barrels go off in a chain in slow motion, each once; the smoking
// barrel kills a standing figure that touches its fumes and puffs smoke; the fire barrel burns a figure in
// its flames every half second.
#include "devices/bure1.h"
#include "devices/bure_dim.h"
#include "devices/bure_explode.h"
#include "devices/bure_fire.h"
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

// The game's numbers, written out so that a wrong constant in the code fails these tests:
// a barrel armed by a blast goes off after a fuse of 0.2 s of game time;
constexpr float kFuseSeconds = 0.2f;
// a standing figure in the fire barrel's flames loses 3 health a burn,
constexpr int kBurnHealth = 3;
// at most once every 0.5 s of game time (the fire cools down in between);
constexpr float kFireCoolDownSeconds = 0.5f;
// a smoke puff is drawn at a scale from 0.25 to 0.6 and rises 0.01 units every frame.
constexpr float kPuffSmallest = 0.25f;
constexpr float kPuffLargest = 0.6f;
constexpr float kPuffRisePerFrame = 0.01f;
// An explosive barrel's `exp` reads 0 while it waits for a blast (and once spent), 1 once a blast armed it.
constexpr int kBarrelIdle = 0;
constexpr int kBarrelArmed = 1;

double gameTime(WeaponWorld& world)
{
    return world.game.engine().time().time();
}

} // namespace

TEST(ExplosiveBarrel, ChainGoesOffInSlowMotionAndASpentBarrelIsNeverArmedAgain)
{
    WeaponWorld world;
    engine::Object& first = world.spawn("bure2", -2.0f, -5.2f);
    engine::Object& second = world.spawn("bure2", 0.0f, -5.2f);
    engine::Object& third = world.spawn("bure2", 2.0f, -5.2f);
    world.game.run("frames 30");
    auto* a = first.getComponent<bureExplode>();
    auto* b = second.getComponent<bureExplode>();
    auto* c = third.getComponent<bureExplode>();
    ASSERT_EQ(a->exp, kBarrelIdle);

    world.game.run("set bure2(Clone)#0 bureExplode exp 1");
    const double armedAt = gameTime(world);
    double firstAt = -1.0;
    double othersAt = -1.0;
    for (int frame = 0; frame < 600 && othersAt < 0.0; ++frame)
    {
        world.game.run("frames 1");
        if (firstAt < 0.0 && a->exp == kBarrelIdle)
        {
            firstAt = gameTime(world);
            // One blast arms both neighbours, which go off together after their own fuse.
            EXPECT_EQ(b->exp, kBarrelArmed);
            EXPECT_EQ(c->exp, kBarrelArmed);
            EXPECT_FLOAT_EQ(world.game.engine().time().timeScale(), 0.25f);
            EXPECT_FLOAT_EQ(world.game.engine().time().fixedDeltaTime(), 0.005f);
            EXPECT_TRUE(world.controller().slowMotionGo);
            EXPECT_FALSE(first.getComponent<engine::SpriteRenderer>()->visible);
            EXPECT_FALSE(first.getComponent<engine::Collider>()->enabled);
        }
        if (firstAt >= 0.0 && b->exp == kBarrelIdle)
        {
            othersAt = gameTime(world);
            EXPECT_EQ(c->exp, kBarrelIdle) << "armed in the same blast, gone in the same frame";
        }
    }
    ASSERT_GT(firstAt, 0.0);
    ASSERT_GT(othersAt, 0.0);
    EXPECT_GT(firstAt - armedAt, kFuseSeconds);
    EXPECT_LT(firstAt - armedAt, kFuseSeconds + 0.02);
    // The neighbours' fuses count from the frame that armed them, a full-speed frame before the slow motion.
    EXPECT_GT(othersAt - firstAt, kFuseSeconds - 1.0 / 60.0);
    EXPECT_LT(othersAt - firstAt, kFuseSeconds + 0.01);
    EXPECT_EQ(a->exp, kBarrelIdle) << "the spent barrel is not armed by the others' blasts";
    EXPECT_EQ(world.count("explosion(Clone)"), 3);

    // The second blast did not lengthen the slow motion: it ends half a game second after the first.
    while (world.controller().slowMotionGo)
    {
        world.game.run("frames 1");
    }
    EXPECT_NEAR(gameTime(world) - firstAt, 0.5, 0.01);
    EXPECT_FLOAT_EQ(world.game.engine().time().timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(world.game.engine().time().fixedDeltaTime(), 0.02f);

    // Each spent barrel goes once its explosion sound is over; the flashes are gone by then too.
    world.game.run("seconds 2");
    EXPECT_EQ(world.count("bure2(Clone)"), 0);
    EXPECT_EQ(world.count("explosion(Clone)"), 0);
}

TEST(ExplosiveBarrel, ExplodeDoesNothingUnlessTheBarrelIsGoingOff)
{
    WeaponWorld world;
    stick& figure = world.standingFigure(1.5f);
    engine::Object& barrel = world.spawn("bure2", 0.0f, -5.2f);
    world.game.run("call bure2(Clone) bureExplode explode\nframes 1");
    EXPECT_TRUE(figure.stay);
    EXPECT_TRUE(barrel.getComponent<engine::Collider>()->enabled);
    EXPECT_EQ(world.count("explosion(Clone)"), 0);
}

TEST(ExplosiveBarrel, BlastKillsStandingFiguresAndThrowsThemAcrossTheScreen)
{
    WeaponWorld world;
    stick& figure = world.standingFigure(3.0f);
    world.spawn("bure2", 0.0f, -5.2f);
    world.game.run("set bure2(Clone) bureExplode exp 1\nseconds 0.3");
    EXPECT_FALSE(figure.stay);
    // A figure of 140 kg is thrown away from the barrel at about 8 units a second.
    EXPECT_GT(figure.object().child(1)->getComponent<engine::RigidBody>()->velocity().x, 5.0f);
}

TEST(SmokingBarrel, TouchingItsFumesKillsAStandingFigureWithOneOfTwoKillSounds)
{
    WeaponWorld world;
    engine::Object& barrel = world.spawn("bure1", 0.0f, -5.2f);
    stick& figure = world.standingFigure(3.0f);
    world.game.soundsOn(barrel);
    // Push the figure into the barrel (its torso weighs 24 kg).
    for (int frame = 0; frame < 120 && figure.stay; ++frame)
    {
        figure.object().child(1)->getComponent<engine::RigidBody>()->addForce({-1800.0f, 0.0f});
        world.game.run("frames 1");
    }
    EXPECT_FALSE(figure.stay);
    EXPECT_EQ(figure.health, 0);
    const std::vector<std::string> played = world.game.soundsOn(barrel);
    ASSERT_EQ(played.size(), 1u);
    EXPECT_TRUE(played[0] == "bure1Kill1" || played[0] == "bure1Kill2") << played[0];

    // A figure that lies limp touches the fumes in silence.
    for (int frame = 0; frame < 60; ++frame)
    {
        figure.object().child(1)->getComponent<engine::RigidBody>()->addForce({-150.0f, 0.0f});
        world.game.run("frames 1");
    }
    EXPECT_TRUE(world.game.soundsOn(barrel).empty());
}

TEST(SmokingBarrel, PuffsTwoCloudsEveryStretchOfSmokeAndEachRisesAndGoesAfterTwoSeconds)
{
    WeaponWorld world;
    world.spawn("bure1", 0.0f, -5.2f);
    auto* barrel = world.game.get<bure1>("bure1(Clone)");
    barrel->timerCount = 0.0f;
    world.game.run("dt 0.1\nframes 6");
    EXPECT_EQ(world.count("bureDim(Clone)"), 0) << "0.6 s is not more than 0.6 s";
    world.game.run("frames 1");
    ASSERT_EQ(world.count("bureDim(Clone)"), 2);

    engine::Object* puff = world.game.find("bureDim(Clone)");
    const float scale = puff->localScale().x;
    EXPECT_GE(scale, kPuffSmallest);
    EXPECT_LE(scale, kPuffLargest);
    EXPECT_NEAR(std::abs(puff->position().x), 0.2f, 0.21f);
    const float y = puff->position().y;
    world.game.run("frames 10");
    EXPECT_NEAR(puff->position().y - y, 10 * kPuffRisePerFrame, 1e-4f) << "a fixed rise per frame";
    const engine::ObjectId id = puff->id();
    world.game.run("frames 11");
    EXPECT_EQ(world.game.scene().byId(id), nullptr) << "gone once its age is over 2 s";
}

TEST(FireBarrel, StandingFigureInTheFlamesLosesThreeHealthEveryHalfSecondUntilItDies)
{
    WeaponWorld world;
    world.spawn("bure3", 0.0f, -5.0f);
    world.game.run("seconds 0.5");
    stick& figure = world.standingFigure(0.5f);
    std::vector<double> burns;
    int health = figure.health;
    for (int frame = 0; frame < 60 * 4 && figure.stay; ++frame)
    {
        world.game.run("frames 1");
        if (figure.health != health)
        {
            // The last burn kills, and a dead figure's health reads 0.
            EXPECT_TRUE(health - figure.health == kBurnHealth || !figure.stay) << figure.health;
            health = figure.health;
            burns.push_back(gameTime(world));
        }
    }
    EXPECT_FALSE(figure.stay) << "10 health takes four burns";
    ASSERT_GE(burns.size(), 2u);
    for (std::size_t i = 1; i < burns.size(); ++i)
    {
        EXPECT_GT(burns[i] - burns[i - 1], kFireCoolDownSeconds);
        EXPECT_LT(burns[i] - burns[i - 1], kFireCoolDownSeconds + 0.05);
    }

    // The dead figure stays in the flames unharmed.
    const int dead = figure.health;
    world.game.run("seconds 1");
    EXPECT_EQ(figure.health, dead);
}
