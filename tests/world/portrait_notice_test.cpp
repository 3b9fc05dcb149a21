// The turn-your-phone notice in the game scene: shown over everything on an upright view, gone again once
// the screen is turned, and never in the way on a landscape one.
#include "engine/ui/ui.h"
#include "tests/support/recording_hooks.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

using namespace ragbox;
using ragbox::testing::Hooks;
using ragbox::testing::recordingHooksOf;
using ragbox::testing::TestWorld;
using ragbox::testing::TestWorldBuilder;

namespace
{

bool noticeShown(TestWorld& game)
{
    const engine::Object* notice = game.find("turnPhone");
    return notice && notice->activeInHierarchy();
}

} // namespace

TEST(PortraitNotice, ShownOnAnUprightScreenFromTheFirstFrameAndGoneOnceItIsTurned)
{
    TestWorld game = TestWorldBuilder().gameScene().viewPixels({720.0f, 1280.0f}).build();
    game.run("frames 1");
    ASSERT_TRUE(noticeShown(game));
    // It covers the whole view and is drawn above every other UI element, so nothing overlaps on top of it.
    const engine::UIRect::ScreenRect r = game.find("turnPhone")->getComponent<engine::UIRect>()->screenRect();
    EXPECT_NEAR(r.x, 0.0f, 0.5f);
    EXPECT_NEAR(r.y, 0.0f, 0.5f);
    EXPECT_NEAR(r.w, 720.0f, 0.5f);
    EXPECT_NEAR(r.h, 1280.0f, 0.5f);
    const std::vector<engine::Object*> drawn = engine::uiElementsInDrawOrder(game.engine());
    std::size_t noticeAt = drawn.size();
    for (std::size_t i = 0; i < drawn.size(); ++i)
    {
        noticeAt = drawn[i]->name == "turnPhone" ? i : noticeAt;
    }
    ASSERT_LT(noticeAt, drawn.size());
    for (std::size_t i = noticeAt + 1; i < drawn.size(); ++i)
    {
        EXPECT_EQ(drawn[i]->parent()->name, "turnPhone") << drawn[i]->name << " is drawn over the notice";
    }

    game.engine().setViewPixels({1280.0f, 720.0f});
    game.run("frames 1");
    EXPECT_FALSE(noticeShown(game));
    game.engine().setViewPixels({720.0f, 1280.0f});
    game.run("frames 1");
    EXPECT_TRUE(noticeShown(game));
}

TEST(PortraitNotice, NeverShownOnLandscapeScreens)
{
    for (const engine::Vec2 view : {engine::Vec2{1280.0f, 720.0f}, engine::Vec2{2400.0f, 1080.0f},
                                    engine::Vec2{1024.0f, 768.0f}, engine::Vec2{1000.0f, 1000.0f}})
    {
        TestWorld game = TestWorldBuilder().gameScene().viewPixels(view).build();
        game.run("frames 1");
        EXPECT_FALSE(noticeShown(game)) << view.x << " x " << view.y;
    }
}

TEST(PortraitNotice, TheBannerHidesWhileTheNoticeShowsAndComesBackWhenTurned)
{
    TestWorld game =
        TestWorldBuilder().gameScene().hooks(Hooks::Recording).viewPixels({720.0f, 1280.0f}).build();
    const std::vector<std::string>& calls = recordingHooksOf(game.engine())->calls;
    game.run("frames 2");
    ASSERT_TRUE(noticeShown(game));
    EXPECT_EQ(calls, (std::vector<std::string>{"HideBanner"})) << "the banner would cover the notice";

    game.engine().setViewPixels({1280.0f, 720.0f});
    game.run("frames 2");
    EXPECT_EQ(calls, (std::vector<std::string>{"HideBanner", "ShowBanner"}));

    // Turned upright with the things list open and back: the list keeps the banner hidden until it closes.
    game.run("press thingsButton\nframes 1");
    game.engine().setViewPixels({720.0f, 1280.0f});
    game.run("frames 1");
    game.engine().setViewPixels({1280.0f, 720.0f});
    game.run("frames 1");
    EXPECT_EQ(calls, (std::vector<std::string>{"HideBanner", "ShowBanner", "HideBanner", "HideBanner"}));
    game.run("press xButton\nframes 1");
    EXPECT_EQ(calls.back(), "ShowBanner");
}

TEST(PortraitNotice, TheTestBannerIsNotDrawnOverTheNotice)
{
    TestWorld game = TestWorldBuilder().gameScene().viewPixels({720.0f, 1280.0f}).build();
    game.run("seconds 2"); // the test network's banner has loaded
    const engine::Object* banner = game.find("TestAdBannerView");
    ASSERT_NE(banner, nullptr);
    EXPECT_FALSE(banner->activeInHierarchy()) << "the test banner shows over the turn-your-phone picture";
    game.engine().setViewPixels({1280.0f, 720.0f});
    game.run("frames 2");
    EXPECT_TRUE(banner->activeInHierarchy()) << "the banner is back once the phone is turned";
}
