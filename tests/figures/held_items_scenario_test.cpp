// Syringes, wearables and food in the real game, played through the pointer: each is picked up where it lies
// and carried into a standing figure, as a player does with a finger.
#include "engine/physics/physics.h"
#include "figures/spric.h"
#include "tests/support/figure_play.h"
#include "tests/support/floor_world.h"
#include "world/stick_press.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

using namespace ragbox;
using ragbox::testing::carry;
using ragbox::testing::playedIn;
using ragbox::testing::WeaponWorld;

namespace
{

// A syringe's picture shows its needle along its local -y axis: 90 degrees short of its rotation.
constexpr float kNeedleOffsetDegrees = 90.0f;

// 180 divided by pi. It turns the radians of std::atan2 into degrees, the unit in which the
// needle's direction is compared.
constexpr float kDegreesPerRadian = 57.29578f;

// Where items are dropped: to the right of the figure, so that they land on the floor clear of it.
constexpr float kItemX = 0.5f;
// Spawn height, not resting height: items still have to fall, so each test runs about a second
// before it reads where they lie.
constexpr float kItemY = -5.0f;

// Drops an item on the floor beside the figure, lets it land, and carries it into the figure's chest.
engine::Object* carryIntoChest(WeaponWorld& world, stick& figure, const std::string& tmpl)
{
    engine::Object& item = world.spawn(tmpl, kItemX, kItemY);
    // Taken before the carry because the figure may use the item up. The reference goes empty when
    // its object is destroyed, so the function returns null for a used item instead of a dangling
    // pointer.
    engine::Ref<engine::Object> kept(&item);
    world.game.run("seconds 1");
    // Read only after the second of settling, so the path aims at where the torso is now. That
    // also makes the helper work on a figure that has fallen over.
    const engine::Vec2 chest = figure.object().child(1)->position();
    // Three legs: straight up at the item's own x to chest height, sideways to 0.3 short of the
    // chest, then into it. For a figure at x = -1.5 the x values are about 0.5, -1.2 and -1.5.
    carry(world.game, item, {{kItemX, chest.y}, {chest.x + 0.3f, chest.y}, {chest.x, chest.y}});
    // Leaves time for the touch to take effect before the reference is read. The pointer is still
    // down on return, so callers can check what the hand holds and must call letGo themselves.
    world.game.run("frames 2");
    return kept.get();
}

void letGo(WeaponWorld& world)
{
    // The extra frame lets the release be processed before a following carry presses the pointer
    // again.
    world.game.run("pointer up 0 0\nframes 1");
}

// An accessory of the figure: the root's child, then that child's child.
engine::Object& accessory(stick& figure, std::size_t part, std::size_t child)
{
    // Both indices must exist, as the looked-up children are dereferenced unchecked.
    return *figure.object().child(part)->child(child);
}

// An item without a stickPress counts as not held.
bool held(const engine::Object& item)
{
    const auto* grab = item.getComponent<stickPress>();
    return grab && grab->press;
}

// ---- Wearables ------------------------------------------------------------------------------------------

struct AccessoryAt
{
    std::size_t part;
    std::size_t child;
};

struct WearableCase
{
    const char* tmpl;
    // Pointer to the bool in stick that this item should set, so that one test body can check a
    // different flag for each row.
    bool stick::*flag;
    // Accessories that must be visible afterwards; any other entry of kAllAccessories must still
    // be hidden.
    std::vector<AccessoryAt> shown;
};

// Every accessory a figure holds hidden: both hats, the eye, the shell, the two boots.
const std::vector<AccessoryAt> kAllAccessories{{0, 1}, {0, 2}, {0, 3}, {1, 0}, {8, 0}, {10, 0}};

class WearableScenario : public ::testing::TestWithParam<WearableCase>
{
};

} // namespace

TEST_P(WearableScenario, CarriedIntoAFigureItShowsItsAccessoryAndIsUsedUp)
{
    const WearableCase& c = GetParam();
    WeaponWorld world;
    stick& figure = world.standingFigure(-1.5f);
    engine::Object* item = carryIntoChest(world, figure, c.tmpl);

    EXPECT_EQ(item, nullptr) << "the item is still there";
    EXPECT_TRUE(figure.*c.flag);
    EXPECT_EQ(world.controller().pressedInst.get(), nullptr) << "the hand still holds something";
    // Goes through all the accessories, not just the expected ones, so showing a wrong extra one
    // fails too. For boots, 8/0 and 10/0 must be active and the other four inactive.
    for (const AccessoryAt a : kAllAccessories)
    {
        bool expected = false;
        for (const AccessoryAt s : c.shown)
        {
            expected = expected || (s.part == a.part && s.child == a.child);
        }
        EXPECT_EQ(accessory(figure, a.part, a.child).activeSelf(), expected)
            << "accessory " << a.part << "/" << a.child;
    }
    EXPECT_TRUE(figure.stay) << "putting something on hurts nobody";
    EXPECT_EQ(figure.health, 10);
    letGo(world);
}

