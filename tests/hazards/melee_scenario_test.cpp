// Melee weapons in the real game, played through the pointer: a knife carried into a standing figure stabs
// it and draws blood, the drill takes a figure apart, and a knife dropped onto a figure hurts nobody.
#include "hazards/puska.h"
#include "tests/hazards/weapon_world.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

using namespace ragbox;
using ragbox::testing::WeaponWorld;

namespace
{

// Presses where the item lies, lifts it and carries it along the points, a little each frame.
void carry(WeaponWorld& world, const engine::Object& item, const std::vector<engine::Vec2>& through)
{
    engine::Vec2 at = item.position();
    std::ostringstream s;
    s << "pointer down " << at.x << " " << at.y << "\nframes 1\n";
    for (const engine::Vec2 to : through)
    {
        constexpr int kSteps = 20;
        const engine::Vec2 from = at;
        for (int i = 1; i <= kSteps; ++i)
        {
            at = from + (to - from) * (static_cast<float>(i) / kSteps);
            s << "pointer move " << at.x << " " << at.y << "\nframes 1\n";
        }
    }
    world.game.run(s.str());
}

int played(const nlohmann::json& dump, const std::string& clip)
{
    int n = 0;
    for (const auto& s : dump["sounds"])
    {
        n += s["clip"] == clip ? 1 : 0;
    }
    return n;
}

} // namespace

TEST(MeleeScenario, KnifeCarriedIntoAStandingFigureStabsItAndDrawsBlood)
{
    WeaponWorld world;
    stick& figure = world.standingFigure(-1.5f);
    engine::Object& knife = world.spawn("noz1", 0.5f, -5.0f);
    world.game.run("seconds 1");
    world.game.dump();
    const engine::Vec2 chest = figure.object().child(1)->position();
    carry(world, knife, {{0.5f, chest.y}, {chest.x + 0.3f, chest.y}, {chest.x, chest.y}});
    int blood = world.count("blood(Clone)");
    world.game.run("frames 30");
    const nlohmann::json dump = world.game.dump();

    EXPECT_LT(figure.health, 10);
    const int stabs = played(dump, "stabKnife");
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
    carry(world, drill, {{0.8f, chest.y}, {chest.x + 0.2f, chest.y}, {chest.x, chest.y}});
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
    world.spawn("noz1", head.x, head.y + 1.5f);
    world.game.run("seconds 1.5");
    EXPECT_EQ(figure.health, 10);
    EXPECT_TRUE(figure.stay);
    EXPECT_EQ(world.count("blood(Clone)"), 0);
}
