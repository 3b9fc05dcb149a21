// The toolbar: the pan switch, delete all and the offer of an interstitial.
#include "tests/world/world_scene.h"

#include "engine/physics/physics.h"
#include "engine/ui/ui.h"
#include "world/stick_press.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ragbox;
using namespace ragbox::testing;
using nlohmann::json;

namespace
{

TEST(Toolbar, MoveButtonSwitchesPanningAndItsPicture)
{
    auto game = gameWithHooks();
    const display& world = controllerOf(*game);
    const auto& button = *game->get<cameraButton>("moveButton");
    const auto& image = *game->get<engine::Image>("moveButton");
    ASSERT_EQ(button.moveSprites.size(), 2u);
    EXPECT_EQ(image.sprite, button.moveSprites[0]);

    game->run("press moveButton\nframes 1");
    EXPECT_TRUE(world.move);
    EXPECT_EQ(image.sprite, button.moveSprites[1]);
    EXPECT_EQ(button.camera.get(), game->engine().mainCamera());

    game->run("press moveButton\nframes 1");
    EXPECT_FALSE(world.move);
    EXPECT_EQ(image.sprite, button.moveSprites[0]);
}

TEST(Toolbar, DeleteAllRemovesWhatIsRegisteredAndNothingElse)
{
    auto game = gameWithHooks();
    game->run("frames 5\nspawn crate 0 0\nspawn Stick2 3 0\nspawn crate -3 0\nframes 30");
    display& world = controllerOf(*game);
    ASSERT_EQ(world.globalList.size(), 4u); // the scene's figure and three spawns

    // The player holds a spawned crate, with tie mode on and the panel collapsed.
    engine::Object& held = *game->find("crate(Clone)");
    game->run("pointer down " + std::to_string(held.position().x) + " " + std::to_string(held.position().y) +
              "\nframes 1\npress ropeButton\npress inventoryButton\nframes 1");
    ASSERT_EQ(world.pressedInst.get(), &held);
    game->find("tenkButton")->setActive(true);

    // One registered object is already gone: it is skipped.
    game->engine().scene().destroy(*game->engine().scene().find("crate(Clone)", 0));
    game->run("frames 1\npress deleteAllButton\nframes 1");

    EXPECT_TRUE(world.globalList.empty());
    EXPECT_EQ(game->find("Stick"), nullptr);
    EXPECT_EQ(game->find("Stick2(Clone)"), nullptr);
    EXPECT_EQ(game->find("crate(Clone)"), nullptr);
    EXPECT_NE(game->find("crate1"), nullptr); // placed in the scene, never registered
    EXPECT_FALSE(game->find("tenkButton")->activeSelf());
    EXPECT_EQ(world.ropeMode, 1);
    EXPECT_FALSE(world.inventoryIsEnabled);

    // The hold ended with its object; the release finds nothing to let go of.
    EXPECT_EQ(world.pressedInst.get(), nullptr);
    game->run("pointer up 0 0\nframes 1");
    EXPECT_EQ(world.pressedInst.get(), nullptr);
}

TEST(Toolbar, DeleteAllWithNothingRegisteredOnlyHidesTheDeviceButtons)
{
    auto game = gameWithHooks();
    game->run("frames 1\npress deleteAllButton\nframes 1");
    game->find("autoButton")->setActive(true);
    game->run("press deleteAllButton\nframes 1");
    EXPECT_FALSE(game->find("autoButton")->activeSelf());
    EXPECT_NE(game->find("crate1"), nullptr);
    EXPECT_TRUE(recordingOf(*game).calls.empty()); // delete all never offers an interstitial
}

struct OfferCase
{
    const char* name;
    engine::Platform::Kind platform;
    bool ready;
    bool loaded;
    bool shown;
    int queries; // how often the loaded state of the interstitial is asked
};

TEST(Toolbar, InterstitialIsOfferedOnlyWhenReadyLoadedAndNotOnTheDesktop)
{
    const OfferCase cases[] = {
        {"ready and loaded on a phone", engine::Platform::Kind::Android, true, true, true, 1},
        {"on iPhone as well", engine::Platform::Kind::Ios, true, true, true, 1},
        {"the desktop never shows one", engine::Platform::Kind::Desktop, true, true, false, 0},
        {"not ready yet", engine::Platform::Kind::Android, false, true, false, 0},
        {"ready but nothing loaded", engine::Platform::Kind::Android, true, false, false, 1},
    };
    for (const OfferCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto game = gameWithHooks(c.platform);
        display& world = controllerOf(*game);
        RecordingHooks& ads = recordingOf(*game);
        world.adReady = c.ready;
        ads.loaded = c.loaded;
        game->run("call thingsButton cameraButton callShowInit");
        EXPECT_EQ(ads.interstitialQueries, c.queries);
        if (c.shown)
        {
            EXPECT_EQ(ads.calls, (std::vector<std::string>{"showInit", "loadNewAd"}));
            EXPECT_FALSE(world.adReady);
        }
        else
        {
            EXPECT_TRUE(ads.calls.empty());
            EXPECT_EQ(world.adReady, c.ready);
        }
    }
}

TEST(Toolbar, InterstitialThatHasNotLoadedIsNotShown)
{
    // The game's own hooks and networks, before the first frame: nothing has been asked for yet.
    TestWorld game = TestWorldBuilder().gameScene().platform(engine::Platform::Kind::Android).build();
    display& world = controllerOf(game);
    world.adReady = true;
    game.run("call thingsButton cameraButton callShowInit");
    EXPECT_TRUE(world.adReady);
}

TEST(Toolbar, ZoomMovePanAndRopeButtonsNeverOfferAnInterstitial)
{
    auto game = gameWithHooks();
    display& world = controllerOf(*game);
    recordingOf(*game).loaded = true;
    world.adReady = true;
    game->run("press zoomInButton\nframes 1\npress zoomOutButton\nframes 1\npress moveButton\nframes 1\n"
              "press ropeButton\nframes 1");
    EXPECT_TRUE(world.adReady);
    for (const std::string& call : recordingOf(*game).calls)
    {
        EXPECT_TRUE(call == "HideBanner" || call == "ShowBanner") << call; // the zoom moves the view's edge
    }
}

} // namespace