// Both hats share the flag sesir but show different children of the head, 1 and 2. The template
// name becomes the case name, so it must be unique among the rows.
INSTANTIATE_TEST_SUITE_P(Rows, WearableScenario,
                         ::testing::Values(WearableCase{"hat1", &stick::sesir, {{0, 1}}},
                                           WearableCase{"hat2", &stick::sesir, {{0, 2}}},
                                           WearableCase{"eye", &stick::eye, {{0, 3}}},
                                           WearableCase{"boots", &stick::boots, {{8, 0}, {10, 0}}},
                                           WearableCase{"kornjacaOklop", &stick::oklop, {{1, 0}}}),
                         [](const ::testing::TestParamInfo<WearableCase>& info)
                         { return std::string(info.param.tmpl); });

TEST(WearableScenario, ASecondHatIsRefusedAndStaysInTheHand)
{
    WeaponWorld world;
    stick& figure = world.standingFigure(-1.5f);
    ASSERT_EQ(carryIntoChest(world, figure, "hat1"), nullptr);
    letGo(world);

    // hat2 has its own accessory but shares the flag already set by hat1, so it is refused
    // although its accessory is still hidden.
    engine::Object* second = carryIntoChest(world, figure, "hat2");
    ASSERT_NE(second, nullptr) << "the second hat was used up";
    EXPECT_TRUE(held(*second));
    EXPECT_EQ(world.controller().pressedInst.get(), second);
    EXPECT_TRUE(accessory(figure, 0, 1).activeSelf()) << "the first hat stays";
    EXPECT_FALSE(accessory(figure, 0, 2).activeSelf());
    letGo(world);
}

// Boots and shell have separate flags, so wearing one does not block the other; only a repeat of
// the same kind is turned away.
TEST(WearableScenario, AShellGoesOverBootsButASecondPairOfBootsIsRefused)
{
    WeaponWorld world;
    stick& figure = world.standingFigure(-1.5f);
    ASSERT_EQ(carryIntoChest(world, figure, "boots"), nullptr);
    letGo(world);
    ASSERT_EQ(carryIntoChest(world, figure, "kornjacaOklop"), nullptr) << "the shell was refused";
    letGo(world);
    EXPECT_TRUE(figure.oklop);
    EXPECT_TRUE(accessory(figure, 1, 0).activeSelf());

    engine::Object* second = carryIntoChest(world, figure, "boots");
    ASSERT_NE(second, nullptr) << "the second pair was used up";
    EXPECT_TRUE(held(*second));
    EXPECT_TRUE(accessory(figure, 8, 0).activeSelf());
    EXPECT_TRUE(accessory(figure, 10, 0).activeSelf());
    letGo(world);
}

TEST(WearableScenario, TheDeadCanBeDressedButALooseHatRollingIntoAFigureDoesNothing)
{
    WeaponWorld world;
    stick& figure = world.standingFigure(-1.5f);

    // Dropped onto the head from above: it touches the figure but nobody holds it.
    const engine::Vec2 head = figure.object().child(0)->position();
    engine::Object& loose = world.spawn("hat1", head.x, head.y + 1.2f);
    engine::Ref<engine::Object> kept(&loose);
    world.game.run("seconds 1.5");
    ASSERT_TRUE(kept) << "a loose hat was used up";
    EXPECT_FALSE(figure.sesir);
    EXPECT_FALSE(accessory(figure, 0, 1).activeSelf());
    // Clears the loose hat away, so that the second half tests hat2 alone on a figure that wears
    // nothing yet.
    world.game.scene().destroy(loose);

    // Makes the figure drop as a ragdoll. The wait that follows lets it come down before the hat
    // is carried to its torso.
    figure.stayOff();
    world.game.run("seconds 1.5");
    EXPECT_EQ(carryIntoChest(world, figure, "hat2"), nullptr);
    EXPECT_TRUE(figure.sesir);
    EXPECT_TRUE(accessory(figure, 0, 2).activeSelf());
    letGo(world);
}

