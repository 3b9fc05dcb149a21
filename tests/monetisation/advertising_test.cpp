// The advertising cycle through scripted networks: what is loaded at start, when interstitials are shown
// and reloaded, the fallback to the second network, and the platforms on which that network loads nothing.
#include "monetisation/admob.h"
#include "monetisation/app_lovin.h"
#include "tests/monetisation/scripted_ad_network.h"
#include "tests/support/test_world.h"
#include "world/display.h"

#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>

using namespace ragbox;
using namespace ragbox::testing;

namespace
{

// The game scene with the game's hooks and two scripted networks, before its first frame.
struct AdGame
{
    std::shared_ptr<ScriptedAdNetwork> first = std::make_shared<ScriptedAdNetwork>();
    std::shared_ptr<ScriptedAdNetwork> second = std::make_shared<ScriptedAdNetwork>();
    std::unique_ptr<TestWorld> game;

    explicit AdGame(engine::Platform::Kind platform = engine::Platform::Kind::Android)
        : game(std::make_unique<TestWorld>(TestWorldBuilder().gameScene().platform(platform).build()))
    {
        game->engine().services().install(engine::AdNetworks{first, second});
    }
    display& world() { return *game->get<display>("MainCamera"); }
    admob& firstAds() { return *game->get<admob>("MainCamera"); }
    AppLovin& secondAds() { return *game->get<AppLovin>("MainCamera"); }
    const std::string& firstUnit() { return firstAds().interstitial->unitId(); }
};

TEST(Advertising, StartLoadsTheFirstInterstitialAndTheBannerWithoutShowingAnything)
{
    AdGame ads;
    ads.game->run("frames 1");
    const std::string unit = ads.firstUnit();
    EXPECT_TRUE(std::regex_match(unit, std::regex("ca-app-pub-[0-9]{16}/[0-9]{10}"))) << unit;
    ASSERT_EQ(ads.first->calls.size(), 3u);
    EXPECT_EQ(ads.first->calls[0], "load " + unit);
    EXPECT_TRUE(
        std::regex_match(ads.first->calls[1], std::regex("createBanner ca-app-pub-[0-9]{16}/[0-9]{10}")));
    EXPECT_NE(ads.first->calls[1], "createBanner " + unit); // the banner has a unit of its own
    EXPECT_EQ(ads.first->calls[2], "loadBanner");
    EXPECT_EQ(ads.first->count("showBanner"), 0); // the banner shows itself once loaded
}

struct PlatformCase
{
    const char* name;
    engine::Platform::Kind platform;
    bool canContinue;
    const char* unitForm; // regex of initAdId
    int loads;
};

TEST(Advertising, TheSecondNetworkChoosesItsUnitByPlatform)
{
    const PlatformCase cases[] = {
        {"Android: the Android unit", engine::Platform::Kind::Android, true, "[0-9a-f]{16}", 1},
        {"iOS: the empty unit, asked all the same", engine::Platform::Kind::Ios, true, "", 1},
        {"desktop: nothing is loaded", engine::Platform::Kind::Desktop, false, "", 0},
    };
    for (const PlatformCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        AdGame ads(c.platform);
        ads.game->run("frames 1");
        AppLovin& second = ads.secondAds();
        EXPECT_EQ(second.canContinue, c.canContinue);
        EXPECT_TRUE(std::regex_match(second.initAdId, std::regex(c.unitForm))) << second.initAdId;
        ASSERT_FALSE(ads.second->calls.empty());
        EXPECT_TRUE(std::regex_match(ads.second->calls[0], std::regex("init [A-Za-z0-9_-]{86} USER_ID")))
            << ads.second->calls[0];
        EXPECT_EQ(ads.second->count("load "), c.loads);
        if (c.loads > 0)
        {
            EXPECT_EQ(ads.second->calls[1], "load " + second.initAdId);
        }
        EXPECT_EQ(ads.second->count("createBanner"), 0); // this network never has a banner
    }
}

TEST(Advertising, TheFirstInventoryTapAfterFiftySecondsShowsAnInterstitialAndReloadsTwice)
{
    AdGame ads;
    ads.game->run("frames 1");
    const std::string unit = ads.firstUnit();
    ads.first->ready.insert(unit);

    ads.game->run("seconds 49\npress page2Button\nframes 1");
    EXPECT_EQ(ads.first->count("show"), 0); // not ready yet
    ads.game->run("seconds 2");
    EXPECT_TRUE(ads.world().adReady);
    ads.first->calls.clear();

    ads.game->run("press page1Button\nframes 1");
    // Shown, and the next one requested at once by the controller.
    EXPECT_EQ(ads.first->calls, (std::vector<std::string>{"show " + unit, "load " + unit}));
    EXPECT_FALSE(ads.world().adReady);
    EXPECT_TRUE(ads.firstAds().loadGo);

    // The second load comes in the first frame in which more than 2 s have passed since the show.
    ads.first->calls.clear();
    ads.game->run("dt 0.5\nframes 3");
    EXPECT_TRUE(ads.first->calls.empty());
    ads.game->run("frames 1"); // 0.5 s of the show's frame + 4 x 0.5 s: exactly 2.0 would not be enough
    EXPECT_EQ(ads.first->calls, (std::vector<std::string>{"load " + unit}));
    EXPECT_FALSE(ads.firstAds().loadGo);
    EXPECT_EQ(ads.firstAds().loadTimer, 0.0f);

    // The next tap shows nothing: the 50 s count has started again.
    ads.first->ready.insert(unit);
    ads.first->calls.clear();
    ads.game->run("press page2Button\nframes 1");
    EXPECT_EQ(ads.first->count("show"), 0);
    EXPECT_EQ(ads.second->count("show"), 0);
}

TEST(Advertising, ReloadWaitsForMoreThanTwoSecondsExactly)
{
    AdGame ads;
    ads.game->run("frames 1");
    admob& first = ads.firstAds();
    first.loadGo = true;
    first.loadTimer = 0.0f;
    ads.first->calls.clear();
    ads.game->run("dt 0.5\nframes 4"); // 2.0 s: not more than 2
    EXPECT_TRUE(first.loadGo);
    EXPECT_EQ(ads.first->count("load "), 0);
    ads.game->run("frames 1");
    EXPECT_FALSE(first.loadGo);
    EXPECT_EQ(ads.first->count("load "), 1);
}

struct ShowCase
{
    const char* name;
    engine::Platform::Kind platform;
    bool firstReady;
    bool secondReady;
    int firstShows;
    int secondShows;
};

TEST(Advertising, ShowInitFallsBackToTheSecondNetworkOnlyWhereItHasAnAd)
{
    const ShowCase cases[] = {
        {"first network loaded", engine::Platform::Kind::Android, true, true, 1, 0},
        {"only the second has one", engine::Platform::Kind::Android, false, true, 0, 1},
        {"neither has one", engine::Platform::Kind::Android, false, false, 0, 0},
        {"iOS: its empty unit never reports one", engine::Platform::Kind::Ios, false, false, 0, 0},
        {"desktop: the second network has no unit", engine::Platform::Kind::Desktop, false, true, 0, 0},
    };
    for (const ShowCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        AdGame ads(c.platform);
        ads.game->run("frames 1");
        if (c.firstReady)
        {
            ads.first->ready.insert(ads.firstUnit());
        }
        if (c.secondReady)
        {
            // The network has an ad of its Android unit; a platform without a unit never asks for it.
            ads.second->ready.insert("0000000000000000");
            if (!ads.secondAds().initAdId.empty())
            {
                ads.second->ready.insert(ads.secondAds().initAdId);
            }
        }
        ads.game->run("call MainCamera admob showInit");
        EXPECT_EQ(ads.first->count("show "), c.firstShows);
        EXPECT_EQ(ads.second->count("show "), c.secondShows);
        EXPECT_EQ(ads.firstAds().loadGo, c.firstShows > 0);
        EXPECT_EQ(ads.secondAds().loadGo, c.secondShows > 0);
        if (c.secondShows > 0)
        {
            // Its own reload, 2 s later.
            ads.second->calls.clear();
            ads.game->run("dt 0.5\nframes 5");
            EXPECT_EQ(ads.second->calls, (std::vector<std::string>{"load " + ads.secondAds().initAdId}));
        }
    }
}

TEST(Advertising, TheDesktopPlatformNeverShowsAnInterstitialFromTheInventory)
{
    AdGame ads(engine::Platform::Kind::Desktop);
    ads.game->run("frames 1");
    ads.first->ready.insert(ads.firstUnit());
    ads.game->run("seconds 51\npress page2Button\nframes 1\npress page1Button\nframes 1");
    EXPECT_EQ(ads.first->count("show"), 0);
    EXPECT_TRUE(ads.world().adReady);
}

TEST(Advertising, TheBannerHidesAndShowsWithTheViewAndGoesWithTheBehaviour)
{
    AdGame ads;
    ads.game->run("frames 1");
    ads.first->calls.clear();
    engine::Object& view = *ads.game->find("MainCamera");
    view.setPosition({0.0f, 3.0f}); // the lower edge rises above the banner line
    ads.game->run("frames 2");
    view.setPosition({0.0f, -2.53f});
    ads.game->run("frames 2\npress thingsButton\nframes 1\npress xButton\nframes 1");
    EXPECT_EQ(ads.first->calls,
              (std::vector<std::string>{"hideBanner", "showBanner", "hideBanner", "showBanner"}));

    ads.first->calls.clear();
    ads.game->scene().destroy(ads.firstAds());
    ads.game->run("frames 1");
    EXPECT_EQ(ads.first->calls, (std::vector<std::string>{"destroyBanner"}));
}

TEST(Advertising, AGameWithoutNetworksPlaysOn)
{
    TestWorld game = TestWorldBuilder().gameScene().platform(engine::Platform::Kind::Android).build();
    game.engine().services().remove<engine::AdNetworks>();
    game.run("frames 1\nseconds 51\npress page2Button\nframes 1\ncall MainCamera admob showInit\n"
             "call MainCamera AppLovin showInit\ncall MainCamera admob HideBanner\nframes 1");
    EXPECT_FALSE(game.get<admob>("MainCamera")->interstitial.has_value());
    EXPECT_TRUE(game.get<display>("MainCamera")->adReady);
}

} // namespace
