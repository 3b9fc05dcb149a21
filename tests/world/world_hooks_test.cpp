// The world's hooks into the later subsystems: a world plays without them, and installed hooks are called
// at the moments the press and the advertising pace give them.
#include "tests/world/world_scene.h"

#include "engine/physics/physics.h"
#include "world/stick_press.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using namespace ragbox;
using namespace ragbox::testing;

namespace
{

std::string pointer(const char* verb, engine::Vec2 p)
{
    std::ostringstream s;
    s << "pointer " << verb << " " << p.x << " " << p.y << "\n";
    return s.str();
}

void raiseView(TestWorld& game, float y)
{
    engine::Object& view = *game.find("MainCamera");
    view.setPosition({view.position().x, y});
}

TEST(WorldHooks, AWorldWithoutHooksPlays)
{
    auto game = gameWithHooks(engine::Platform::Kind::Android, Hooks::None);
    ASSERT_EQ(findWorldHooks(controllerOf(*game)), nullptr);
    display& world = controllerOf(*game);
    game->run("frames 30");

    // A press grabs and a release lets go, with no device selection to run.
    engine::Object& crate = *game->find("crate1");
    game->run(pointer("down", crate.position()) + "frames 1");
    EXPECT_TRUE(crate.getComponent<stickPress>()->press);
    EXPECT_EQ(world.pressedInst.get(), &crate);
    game->run(pointer("up", crate.position()) + "frames 1");
    EXPECT_FALSE(crate.getComponent<stickPress>()->press);

    // Toolbar and inventory buttons, including those that offer an interstitial or touch the banner.
    world.adReady = true;
    game->run(
        "press zoomInButton\nframes 20\npress moveButton\nframes 1\npress moveButton\nframes 1\n"
        "press ropeButton\nframes 1\npress ropeButton\nframes 1\npress ropeButton\nframes 1\n"
        "press page2Button\nframes 1\npress inventoryButton\nframes 1\npress inventoryButton\nframes 1\n"
        "press page1Button\nframes 1\npress crateCell\nframes 1\npress thingsButton\nframes 1\n"
        "press xButton\nframes 1");
    EXPECT_TRUE(world.adReady); // no interstitial can be loaded without advertising
    EXPECT_NE(game->find("crate(Clone)"), nullptr);
    EXPECT_EQ(world.invPage, 1);
    EXPECT_FALSE(game->find("invList")->activeSelf());

    // The banner by height still keeps its own state.
    raiseView(*game, 3.0f);
    game->run("frames 2");
    EXPECT_TRUE(world.bannerHiden);
    raiseView(*game, -5.0f); // the zoom above made the view smaller
    game->run("frames 2");
    EXPECT_FALSE(world.bannerHiden);

    game->run("press deleteAllButton\nframes 1");
    EXPECT_TRUE(world.globalList.empty());
    EXPECT_EQ(game->find("crate(Clone)"), nullptr);
}

// What the world looked like when the device selection ran.
struct SelectionSeen
{
    std::string pressed;
    bool held = false;          // the press flag of the pressed object
    bool recorded = false;      // the controller's pressedInst is the pressed object
    bool buttonsHidden = false; // the device buttons were already hidden
    bool grabbed = false;       // the pointer anchor already holds the pressed body
    bool ropeStepRan = false;   // the tie step had already chosen the pressed object
};

TEST(WorldHooks, DeviceSelectionRunsOnEachPressAfterTheGrabAndBeforeTheRopeStep)
{
    auto game = gameWithHooks();
    std::vector<SelectionSeen> seen;
    WorldHooks hooks;
    hooks.selectDevice = [&seen, &game](display& world, engine::Object& pressed)
    {
        const auto* hinge = game->get<engine::HingeJoint>("MouseHinge");
        seen.push_back({pressed.name, pressed.getComponent<stickPress>()->press,
                        world.pressedInst.get() == &pressed, !game->find("tenkButton")->activeSelf(),
                        hinge->connectedBody.get() == pressed.getComponent<engine::RigidBody>(),
                        world.preesedInstRope1.get() == &pressed});
    };
    game->engine().services().install(std::move(hooks));
    display& world = controllerOf(*game);
    game->run("frames 30");

    world.ropeMode = 1;
    game->find("tenkButton")->setActive(true);
    engine::Object& crate = *game->find("crate1");
    game->run(pointer("down", crate.position()) + "frames 1\n" + pointer("up", crate.position()) +
              "frames 1");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].pressed, "crate1");
    EXPECT_TRUE(seen[0].held);
    EXPECT_TRUE(seen[0].recorded);
    EXPECT_TRUE(seen[0].buttonsHidden);
    EXPECT_TRUE(seen[0].grabbed);
    EXPECT_FALSE(seen[0].ropeStepRan);
    EXPECT_EQ(world.preesedInstRope1.get(), &crate); // and then the rope step ran

    // A press on empty sky selects nothing; a press while the things list is shown is ignored entirely.
    game->run("pointer down 0 12\nframes 1\npointer up 0 12\nframes 1");
    game->run("press thingsButton\nframes 1\n" + pointer("down", crate.position()) + "frames 1\n" +
              pointer("up", crate.position()) + "frames 1");
    EXPECT_EQ(seen.size(), 1u);
}

TEST(WorldHooks, TheGameAndItsTestsInstallTheSameHooks)
{
    TestWorld game = TestWorldBuilder().gameScene().build();
    EXPECT_NE(findWorldHooks(controllerOf(game)), nullptr);
}

} // namespace
