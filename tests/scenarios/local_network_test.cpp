// Test worlds never reach the network: the game scene's start asks for its promotion list and is refused
// here at once, served addresses get their bodies, and a download of any other host outside this machine
// fails the test whose world asked for it.
#include "monetisation/load_custom_ad.h"
#include "monetisation/promo_settings.h"
#include "tests/support/local_http.h"
#include "tests/support/test_world.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ragbox;
using namespace ragbox::testing;

namespace
{

// Each platform gets a world of its own, so the request log starts empty and one case cannot hide
// or add requests in the next.
TEST(LocalNetwork, TheGameScenesStartAsksOnlyForItsPromotionListAndIsRefusedAtOnce)
{
    struct PlatformCase
    {
        engine::Platform::Kind platform;
        std::string list;
    };
    // Desktop expects the Android list; only iOS has a list of its own.
    const PlatformCase cases[] = {{engine::Platform::Kind::Android, androidPromoListAddress()},
                                  {engine::Platform::Kind::Ios, iosPromoListAddress()},
                                  {engine::Platform::Kind::Desktop, androidPromoListAddress()}};
    for (const PlatformCase& c : cases)
    {
        SCOPED_TRACE(c.list);
        TestWorld world = TestWorldBuilder().gameScene().platform(c.platform).build();
        EXPECT_TRUE(world.http().requested().empty()) << "nothing is asked for before the first frame";
        world.run("frames 3");
        // Comparing the whole vector checks number and order too: a second request for the same
        // list within these three frames would fail here.
        EXPECT_EQ(world.http().requested(), std::vector<std::string>{c.list});
        // The promotion list is refused without counting as unexpected, so the refusal alone does
        // not fail the test when the world is destroyed.
        EXPECT_TRUE(world.http().unexpected().empty());
        const LoadCustomAd& ad = *world.get<LoadCustomAd>("promoBanner");
        EXPECT_FALSE(ad.loadedText) << "refused, as when the phone is offline";
        EXPECT_FALSE(ad.loadedImg);
    }
}

TEST(LocalNetwork, ServedAddressesGetTheirBodiesAndEverythingElseIsRefusedAtOnce)
{
    TestWorld world = TestWorldBuilder().serve("https://promo.example.com/list.txt", "a list").build();
    engine::Http& http = world.engine().http();
    const auto served = http.get({"https://promo.example.com/list.txt"});
    // No frame has run since the request, so the answer must have come inside get itself. The
    // assertion stops the test before an unfinished result is read.
    ASSERT_TRUE(served->done()) << "answered before get returns";
    EXPECT_TRUE(served->result().ok);
    EXPECT_EQ(served->result().status, 200);
    EXPECT_EQ(served->result().body, "a list");

    engine::HttpRequest small{"https://promo.example.com/list.txt"};
    // "a list" is 6 bytes, so a limit of 3 turns the address that just answered 200 into a failed
    // download.
    small.maxBytes = 3;
    EXPECT_FALSE(http.get(small)->result().ok) << "a served body larger than the request allows fails";

    // A local server the test did not allow is refused too, and is no fault.
    const auto local = http.get({"https://127.0.0.1:9/list.txt"});
    ASSERT_TRUE(local->done());
    EXPECT_FALSE(local->result().ok);
    // Status 0 means no HTTP answer came at all, unlike the 200 of the served address.
    EXPECT_EQ(local->result().status, 0);
    EXPECT_TRUE(world.http().unexpected().empty());
}

// A world that asks a host outside this machine for something nobody served.
void worldAskingAnotherHost()
{
    // The world is local so that it is destroyed before the function returns, which puts its
    // failure inside the statement that the calling test watches.
    TestWorld world = TestWorldBuilder().build();
    const auto download = world.engine().http().get({"https://cdn.example.com/picture.png"});
    EXPECT_TRUE(download->done());
    EXPECT_FALSE(download->result().ok);
    EXPECT_EQ(world.http().unexpected(), std::vector<std::string>{"https://cdn.example.com/picture.png"});
}

TEST(LocalNetwork, ADownloadOfAnotherHostFailsTheTestWhenTheWorldGoes)
{
    // The macro passes only on exactly one non-fatal failure containing this text, so a failed
    // expectation inside the function would break this test as well.
    EXPECT_NONFATAL_FAILURE(worldAskingAnotherHost(),
                            "a test world asked the network for https://cdn.example.com/picture.png");
}

TEST(LocalNetwork, OnlyAddressesOfThisMachineCountAsLocal)
{
    struct AddressCase
    {
        const char* url;
        bool local;
    };
    const AddressCase cases[] = {
        {"https://127.0.0.1:8443/list.txt", true},
        {"https://127.3.2.1/list.txt", true},
        {"https://LOCALHOST/list.txt", true},
        {"https://[::1]:9/list.txt", true},
        {"https://promo.ragbox.invalid/newAndroidAds.txt", false},
        {"https://127.0.0.1.example.com/list.txt", false},
        {"https://127.example.com/list.txt", false},
        {"https://127.0.0.1@example.com/list.txt", false},
        {"https://user@127.0.0.1/list.txt", true},
        {"https://example.com/?host=127.0.0.1", false},
        {"https://128.0.0.1/list.txt", false},
        {"https://127.0.0.256/list.txt", false},
        {"no address at all", false},
    };
    for (const AddressCase& c : cases)
    {
        EXPECT_EQ(isLoopbackAddress(c.url), c.local) << c.url;
    }
}

} // namespace
