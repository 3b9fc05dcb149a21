// The cannon and the washing machine in the real game, played through the pointer: a figure dragged into
// one is swallowed and a limp copy comes out later (fired to the left with smoke, a bang and a flash, or
// tossed up); a figure thrown in, the machine dragged onto a figure, a second figure while loaded and a
// figure that names no template of its own are all left alone.
#include "engine/platform/audio.h"
#include "hazards/top.h"
#include "hazards/wash.h"
#include "tests/support/figure_play.h"
#include "tests/support/floor_world.h"
#include "world/stick_press.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

using namespace ragbox;
using ragbox::testing::carry;
using ragbox::testing::deathCriesIn;
using ragbox::testing::playedIn;
using ragbox::testing::torsoOf;
using ragbox::testing::WeaponWorld;

namespace
{

// World height of the ground that both machines stand on. Adding each machine's own offset gives a
// centre of -5.03 for the cannon (0.72) and -4.90 for the washing machine (0.85).
constexpr float kFloorTop = -5.75f;

// A figure is dragged into a machine by its torso, in small moves of one frame each.
constexpr int kDragSteps = 40;

// Puts a figure back at a point, still: the player fetching a thrown copy from wherever it landed.
void bringBack(stick& figure, engine::Vec2 to)
{
    // Read once before the loop: the torso is itself one of the parts moved below, and reading it
    // again after its move would spoil the offsets. With the torso at (3, 1) and the target (0,
    // -4.5), a part at (3, 2) goes to (0, -3.5).
    const engine::Vec2 torso = figure.object().child(1)->position();
    for (engine::Object* part : figure.object().children())
    {
        if (auto* body = part->getComponent<engine::RigidBody>())
        {
            body->setPosition(to + (body->position() - torso));
            // Without this the parts would keep the speed of the throw and drift off before the
            // next drag. Their rotation stays as it was.
            body->setVelocity({0.0f, 0.0f});
        }
    }
}

struct Machine
{
    // Used both to spawn the machine and as the suffix of the test's name, so it must hold only
    // characters that googletest accepts there.
    const char* templateName;
    float y; // where it stands on the floor
};

constexpr Machine kCannon{"cannon1", kFloorTop + 0.72f};
constexpr Machine kWasher{"wash1", kFloorTop + 0.85f};

// Lets the shared tests ask either machine the same question. An object without a top component is
// taken to carry a wash, and that pointer is not checked.
bool loaded(engine::Object& machine)
{
    if (const auto* cannon = machine.getComponent<top>())
    {
        return cannon->topGo;
    }
    return machine.getComponent<wash>()->washGo;
}

// Holds no state: each test builds its own WeaponWorld, so nothing carries over between the
// cannon's run and the washing machine's.
class SwallowingMachines : public ::testing::TestWithParam<Machine>
{
};

} // namespace

