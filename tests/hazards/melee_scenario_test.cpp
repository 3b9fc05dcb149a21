// Melee weapons in the real game, played through the pointer: a knife carried into a standing figure stabs
// it and draws blood, the drill takes a figure apart, and a knife dropped onto a figure hurts nobody.
#include "hazards/puska.h"
#include "tests/support/figure_play.h"
#include "tests/support/floor_world.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

using namespace ragbox;
using ragbox::testing::carry;
using ragbox::testing::playedIn;
using ragbox::testing::WeaponWorld;

namespace
{

} // namespace

TEST(MeleeScenario, KnifeCarriedIntoAStandingFigureStabsItAndDrawsBlood)
{
    WeaponWorld world;
    stick& figure = world.standingFigure(-1.5f);
    engine::Object& knife = world.spawn("noz1", 0.5f, -5.0f);
    world.game.run("seconds 1");
    world.game.dump();
    const engine::Vec2 chest = figure.object().child(1)->position();
    carry(world.game, knife, {{0.5f, chest.y}, {chest.x + 0.3f, chest.y}, {chest.x, chest.y}});
    int blood = world.count("blood(Clone)");
    world.game.run("frames 30");
    const nlohmann::json dump = world.game.dump();

    EXPECT_LT(figure.health, 10);
    const int stabs = playedIn(dump, "stabKnife");
    EXPECT_GE(stabs, 1);
    // How often a knife pressed into a figure stabs is a matter of contact timing (0.2 s apart at most):
    // two stabs or four, the figure loses 4 to each until it falls, and nothing more once it lies limp.
    if (figure.stay)
    {
        EXPECT_EQ(10 - figure.health, 4 * stabs) << "each stab takes 4 from a standing figure";
    }
    else
    {
        EXPECT_EQ(figure.health, 0) << "a figure stabbed to death";
        EXPECT_GE(stabs, 3) << "it takes three stabs of 4 to kill a figure of 10";
    }
    blood = std::max(blood, world.count("blood(Clone)"));
    EXPECT_GE(blood, 1);
    world.game.run("pointer up 0 0\nframes 1");
}

TEST(MeleeScenario, DrillCarriedIntoAFigureTakesItApart)
{
    WeaponWorld world;
    stick& figure = world.standingFigure(-1.5f);
    engine::Object& drill = world.spawn("busilica1", 0.8f, -5.0f);
    world.game.run("seconds 1");
    const engine::Vec2 chest = figure.object().child(1)->position();
    carry(world.game, drill, {{0.8f, chest.y}, {chest.x + 0.2f, chest.y}, {chest.x, chest.y}});
    EXPECT_FALSE(figure.joint);
    EXPECT_FALSE(figure.stay);
    world.game.run("pointer up 0 0\nseconds 2.2");
    EXPECT_EQ(world.game.find("Stick(Clone)"), nullptr) << "a figure that fell apart removes itself";
}

TEST(MeleeScenario, KnifeDroppedOntoAFigureHurtsNobody)
{
    WeaponWorld world;
    stick& figure = world.standingFigure(-1.5f);
    const engine::Vec2 head = figure.object().child(0)->position();
    // Nobody holds the knife: it falls 1.5 units onto the head, and a loose blade must not stab.
    world.spawn("noz1", head.x, head.y + 1.5f);
    world.game.run("seconds 1.5");
    EXPECT_EQ(figure.health, 10);
    EXPECT_TRUE(figure.stay);
    EXPECT_EQ(world.count("blood(Clone)"), 0);
}
