// The world controller: creation, figure registration, banner by height, zoom, pan, slow motion, the
// interstitial pace and its operations.
#include "tests/world/world_scene.h"

#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/render.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace ragbox;
using namespace ragbox::testing;
using nlohmann::json;

namespace
{

// Checks the world controller frame by frame in small worlds built from JSON, and at the end in
// the real game scene. A test builds its objects, sends a script of calls, field changes, touches
// and frames, then reads the controller's fields, the camera and the recorded advertising calls.
// Many expectations depend on the exact number of frames run, because the controller measures,
// compares and moves in a fixed order within a frame, so some effects show one frame late.
engine::Camera& cameraOf(TestWorld& game)
{
    return *game.engine().mainCamera();
}

// Moves only the height and keeps x. At the default size of 5 the view's lower edge lies 5 units
// below y.
void setCameraY(TestWorld& game, float y)
{
    engine::Object& view = cameraOf(game).object();
    view.setPosition({view.position().x, y});
}

TEST(WorldController, CreationMeasuresTheViewAndSetsTheWorldUp)
{
    auto game = smallWorld(json::array({worldCamera()}));
    display& world = controllerOf(*game);

    const auto sources = game->find("MainCamera")->getComponents<engine::SoundSource>();
    // Has to be an ASSERT, because the loop below indexes world.sources and would read past its
    // end if it were shorter.
    ASSERT_EQ(world.sources.size(), 3u);
    for (std::size_t i = 0; i < sources.size(); ++i)
    {
        EXPECT_EQ(world.sources[i].get(), sources[i]);
    }
    EXPECT_EQ(world.createWidthLine, -330);
    EXPECT_EQ(world.createHeightLine1, -96);
    EXPECT_EQ(world.createHeightLine2, -490);
    EXPECT_EQ(world.createHeightLine3, -490);
    EXPECT_EQ(world.globalGame, RAGBOX_STORE_ADDRESS);
    // The equality above would accept a badly formed constant, so this and the next check look at
    // the form of the address itself.
    EXPECT_EQ(world.globalGame.rfind("https://", 0), 0u);
    EXPECT_NE(world.globalGame.find("/store/apps/details?id="), std::string::npos);
    // Layers 9 and 10 pass through each other, while objects that are both on layer 9 still
    // collide.
    EXPECT_FALSE(game->engine().physics().layersCollide(9, 10));
    EXPECT_TRUE(game->engine().physics().layersCollide(9, 9));
    // The height is twice the orthographic size, 2 x 5 = 10, and the width follows from the 1280 x
    // 720 window: about 17.78.
    EXPECT_FLOAT_EQ(world.camHeight, 10.0f);
    EXPECT_FLOAT_EQ(world.camWidth, 10.0f * 1280.0f / 720.0f);
    EXPECT_EQ(world.invPage, 1);
    EXPECT_TRUE(world.inventoryIsEnabled);
}

json tagged(const std::string& name, const std::string& tag, bool active = true)
{
    return {{"name", name}, {"tag", tag}, {"active", active}};
}

TEST(WorldController, RegistersTheActiveFiguresOfTheGameSceneOnly)
{
    // Only a and d qualify: b is inactive and c has another tag. They must be listed in scene
    // order.
    const json objects = json::array({worldCamera(), tagged("a", "stick"), tagged("b", "stick", false),
                                      tagged("c", "telo1"), tagged("d", "stick")});
    auto game = smallWorld(objects);
    game->run("frames 1");
    const display& world = controllerOf(*game);
    ASSERT_EQ(world.globalList.size(), 2u);
    EXPECT_EQ(world.globalList[0].get(), game->find("a"));
    EXPECT_EQ(world.globalList[1].get(), game->find("d"));

    // The same objects under another scene name must register nothing, which shows that the
    // scene's name decides.
    auto other = smallWorld(objects, "OtherScene");
    other->run("frames 1");
    EXPECT_TRUE(controllerOf(*other).globalList.empty());
}

TEST(WorldController, BannerCallsHappenOnlyAtTheCrossings)
{
    auto game = smallWorld(json::array({worldCamera()}));
    const display& world = controllerOf(*game);
    const auto& calls = recordingOf(*game).calls;

    // The default view's lower edge sits at -7.53: the banner stays.
    game->run("frames 3");
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(world.bannerHiden);

    // The lower edge is now -2.52 - 5 = -7.52, just above the default -7.53, and that is enough to
    // hide the banner. Three frames there must give one call, not three.
    setCameraY(*game, -2.52f);
    game->run("frames 3");
    EXPECT_EQ(calls, (std::vector<std::string>{"HideBanner"}));
    EXPECT_TRUE(world.bannerHiden);

    // Back at the default height and then lower still: three frames below the crossing must add a
    // single ShowBanner.
    setCameraY(*game, -2.53f);
    game->run("frames 1");
    setCameraY(*game, -4.0f);
    game->run("frames 2");
    EXPECT_EQ(calls, (std::vector<std::string>{"HideBanner", "ShowBanner"}));
    EXPECT_FALSE(world.bannerHiden);
}

TEST(WorldController, BannerReadsTheViewHeightOfThePreviousFrame)
{
    auto game = smallWorld(json::array({worldCamera()}));
    game->run("frames 1");
    cameraOf(*game).orthographicSize = 4.0f; // lower edge -6.53 once measured
    game->run("frames 1");
    // This frame still compares with the old height of 10 and only then measures 2 x 4 = 8, so the
    // banner is hidden one frame later.
    EXPECT_TRUE(recordingOf(*game).calls.empty());
    EXPECT_FLOAT_EQ(controllerOf(*game).camHeight, 8.0f);
    game->run("frames 1");
    EXPECT_EQ(recordingOf(*game).calls, (std::vector<std::string>{"HideBanner"}));
}

TEST(WorldController, BannerWithoutAdvertisingStillFollowsTheView)
{
    auto game =
        smallWorld(json::array({worldCamera()}), "SampleScene", engine::Platform::Kind::Android, Hooks::None);
    // The lower edge rises to -5, far past the crossing. With no hooks there is nobody to call,
    // yet the flag must still change.
    setCameraY(*game, 0.0f);
    game->run("frames 2");
    EXPECT_TRUE(controllerOf(*game).bannerHiden);
}

json zoomButtons()
{
    return json::array({{{"name", "zoomInButton"}, {"components", {{{"type", "cameraButton"}}}}},
                        {{"name", "zoomOutButton"}, {"components", {{{"type", "cameraButton"}}}}}});
}

// The camera's zoomI and zoomO fields refer to the buttons by name, so both objects have to be in
// the same world. They are appended one by one because pushing the whole array would nest it as a
// single element.
json zoomWorld()
{
    json objects = json::array({worldCamera({{"zoomI", "zoomInButton"}, {"zoomO", "zoomOutButton"}})});
    for (const auto& b : zoomButtons())
    {
        objects.push_back(b);
    }
    return objects;
}

// One zoom press: the starting size, the direction, the size at which it ends and the number of
// frames that change the size.
struct ZoomCase
{
    const char* name;
    float start;
    bool in;
    float end;
    int steps;
};

TEST(WorldController, ZoomStepsTowardsTheTargetAndStopsAtTheLimits)
{
    // A press aims 1.3 away and moves 0.075 a frame, stopping once the target or limit is reached
    // or passed. From 5 the target is 3.7: 17 steps give 3.725, so an 18th goes to 3.65. From 3.5
    // the limit of 3 comes before the target of 2.2: six steps give 3.05 and the seventh 2.975.
    const ZoomCase cases[] = {
        {"in from 5 ends at or just below 3.7", 5.0f, true, 5.0f - 18 * 0.075f, 18},
        {"in from 3.5 stops once at 3 or less", 3.5f, true, 3.5f - 7 * 0.075f, 7},
        {"in from 3.05 passes the limit by one step", 3.05f, true, 3.05f - 0.075f, 1},
        {"out from 5 ends at or just above 6.3", 5.0f, false, 5.0f + 18 * 0.075f, 18},
        {"out from 9.99 passes the limit by one step", 9.99f, false, 9.99f + 0.075f, 1},
    };
    for (const ZoomCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto game = smallWorld(zoomWorld());
        cameraOf(*game).orthographicSize = c.start;
        game->run(c.in ? "call zoomInButton cameraButton onZoomInClick"
                       : "call zoomOutButton cameraButton onZoomOutClick");
        const display& world = controllerOf(*game);
        EXPECT_FLOAT_EQ(world.orthSize, c.start + (c.in ? -1.3f : 1.3f));
        int steps = 0;
        // The bound of 100 frames turns a zoom that never ends into a failed check instead of an
        // endless loop.
        for (int frame = 0; frame < 100 && (world.zoomIn || world.zoomOut); ++frame)
        {
            const float before = cameraOf(*game).orthographicSize;
            game->run("frames 1");
            // Counts only frames that change the size, since the frame that clears the flag need
            // not take a step.
            steps += cameraOf(*game).orthographicSize != before ? 1 : 0;
        }
        EXPECT_FALSE(world.zoomIn || world.zoomOut);
        EXPECT_EQ(steps, c.steps);
        EXPECT_NEAR(cameraOf(*game).orthographicSize, c.end, 1e-4f);
        EXPECT_EQ(game->get<cameraButton>(c.in ? "zoomInButton" : "zoomOutButton")->camera.get(),
                  &cameraOf(*game));
    }
}

TEST(WorldController, SecondZoomPressContinuesFromTheSizeReached)
{
    auto game = smallWorld(zoomWorld());
    game->run("call zoomOutButton cameraButton onZoomOutClick\nframes 5\ncall zoomOutButton cameraButton "
              "onZoomOutClick");
    // Five frames reach 5.375, so the new target is 6.675. Adding to the old target of 6.3 would
    // give 7.6 instead.
    EXPECT_NEAR(controllerOf(*game).orthSize, 5.0f + 5 * 0.075f + 1.3f, 1e-4f);
}

TEST(WorldController, ZoomInDuringZoomOutRunsFirstThenTheZoomOutEnds)
{
    auto game = smallWorld(zoomWorld());
    game->run("call zoomOutButton cameraButton onZoomOutClick\nframes 4\ncall zoomInButton cameraButton "
              "onZoomInClick");
    const display& world = controllerOf(*game);
    // Four steps out reach 5.3, and the press sets the target to 4. Both directions share
    // orthSize, so the zoom out that is still pending now aims at 4 as well.
    EXPECT_NEAR(world.orthSize, 5.3f - 1.3f, 1e-4f);
    game->run("frames 18");
    EXPECT_NEAR(cameraOf(*game).orthographicSize, 5.3f - 18 * 0.075f, 1e-4f); // just below 4
    // The size is 3.95, already past the target, but the flag is cleared only in the next frame.
    EXPECT_TRUE(world.zoomIn);
    game->run("frames 1"); // zoom in ends
    EXPECT_FALSE(world.zoomIn);
    EXPECT_TRUE(world.zoomOut);
    game->run("frames 3"); // one step up past the new target, then the zoom out ends
    EXPECT_FALSE(world.zoomOut);
    // The zoom out resumes from 3.95, and its first step to 4.025 passes the shared target of 4.
    EXPECT_NEAR(cameraOf(*game).orthographicSize, 5.3f - 17 * 0.075f, 1e-4f);
}

TEST(WorldController, ZoomingReadsNoTouches)
{
    auto game = smallWorld(zoomWorld());
    // Panning is switched on and the finger moves three units, so only the running zoom can keep
    // the camera still.
    game->run("set MainCamera display move true\ncall zoomInButton cameraButton onZoomInClick\n"
              "touch begin 0 0 0\nframes 1\ntouch move 0 3 0\nframes 2");
    EXPECT_FALSE(controllerOf(*game).pressedMove);
    EXPECT_FLOAT_EQ(cameraOf(*game).object().position().x, 0.0f);
}

engine::Vec2 cameraXY(TestWorld& game)
{
    return cameraOf(game).object().position();
}

TEST(WorldController, PanFollowsTheFingerFromTheSecondFrame)
{
    auto game = smallWorld(zoomWorld());
    game->run("set MainCamera display move true\ntouch begin 0 0 0\nframes 1");
    const display& world = controllerOf(*game);
    // The first frame with a touch only records the anchor in pressedPos; the camera must not move
    // yet.
    EXPECT_TRUE(world.pressedMove);
    EXPECT_NEAR(world.pressedPos.x, 0.0f, 1e-4f);
    EXPECT_NEAR(world.pressedPos.y, 0.0f, 1e-4f);
    EXPECT_NEAR(cameraXY(*game).x, 0.0f, 1e-5f);
    EXPECT_NEAR(cameraXY(*game).y, -2.53f, 1e-5f);

    // Dragging two units right and one up moves the view the other way.
    game->run("touch move 0 2 1\nframes 1");
    // The finger went by (2, 1), so the camera goes by (-2, -1): x from 0 to -2 and y from -2.53
    // to -3.53. The depth must stay at -10.
    EXPECT_NEAR(cameraXY(*game).x, -2.0f, 1e-3f);
    EXPECT_NEAR(cameraXY(*game).y, -3.53f, 1e-3f);
    EXPECT_FLOAT_EQ(cameraOf(*game).object().z, -10.0f);

    // A still finger keeps the view where it is.
    game->run("frames 3");
    // Applying the same drag again in each frame would carry the view further left, so x has to
    // stay at -2.
    EXPECT_NEAR(cameraXY(*game).x, -2.0f, 1e-3f);

    game->run("touch end 0 0 0\nframes 1");
    EXPECT_FALSE(world.pressedMove);
}

TEST(WorldController, PanStopsAtTheEdgesOfItsRectangle)
{
    auto game = smallWorld(zoomWorld());
    game->run("set MainCamera display move true\ntouch begin 0 640 360 px\nframes 1\n"
              "touch move 0 -100000 -100000 px\nframes 1");
    // Window y counts from the top, so the finger goes left and up and the view right and down,
    // until it stops at the corner (25, -5.72). The opposite drag must end at (-25, 17.72).
    EXPECT_FLOAT_EQ(cameraXY(*game).x, 25.0f);
    EXPECT_FLOAT_EQ(cameraXY(*game).y, -5.72f);
    game->run("touch move 0 100000 100000 px\nframes 1");
    EXPECT_FLOAT_EQ(cameraXY(*game).x, -25.0f);
    EXPECT_FLOAT_EQ(cameraXY(*game).y, 17.72f);
}

TEST(WorldController, PanTouchFarOffTheScreenKeepsTheCameraInItsRectangle)
{
    // Screen points that overflow to infinity once made the drag NaN (inf - inf), and NaN passes any clamp.
    struct Case
    {
        const char* begin;
        const char* move;
    };
    // The first three cases give world points that become too large when converted to pixels. The
    // last is in pixels: each value fits a float, whose limit is about 3.4e38, but their
    // difference of 6e38 does not.
    const Case cases[] = {
        {"1e37 1e37", "0 0"},
        {"0 0", "-1e37 -1e37"},
        {"1e37 -1e37", "-1e37 1e37"},
        {"3e38 3e38 px", "-3e38 -3e38 px"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.begin) + " then " + c.move);
        auto game = smallWorld(zoomWorld());
        game->run(std::string("set MainCamera display move true\ntouch begin 0 ") + c.begin +
                  "\nframes 1\ntouch move 0 " + c.move + "\nframes 2");
        const engine::Vec2 at = cameraXY(*game);
        // Comparisons with NaN are false, so these four checks also fail when the position is NaN.
        EXPECT_GE(at.x, -25.0f);
        EXPECT_LE(at.x, 25.0f);
        EXPECT_GE(at.y, -5.72f);
        EXPECT_LE(at.y, 17.72f);
        // The drag goes on working afterwards.
        game->run("touch end 0 0 0\nframes 1\ntouch begin 1 0 0\nframes 1\ntouch move 1 1 0\nframes 1");
        // A new finger moves one unit right, so the view goes one unit left of where it was. The
        // clamp covers a camera already at the edge: from -25 it stays at -25.
        EXPECT_NEAR(cameraXY(*game).x, std::clamp(at.x - 1.0f, -25.0f, 25.0f), 1e-3f);
    }
}