TEST(Cannon, DraggedFigureIsSwallowedThenFiredOutLimpToTheLeftWithSmokeABangAndAFlash)
{
    WeaponWorld world;
    engine::Object& cannon = world.spawn("cannon1", 4.0f, kCannon.y);
    stick& figure = world.standingFigure(-2.0f);
    auto* gun = cannon.getComponent<top>();
    carry(world.game, torsoOf(figure), {{4.0f, cannon.position().y}}, kDragSteps);
    world.game.run("frames 1");

    EXPECT_TRUE(gun->topGo);
    EXPECT_EQ(world.count("Stick(Clone)"), 0) << "the dragged figure is gone";
    EXPECT_EQ(world.controller().pressedInst.get(), nullptr) << "the hold ends";
    EXPECT_EQ(gun->stickCopy, world.game.assets().find<engine::Template>("Stick"));

    // Smoke while loaded: two puffs each time more than 0.4 s have gone by.
    world.game.run("seconds 1");
    EXPECT_GE(world.count("dim(Clone)"), 4);
    EXPECT_EQ(world.count("Stick(Clone)"), 0);
    world.game.dump();

    int frames = 0;
    while (gun->topGo && frames < 120)
    {
        world.game.run("frames 1");
        ++frames;
    }
    ASSERT_EQ(world.count("Stick(Clone)"), 1);
    auto* copy = world.game.get<stick>("Stick(Clone)");
    EXPECT_FALSE(copy->stay) << "it comes out limp";
    EXPECT_TRUE(copy->joint) << "and whole";
    EXPECT_EQ(copy->myCopy, gun->stickCopy);
    engine::Object* flash = world.game.find("explosion(Clone)");
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(flash->localScale(), (engine::Vec2{2.0f, 2.0f}));
    EXPECT_LT(flash->position().x, cannon.position().x - 1.0f) << "at the muzzle";
    // The shot's push throws a copy of 140 kg out at about 14 units a second: 0.2 s later it is clear.
    world.game.run("frames 12");
    EXPECT_LT(copy->object().child(1)->position().x, cannon.position().x - 2.0f) << "fired to the left";
    const nlohmann::json dump = world.game.dump();
    EXPECT_EQ(playedIn(dump, "cannonShot"), 1);
    EXPECT_EQ(deathCriesIn(dump), 1);
    bool listed = false;
    for (const auto& entry : world.controller().globalList)
    {
        listed = listed || entry.get() == &copy->object();
    }
    EXPECT_TRUE(listed) << "delete-all must reach the copy";
}

TEST(WashingMachine, DraggedFigureIsSwallowedThenTossedUpLimpAfterItsRun)
{
    WeaponWorld world;
    engine::Object& washer = world.spawn("wash1", 4.0f, kWasher.y);
    stick& figure = world.standingFigure(-2.0f);
    auto* machine = washer.getComponent<wash>();
    carry(world.game, torsoOf(figure), {{4.0f, washer.position().y}}, kDragSteps);
    world.game.run("frames 1");
    ASSERT_TRUE(machine->washGo);
    EXPECT_EQ(world.count("Stick(Clone)"), 0);
    world.game.dump();

    world.game.run("seconds 1.3");
    EXPECT_EQ(world.count("Stick(Clone)"), 0) << "still running";
    world.game.run("seconds 0.3");
    EXPECT_FALSE(machine->washGo);
    ASSERT_EQ(world.count("Stick(Clone)"), 1);
    auto* copy = world.game.get<stick>("Stick(Clone)");
    EXPECT_FALSE(copy->stay);
    EXPECT_GT(copy->object().child(0)->position().y, washer.position().y + 1.0f) << "tossed up";
    const nlohmann::json dump = world.game.dump();
    EXPECT_EQ(playedIn(dump, "washSpin"), 1);
    EXPECT_EQ(deathCriesIn(dump), 1);
    EXPECT_EQ(world.count("explosion(Clone)"), 0);
    world.game.run("seconds 1");
    EXPECT_NEAR(washer.rotation(), 0.0f, 10.0f) << "the throw does not knock the machine over";
}

TEST_P(SwallowingMachines, TheCopyCanBeSwallowedAgainAndDeleteAllRemovesIt)
{
    const Machine m = GetParam();
    WeaponWorld world;
    engine::Object& machine = world.spawn(m.templateName, 6.0f, m.y);
    stick& figure = world.standingFigure(-2.0f);
    figure.changeZombie1(); // the skin is not carried over: the copy is fresh
    carry(world.game, torsoOf(figure), {{6.0f, machine.position().y}}, kDragSteps);
    world.game.run("pointer up 6 0\nseconds 2.5");
    auto* copy = world.game.get<stick>("Stick(Clone)");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->stickSkin, 0);
    bringBack(*copy, {0.0f, -4.5f});
    world.game.run("seconds 0.5");

    carry(world.game, torsoOf(*copy), {machine.position()}, kDragSteps);
    world.game.run("frames 1");
    EXPECT_TRUE(loaded(machine)) << "its myCopy is set, so it is swallowed again";
    world.game.run("pointer up 6 0\nseconds 2.5\nseconds 1");
    ASSERT_EQ(world.count("Stick(Clone)"), 1);

    world.game.run("press deleteAllButton\nframes 2");
    EXPECT_EQ(world.count("Stick(Clone)"), 0);
}