// ---- Food -----------------------------------------------------------------------------------------------

namespace
{

struct FoodCase
{
    const char* tmpl;
    int before;
    int after;
};

class FoodScenario : public ::testing::TestWithParam<FoodCase>
{
};

} // namespace

TEST_P(FoodScenario, EatenByAStandingFigureItHealsUpToTen)
{
    const FoodCase& c = GetParam();
    WeaponWorld world;
    stick& figure = world.standingFigure(-1.5f);
    // Brings a fresh figure from 10 down to the row's starting health: 5 points off for a start of
    // 5, none for a start of 10.
    figure.minusHealth(10 - c.before);
    ASSERT_TRUE(figure.stay);
    world.game.dump(); // forget the sounds so far

    engine::Object* food = carryIntoChest(world, figure, c.tmpl);
    // Taken before letGo, so it holds the sounds made since the previous dump, which are those of
    // the carry and the meal.
    const nlohmann::json dump = world.game.dump();
    EXPECT_EQ(food, nullptr) << "the food was not eaten";
    EXPECT_EQ(figure.health, c.after);
    // Full health of 10 gives the bar its authored width of 1.75, hence 0.175 per point; a health
    // of 7 gives 1.225.
    EXPECT_FLOAT_EQ(figure.healthBar->localScale().x, static_cast<float>(c.after) * 0.175f);
    // The sound must come from the figure, as the food no longer exists, and exactly once even
    // though the food may touch several body parts.
    EXPECT_EQ(playedIn(dump, "eat", figure.object().id()), 1) << dump["sounds"].dump();
    EXPECT_EQ(world.controller().pressedInst.get(), nullptr);
    letGo(world);
}

// The last row shows that a figure at full health still eats the food and stays at 10. torta1
// appears twice, so the case name adds the starting health to keep names unique.
INSTANTIATE_TEST_SUITE_P(Foods, FoodScenario,
                         ::testing::Values(FoodCase{"jabuka1", 5, 7}, FoodCase{"burger1", 8, 10},
                                           FoodCase{"torta1", 1, 10}, FoodCase{"torta1", 10, 10}),
                         [](const ::testing::TestParamInfo<FoodCase>& info)
                         { return std::string(info.param.tmpl) + "At" + std::to_string(info.param.before); });

TEST(FoodScenario, TheDeadDoNotEatAndTheFoodStaysInTheHand)
{
    WeaponWorld world;
    stick& figure = world.standingFigure(-1.5f);
    // More than the 10 points it has, so the figure dies; the later check expects 0 and not -2.
    figure.minusHealth(12);
    ASSERT_FALSE(figure.stay);
    world.game.run("seconds 1.5");
    world.game.dump();

    engine::Object* food = carryIntoChest(world, figure, "burger1");
    const nlohmann::json dump = world.game.dump();
    ASSERT_NE(food, nullptr) << "a dead figure ate";
    EXPECT_TRUE(held(*food));
    EXPECT_EQ(figure.health, 0) << "dying sets the health to 0";
    EXPECT_EQ(playedIn(dump, "eat"), 0);
    letGo(world);
}

// ---- Syringes -------------------------------------------------------------------------------------------

namespace
{

struct SyringeCase
{
    // Builds both the template name and the sound name: 3 gives "spric3" and "spric3Inject". The
    // other fields are the figure's expected state after the injection.
    int number;
    bool stay;
    bool joint;
    int skin;
    bool deathing;
};

class SyringeScenario : public ::testing::TestWithParam<SyringeCase>
{
};

} // namespace

TEST_P(SyringeScenario, CarriedIntoAStandingFigureItInjectsAndStaysInTheHand)
{
    const SyringeCase& c = GetParam();
    const std::string tmpl = "spric" + std::to_string(c.number);
    WeaponWorld world;
    stick& figure = world.standingFigure(-1.5f);
    // Blood is compared with this earlier count, so effects already in the scene cannot satisfy
    // the check.
    const int bloodBefore = world.count("blood(Clone)");
    world.game.dump();

    engine::Object* syringe = carryIntoChest(world, figure, tmpl);
    const nlohmann::json dump = world.game.dump();
    ASSERT_NE(syringe, nullptr) << "a syringe is never used up";
    EXPECT_TRUE(held(*syringe));
    EXPECT_EQ(figure.stay, c.stay);
    EXPECT_EQ(figure.joint, c.joint);
    EXPECT_EQ(figure.stickSkin, c.skin);
    EXPECT_EQ(figure.deathing, c.deathing);
    EXPECT_GE(world.count("blood(Clone)"), bloodBefore + 1) << "no blood where the needle went in";
    EXPECT_GE(playedIn(dump, tmpl + "Inject", syringe->id()), 1) << dump["sounds"].dump();
    letGo(world);
}

