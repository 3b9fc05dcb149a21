// Aiming a held item at the nearest body part, shared by syringes and weapons.
#include "figures/spric_and_weapons.h"
#include "tests/figures/figure_world.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace ragbox;
using ragbox::figtest::controllerOf;
using ragbox::figtest::figureWorld;
using ragbox::figtest::spawnFigure;
using ragbox::testing::TestWorld;

namespace
{

// Degrees folded into [0, 360).
float folded(float degrees)
{
    const float f = std::fmod(degrees, 360.0f);
    return f < 0.0f ? f + 360.0f : f;
}

struct AimCase
{
    const char* name;
    engine::Vec2 item;
    float offset;
    float expectedRotation; // folded
    float expectedAngle;    // atan2 of the direction, degrees
};

class AimTest : public ::testing::TestWithParam<AimCase>
{
};

} // namespace

TEST_P(AimTest, TurnsTheItemToTheNearestBodyPartButNeverToAHead)
{
    const AimCase& c = GetParam();
    TestWorld world = figureWorld();
    // The figure's parts P0 (the head) to P10 lie on y = 0 from x -1.5 to 1.5, 0.3 apart; P1 sits at (-1.2,
    // 0.5).
    spawnFigure(world, {0.0f, 0.0f});
    engine::Object& item = world.engine().scene().createObject("item");
    item.setPosition(c.item);
    auto& marker = world.engine().scene().addComponent<spricAndWeapons>(item);

    const std::optional<Aim> aim = aimAtNearestBodyPart(marker, c.offset);
    ASSERT_TRUE(aim.has_value());
    EXPECT_NEAR(aim->degrees, c.expectedAngle, 1e-3f);
    EXPECT_NEAR(aim->direction.length(), 1.0f, 1e-5f);
    EXPECT_NEAR(folded(item.rotation()), c.expectedRotation, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Targets, AimTest,
                         ::testing::Values(
                             // From the right, the last shin (P10 at 1.5, 0) is nearest: the item faces left.
                             AimCase{"WeaponFromTheRight", {5.0f, 0.0f}, 0.0f, 180.0f, 180.0f},
                             AimCase{"NeedleFromTheRight", {5.0f, 0.0f}, 90.0f, 270.0f, 180.0f},
                             // Straight above P1: pointing down.
                             AimCase{"NeedleFromAbove", {-1.2f, 3.0f}, 90.0f, 0.0f, -90.0f},
                             // Under the head P0 (-1.5, 0), P2 (-0.9, 0) is aimed at: heads never are.
                             AimCase{"SkipsTheHead",
                                     {-1.5f, -0.3f},
                                     0.0f,
                                     folded(std::atan2(0.3f, 0.6f) * 57.29578f),
                                     std::atan2(0.3f, 0.6f) * 57.29578f}),
                         [](const ::testing::TestParamInfo<AimCase>& info)
                         { return std::string(info.param.name); });

TEST(Aim, WithoutABodyPartTheRotationStays)
{
    TestWorld world = figureWorld();
    engine::Object& item = world.engine().scene().createObject("item");
    item.setRotation(33.0f);
    auto& marker = world.engine().scene().addComponent<spricAndWeapons>(item);
    EXPECT_FALSE(aimAtNearestBodyPart(marker, 90.0f).has_value());
    EXPECT_FLOAT_EQ(item.rotation(), 33.0f);
}