TEST(WorldController, TouchOnAZoomButtonStartsNoPanButADragMayCrossOne)
{
    auto game = smallWorld(zoomWorld());
    // The over flag is set by hand, so the touch can be anywhere; what counts is its value in the
    // frame in which the touch begins.
    game->run("set MainCamera display move true\nset zoomOutButton cameraButton over true\n"
              "touch begin 0 0 0\nframes 1\ntouch move 0 3 0\nframes 1");
    EXPECT_FALSE(controllerOf(*game).pressedMove);
    EXPECT_NEAR(cameraXY(*game).x, 0.0f, 1e-5f);

    game->run(
        "touch end 0 3 0\nframes 1\nset zoomOutButton cameraButton over false\n"
        "touch begin 1 0 0\nframes 1\nset zoomOutButton cameraButton over true\ntouch move 1 1 0\nframes 1");
    // This touch began with the flag off, so turning it on during the drag must not stop the pan.
    EXPECT_NEAR(cameraXY(*game).x, -1.0f, 1e-3f);
}

TEST(WorldController, CancelledTouchDoesNotEndTheDrag)
{
    // 72 window pixels are one world unit at size 5 in a 720-pixel-high view.
    auto game = smallWorld(zoomWorld());
    game->run(
        "set MainCamera display move true\ntouch begin 0 640 360 px\nframes 1\ntouch move 0 712 360 px\n"
        "frames 1\ntouch cancel 0 712 360 px\nframes 1");
    // A cancelled touch, unlike an ended one, leaves pressedMove set and the view where the drag
    // took it.
    EXPECT_TRUE(controllerOf(*game).pressedMove);
    EXPECT_NEAR(cameraXY(*game).x, -1.0f, 1e-3f);
    // The next touch re-anchors the drag where it begins.
    game->run("frames 1\ntouch begin 1 100 360 px\nframes 1");
    // With the old anchor kept, the jump from pixel 712 to 100 would move the view by 8.5 units; x
    // staying at -1 shows that the new touch set its own.
    EXPECT_NEAR(cameraXY(*game).x, -1.0f, 1e-3f);
    game->run("touch move 1 172 360 px\nframes 1");
    EXPECT_NEAR(cameraXY(*game).x, -2.0f, 1e-3f);
}

