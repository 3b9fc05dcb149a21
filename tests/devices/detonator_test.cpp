// The bombs' detonators and the mortar's button in the real game: a pressed bomb goes off at its button in a
// blast of its own reach, in slow motion, killing the standing figures it reaches; the bomb and its button
// go. The mortar's button starts its volley once.
#include "devices/minobacac.h"
#include "figures/stick.h"
#include "tests/support/case_names.h"
#include "tests/support/floor_world.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ragbox;
using ragbox::testing::DeviceWorld;

namespace
{

struct BombCase
{
    const char* tmpl;
    const char* button;
    float reach;      // world units
    float flashScale; // the explosion effect's scale
};

void PrintTo(const BombCase& c, std::ostream* os)
{
    *os << c.tmpl;
}

class Detonator : public ::testing::TestWithParam<BombCase>
{
};

// A figure spawned standing on the floor at x; the k-th spawned.
stick& standingFigure(DeviceWorld& world, float x, int k)
{
    world.game.run("spawn Stick " + std::to_string(x) + " -1.5");
    world.seconds(1.5f);
    stick* figure = world.game.scene().find("Stick(Clone)", k)->getComponent<stick>();
    EXPECT_TRUE(figure->stay);
    return *figure;
}

TEST_P(Detonator, BlowsUpThePressedBombKillingTheFiguresItReachesInSlowMotion)
{
    const BombCase& c = GetParam();
    DeviceWorld world;
    // The blast reaches a figure whose parts' colliders overlap its circle: one well inside, one out on the
    // other side, where the thrown one cannot hit it. The walls' inner faces are 21 units apart (x -15.5
    // and 5.5), so the big bomb's pair fits between them only with the bomb here.
    constexpr float kBombX = -1.5f;
    const float nearX = kBombX + c.reach / 2.0f;
    stick& near = standingFigure(world, nearX, 0);
    stick& far = standingFigure(world, kBombX - c.reach - 1.5f, 1);
    engine::Object& bomb = world.spawn(c.tmpl, kBombX, -5.0f);
    world.seconds(1.0f);
    world.tap(bomb);
    ASSERT_EQ(world.shownButtons(), std::vector<std::string>{c.button});
    engine::Object& button = *world.game.find(c.button);
    world.game.soundsOn(button);
    const engine::Vec2 farBefore = far.object().child(1)->position();

    world.game.run(std::string("press ") + c.button + "\nframes 1");
    EXPECT_FALSE(near.stay) << "the figure in reach dies";
    EXPECT_LE(near.health, 0);
    EXPECT_TRUE(far.stay) << "the figure out of reach lives";
    EXPECT_EQ(world.game.engine().time().timeScale(), 0.25f) << "slow motion";
    EXPECT_TRUE(world.controller().slowMotionGo);
    EXPECT_EQ(world.game.soundsOn(button), std::vector<std::string>{"detonatorBoom"});
    EXPECT_TRUE(world.shownButtons().empty());
    EXPECT_EQ(world.count(std::string(c.tmpl) + "(Clone)"), 0) << "the bomb is gone";
    engine::Object* flash = world.game.find("explosion(Clone)");
    ASSERT_NE(flash, nullptr) << "the explosion shows";
    if (c.flashScale > 0.0f)
    {
        EXPECT_EQ(flash->localScale().x, c.flashScale);
    }
    EXPECT_GE(world.count("blood(Clone)"), 1) << "the killed figure bleeds";

    // The figure is thrown away from the bomb; the slow motion ends by itself.
    world.seconds(0.5f);
    EXPECT_GT(near.object().child(1)->position().x, nearX + 0.3f);
    EXPECT_NEAR(far.object().child(1)->position().x, farBefore.x, 0.2f);
    world.seconds(2.5f);
    EXPECT_FALSE(world.controller().slowMotionGo);
    EXPECT_EQ(world.game.engine().time().timeScale(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(BothBombs, Detonator,
                         ::testing::Values(BombCase{"bomb1", "detonateButton", 7.0f, 0.0f},
                                           BombCase{"bomb2", "detonate2Button", 11.0f, 4.0f}),
                         ::ragbox::testing::PrintedCaseName());

TEST(Detonator, AnUnselectedBombStaysAndTheOtherKindsButtonIsNotShown)
{
    DeviceWorld world;
    engine::Object& small = world.spawn("bomb1", -3.0f, -5.0f);
    engine::Object& big = world.spawn("bomb2", 3.0f, -5.0f);
    world.seconds(1.0f);
    world.tap(big);
    EXPECT_EQ(world.shownButtons(), std::vector<std::string>{"detonate2Button"});
    world.game.run("press detonate2Button\nframes 1");
    EXPECT_EQ(world.count("bomb2(Clone)"), 0);
    EXPECT_EQ(world.count("bomb1(Clone)"), 1) << "only the pressed bomb goes off";
    (void)small;
}

TEST(MortarButton, StartsTheVolleyOnceAndGoesUntilTheMortarIsPressedAgain)
{
    DeviceWorld world;
    engine::Object& mortar = world.spawn("minobacac1", 0.0f, -5.0f);
    world.seconds(1.0f);
    world.tap(mortar);
    ASSERT_EQ(world.shownButtons(), std::vector<std::string>{"minobacacButton"});
    world.game.run("press minobacacButton\nframes 1");
    auto* volley = mortar.getComponent<minobacac>();
    EXPECT_TRUE(volley->go);
    EXPECT_EQ(world.controller().globalminobacacFire.get(), nullptr);
    EXPECT_TRUE(world.shownButtons().empty());

    // Pressed again during the volley, its button does not restart it.
    world.seconds(0.1f);
    world.tap(mortar);
    const float timer = volley->timer;
    world.game.run("press minobacacButton\nframes 1");
    EXPECT_TRUE(volley->go);
    EXPECT_GT(volley->timer, timer);
}

} // namespace
