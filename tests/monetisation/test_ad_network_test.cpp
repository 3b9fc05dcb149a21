// The desktop build's test network as a player meets it: a labelled banner at the bottom that appears once
// loaded and follows hide and show, and a full-screen interstitial that loads a moment after it is asked for
// and closes when tapped.
#include "monetisation/admob.h"
#include "monetisation/test_ad_network.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

using namespace ragbox;
using namespace ragbox::testing;

namespace
{

bool shown(TestWorld& game, const std::string& name)
{
    engine::Object* o = game.find(name);
    return o && o->activeInHierarchy() && !o->destroyRequested();
}

TEST(TestAdNetwork, TheBannerAppearsOnceLoadedAtTheBottomCentreAndFollowsHideAndShow)
{
    TestWorld game = TestWorldBuilder().gameScene().platform(engine::Platform::Kind::Android).build();
    game.run("frames 1");
    EXPECT_FALSE(shown(game, "TestAdBannerView")); // loading
    game.run("seconds 0.6");
    ASSERT_TRUE(shown(game, "TestAdBannerView"));
    const nlohmann::json dump = game.dump();
    const nlohmann::json* strip = TestWorld::object(dump, "TestAdBannerView");
    ASSERT_NE(strip, nullptr);
    const nlohmann::json& screen = (*strip)["screen"];
    EXPECT_NEAR(screen["x"].get<float>() + screen["w"].get<float>() / 2, 640.0f, 1.0f);
    EXPECT_NEAR(screen["y"].get<float>() + screen["h"].get<float>(), 720.0f, 1.0f);
    EXPECT_NE(TestWorld::object(dump, "TestAdBannerLabel"), nullptr);

    game.run("call MainCamera admob HideBanner\nframes 1");
    EXPECT_FALSE(shown(game, "TestAdBannerView"));
    game.run("call MainCamera admob ShowBanner\nframes 1");
    EXPECT_TRUE(shown(game, "TestAdBannerView"));
}

TEST(TestAdNetwork, AnInterstitialLoadsAMomentAfterItIsAskedForAndATapClosesIt)
{
    TestWorld game = TestWorldBuilder().gameScene().platform(engine::Platform::Kind::Android).build();
    game.run("frames 1");
    admob& ads = *game.get<admob>("MainCamera");
    EXPECT_FALSE(ads.interstitialLoaded());
    game.run("seconds 0.6");
    EXPECT_TRUE(ads.interstitialLoaded());

    game.run("call MainCamera admob showInit\nframes 1");
    EXPECT_TRUE(shown(game, "TestAdInterstitialView"));
    EXPECT_FALSE(ads.interstitialLoaded()); // shown once
    // A tap over a figure lands on the interstitial, not in the world.
    game.run("pointer down -1.5 -4\nframes 1\npointer up -1.5 -4\nframes 2");
    EXPECT_FALSE(shown(game, "TestAdInterstitialView"));
    EXPECT_EQ(game.find("TestAdInterstitial"), nullptr);
}

TEST(TestAdNetwork, AnEmptyUnitNeverLoads)
{
    TestWorld game = TestWorldBuilder().gameScene().build();
    TestAdNetwork network(TestAdNetworkDef{&game.engine(), "second network"});
    network.loadInterstitial("", engine::AdRequest{});
    network.loadInterstitial("0123456789abcdef", engine::AdRequest{});
    game.run("seconds 1");
    EXPECT_FALSE(network.interstitialReady(""));
    EXPECT_TRUE(network.interstitialReady("0123456789abcdef"));
}

} // namespace