TEST(WorldController, PanIsOffUntilTheMoveButtonSwitchesItOn)
{
    auto game = smallWorld(zoomWorld());
    game->run("touch begin 0 0 0\nframes 1\ntouch move 0 2 0\nframes 1");
    EXPECT_FALSE(controllerOf(*game).pressedMove);
    EXPECT_NEAR(cameraXY(*game).x, 0.0f, 1e-5f);
}

TEST(WorldController, SlowMotionEndsHalfAGameSecondAfterItBegan)
{
    auto game = smallWorld(json::array({worldCamera()}));
    engine::Time& time = game->engine().time();
    // A frame of 1/60 s counts as 1/240 s of game time at this scale. The fixed step is scaled
    // alike, 0.02 x 0.25 = 0.005.
    time.setTimeScale(0.25f);
    time.setFixedDeltaTime(0.005f);
    game->run("set MainCamera display slowMotionGo true\nframes 60");
    // A second blast while it runs does not restart it.
    game->run("set MainCamera display slowMotionGo true\nframes 55");
    // After 115 frames about 0.479 game seconds have passed, just short of 0.5.
    EXPECT_TRUE(controllerOf(*game).slowMotionGo);
    EXPECT_FLOAT_EQ(time.timeScale(), 0.25f);
    game->run("frames 10"); // 125 frames of 1/240 game seconds: past 0.5
    // Had the second blast restarted the timer, only 65 frames, about 0.27 s, would count and the
    // flag would still be set.
    EXPECT_FALSE(controllerOf(*game).slowMotionGo);
    EXPECT_FLOAT_EQ(controllerOf(*game).slowMotionTimer, 0.0f);
    EXPECT_FLOAT_EQ(time.timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(time.fixedDeltaTime(), 0.02f);
}

TEST(WorldController, InterstitialBecomesReadyTheFrameAfterFiftySeconds)
{
    auto game = smallWorld(json::array({worldCamera()}));
    const display& world = controllerOf(*game);
    game->run("frames 1");
    EXPECT_GT(world.adTimer, 0.0f);
    // One frame adds about 0.0167, which takes the timer to about 50.007. The flag is still false
    // then, because the limit is noticed only in the next frame.
    game->run("set MainCamera display adTimer 49.99\nframes 1");
    EXPECT_GT(world.adTimer, 50.0f);
    EXPECT_FALSE(world.adReady);
    game->run("frames 1");
    EXPECT_TRUE(world.adReady);
    EXPECT_FLOAT_EQ(world.adTimer, 0.0f);
    // While the interstitial is ready the timer must stand at 0 and not begin another count.
    game->run("frames 30");
    EXPECT_TRUE(world.adReady);
    EXPECT_FLOAT_EQ(world.adTimer, 0.0f);
}

TEST(WorldController, NearestBodyPartPrefersTheFirstListedOnTies)
{
    auto at = [](const std::string& name, const std::string& tag, float x, float y, bool active = true) {
        return json{{"name", name}, {"tag", tag}, {"position", {x, y}}, {"active", active}};
    };
    // From the origin, right and left are both 1 away and right is listed first. The head and the
    // hidden part are nearer but must be passed over, one for its tag and the other for being
    // inactive.
    auto game = smallWorld(json::array({worldCamera(), at("far", "telo1", 5, 5), at("right", "telo1", 1, 0),
                                        at("left", "telo1", -1, 0), at("head", "glava", 0, 0.1f),
                                        at("hidden", "telo1", 0, 0.2f, false)}));
    const display& world = controllerOf(*game);
    EXPECT_EQ(world.getNearestStick({0, 0}), game->find("right"));
    EXPECT_EQ(world.getNearestStick({-0.9f, 0}), game->find("left"));
    EXPECT_EQ(world.getNearestStick({6, 6}), game->find("far"));

    // A world whose only part has another tag must give null, so callers have to expect no result.
    auto empty = smallWorld(json::array({worldCamera(), at("head", "glava", 0, 0)}));
    EXPECT_EQ(controllerOf(*empty).getNearestStick({0, 0}), nullptr);
}

TEST(WorldController, OtherButtonsOffHidesEveryDeviceButton)
{
    const char* names[] = {"detonateButton", "detonate2Button", "vatrometButton", "autoButton",
                           "magnetButton",   "kisaButton",      "tenkButton",     "minobacacButton",
                           "lampaButton",    "zvucnikButton"};
    json fields = json::object();
    json objects = json::array();
    for (const char* n : names)
    {
        fields[n] = n;
        objects.push_back({{"name", n}});
    }
    objects.push_back({{"name", "other"}});
    // The camera goes in last, once fields holds all the names, but at the front, as in the other
    // worlds.
    objects.insert(objects.begin(), worldCamera(fields));
    auto game = smallWorld(objects);
    game->run("call MainCamera display otherButtonsOff");
    for (const char* n : names)
    {
        EXPECT_FALSE(game->find(n)->activeSelf()) << n;
    }
    // An object that no field refers to has to stay active, so hiding everything would fail here.
    EXPECT_TRUE(game->find("other")->activeSelf());
}

TEST(WorldController, ShowAdShowsThenRequestsTheNextAtOnce)
{
    auto game = smallWorld(json::array({worldCamera()}));
    game->run("call MainCamera display showAd");
    // Both calls come from one operation with no frame run between them, and their order is
    // checked too.
    EXPECT_EQ(recordingOf(*game).calls, (std::vector<std::string>{"showInit", "loadNewAd"}));

    auto bare =
        smallWorld(json::array({worldCamera()}), "SampleScene", engine::Platform::Kind::Android, Hooks::None);
    EXPECT_NO_THROW(bare->run("call MainCamera display showAd"));
}

TEST(WorldController, TheGameSceneStartsWithItsFigureRegisteredAndTheBannerShown)
{
    auto game = gameWithHooks();
    game->run("frames 30");
    const display& world = controllerOf(*game);
    ASSERT_EQ(world.globalList.size(), 1u);
    EXPECT_EQ(world.globalList[0].get(), game->find("Stick"));
    EXPECT_TRUE(recordingOf(*game).calls.empty());
    EXPECT_FALSE(world.bannerHiden);
    EXPECT_EQ(world.sources.size(), 3u);
    for (const char* zombie : {"zombie1", "zombie2", "zombie3"})
    {
        // The zombies are inactive, so find has to return inactive objects as well; the ASSERT
        // guards the dereference that follows.
        ASSERT_NE(game->find(zombie), nullptr) << zombie;
        EXPECT_FALSE(game->find(zombie)->activeSelf()) << zombie;
    }
    // The field must refer to the scene's own inactive zombie1, not to a copy of it.
    EXPECT_EQ(world.zombie1Real.get(), game->find("zombie1"));
}

} // namespace