// Number 1 ends the standing but keeps the joints, while 5 ends both. Numbers 2 to 4 only set
// stickSkin to 1 to 3, and 6 only sets deathing.
INSTANTIATE_TEST_SUITE_P(Numbers, SyringeScenario,
                         ::testing::Values(
                             // number  stay   joint  skin deathing
                             SyringeCase{1, false, true, 0, false}, SyringeCase{2, true, true, 1, false},
                             SyringeCase{3, true, true, 2, false}, SyringeCase{4, true, true, 3, false},
                             SyringeCase{5, false, false, 0, false}, SyringeCase{6, true, true, 0, true}),
                         [](const ::testing::TestParamInfo<SyringeCase>& info)
                         { return "spric" + std::to_string(info.param.number); });

TEST(SyringeScenario, HeldItTurnsItsNeedleToTheNearestBodyPart)
{
    WeaponWorld world;
    stick& figure = world.standingFigure(-1.5f);
    engine::Object& syringe = world.spawn("spric3", kItemX, kItemY);
    world.game.run("seconds 1");
    // Lifted up and to the right of the figure, clear of it.
    const engine::Vec2 chest = figure.object().child(1)->position();
    carry(world.game, syringe, {{chest.x + 2.0f, chest.y + 0.5f}});
    // Gives the held syringe some frames to turn before its angle is measured.
    world.game.run("frames 10");

    // Asks the controller for the target from the syringe's present position, so the test does not
    // assume which body part is closest.
    const engine::Object* nearest = world.controller().getNearestStick(syringe.position());
    ASSERT_NE(nearest, nullptr);
    const engine::Vec2 toTarget = nearest->position() - syringe.position();
    const float wanted = std::atan2(toTarget.y, toTarget.x) * kDegreesPerRadian;
    // The needle lies along the local -y axis: at rotation r it points at r - 90 degrees.
    const float needle = syringe.rotation() - kNeedleOffsetDegrees;
    // Wraps the difference into -180 to 180 degrees. A needle at -179 and a target at 179 differ
    // by -358, which becomes 2.
    const float off = std::remainder(needle - wanted, 360.0f);
    EXPECT_LT(std::abs(off), 5.0f) << "needle at " << needle << ", target at " << wanted;
    EXPECT_EQ(figure.health, 10);
    letGo(world);
}

TEST(SyringeScenario, DroppedOnAFigureOrPressedIntoACrateItStaysQuiet)
{
    WeaponWorld world;
    stick& figure = world.standingFigure(-1.5f);
    const engine::Vec2 head = figure.object().child(0)->position();
    world.spawn("spric1", head.x, head.y + 1.5f);
    // Emptied before the fall, so that a sound made at any moment of the drop would be counted.
    world.game.dump();
    world.game.run("seconds 1.5");
    nlohmann::json dump = world.game.dump();
    EXPECT_TRUE(figure.stay) << "a loose syringe killed the figure";
    EXPECT_EQ(playedIn(dump, "spric1Inject"), 0);

    engine::Object& crate = world.spawn("crate", 3.0f, kItemY);
    engine::Object& syringe = world.spawn("spric5", kItemX, kItemY);
    world.game.run("seconds 1");
    world.game.dump();
    // Rises at its own x to just above the crate's centre, then moves right into it, away from the
    // figure at x = -1.5.
    carry(world.game, syringe, {{kItemX, crate.position().y + 0.2f}, crate.position()});
    dump = world.game.dump();
    // Without this check the silence below would also pass if the syringe had been stopped on the
    // way.
    EXPECT_LT(engine::distance(syringe.position(), crate.position()), 1.0f) << "it never reached the crate";
    EXPECT_TRUE(held(syringe));
    EXPECT_EQ(playedIn(dump, "spric5Inject"), 0) << dump["sounds"].dump();
    // An injection from spric5 clears joint, so this shows that the figure was not affected from a
    // distance.
    EXPECT_TRUE(figure.joint);
    letGo(world);
}