TEST_P(SwallowingMachines, AFigureThrownInIsLeftAlone)
{
    const Machine m = GetParam();
    WeaponWorld world;
    engine::Object& machine = world.spawn(m.templateName, 0.0f, m.y);
    // The figure drops onto the machine from above without the pointer ever pressing it. Not being
    // held is what sets this case apart from the drags.
    world.game.run("spawn Stick 0 -1\nseconds 2");
    EXPECT_FALSE(loaded(machine));
    EXPECT_EQ(world.count("Stick(Clone)"), 1);
}

TEST_P(SwallowingMachines, DraggingTheMachineOntoAFigureDoesNothing)
{
    const Machine m = GetParam();
    WeaponWorld world;
    // Inside the right wall (x 5.5) and left of the inventory panel; dragged over the figure.
    engine::Object& machine = world.spawn(m.templateName, 1.0f, m.y);
    world.standingFigure(-4.5f);
    world.game.run("seconds 0.5");
    const engine::Vec2 from = machine.position();
    std::ostringstream s;
    s << "pointer down " << from.x << " " << from.y << "\nframes 1\n";
    for (int i = 1; i <= 40; ++i)
    {
        s << "pointer move " << from.x - 7.0f * static_cast<float>(i) / 40.0f << " " << from.y
          << "\nframes 1\n";
    }
    world.game.run(s.str());
    EXPECT_TRUE(machine.getComponent<stickPress>()->press);
    EXPECT_FALSE(loaded(machine));
    EXPECT_EQ(world.count("Stick(Clone)"), 1);
}

TEST_P(SwallowingMachines, ALoadedMachineIgnoresASecondFigure)
{
    const Machine m = GetParam();
    WeaponWorld world;
    engine::Object& machine = world.spawn(m.templateName, 6.0f, m.y);
    stick& first = world.standingFigure(-2.0f);
    carry(world.game, torsoOf(first), {{6.0f, machine.position().y}}, kDragSteps);
    world.game.run("pointer up 6 0\nframes 1\nspawn Stick2 -2 -1.5\nseconds 0.5");
    ASSERT_TRUE(loaded(machine));
    stick& second = *world.game.get<stick>("Stick2(Clone)");
    carry(world.game, torsoOf(second), {{6.0f, machine.position().y}}, kDragSteps);
    world.game.run("frames 1");
    EXPECT_EQ(world.count("Stick2(Clone)"), 1) << "not swallowed";
    EXPECT_NE(world.controller().pressedInst.get(), nullptr) << "still held";
}

TEST_P(SwallowingMachines, AFigureThatNamesNoTemplateIsNotSwallowed)
{
    const Machine m = GetParam();
    WeaponWorld world;
    engine::Object& machine = world.spawn(m.templateName, 6.0f, m.y);
    stick& figure = world.standingFigure(-2.0f);
    figure.myCopy = nullptr; // no copy could be made: swallowing it would lose it for good
    carry(world.game, torsoOf(figure), {{6.0f, machine.position().y}}, kDragSteps);
    world.game.run("frames 1");
    EXPECT_FALSE(loaded(machine));
    EXPECT_EQ(world.count("Stick(Clone)"), 1);
    EXPECT_NE(world.controller().pressedInst.get(), nullptr) << "still held";
}

INSTANTIATE_TEST_SUITE_P(Machines, SwallowingMachines, ::testing::Values(kCannon, kWasher),
                         [](const auto& info) { return std::string(info.param.templateName); });
