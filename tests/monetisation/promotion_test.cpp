// The cross-promotion banner in the game scene against a local HTTPS server: the list with its exact
// User-Agent, the draw, the picture shown framed with its pivot at the lower-left corner, a tap that opens
// the link; and the failures that leave the banner hidden.
#include "monetisation/load_custom_ad.h"
#include "monetisation/load_picture.h"
#include "monetisation/promo_settings.h"
#include "tests/engine/jpeg_fixture.h"
#include "tests/monetisation/https_server.h"
#include "tests/monetisation/promo_fixture.h"
#include "tests/support/test_world.h"
#include "world/display.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace ragbox;
using namespace ragbox::testing;

namespace
{

// The list is asked for with exactly this User-Agent, spaces and all.
const char* const kListUserAgent =
    "Mozilla / 5.0(Windows NT 10.0; WOW64) AppleWebKit / 537.36(KHTML, like Gecko) "
    "Chrome / 55.0.2883.87 Safari / 537.36";

const char* const kFirstGame = "https://play.example.com/store/apps/details?id=com.example.first";
const char* const kSecondGame = "https://play.example.com/store/apps/details?id=com.example.second";

class Promotion : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        if (!server.ready())
        {
            GTEST_SKIP() << server.problem();
        }
        server.serve("first.png", pngPicture(256, 128, dir.path()));
        server.serve("second.png", pngPicture(64, 64, dir.path()));
        server.serve("broken.png", "\x89PNG\r\n\x1a\n this is not a picture");
        server.serve("notes.txt", "a page that is no picture");
        server.serve("scans.jpg", progressiveJpeg(256, 128, 2000));
    }

    // The game scene reading `listPath` from the server, every download finished before the frame goes on.
    TestWorld game(const std::string& listPath,
                   engine::Platform::Kind platform = engine::Platform::Kind::Desktop, std::uint32_t seed = 1)
    {
        TestWorld world =
            TestWorldBuilder().gameScene().platform(platform).seed(seed).loopbackDownloads().build();
        world.engine().services().install(PromoListOverride{server.url(listPath)});
        world.engine().http().setCaBundle(server.certFile());
        world.engine().http().setImmediate(true);
        world.engine().pictures().setImmediate(true);
        return world;
    }

    // A list whose only weighted slot is the first.
    std::string onlyFirst(const std::string& picture = "/first.png")
    {
        // The second slot has a link and a picture but no weight. It can therefore be checked as
        // parsed, through urlPic2, while the draw still has to land on the first.
        return promoListText({PromoSlot{kFirstGame, server.url(picture), "100"},
                              PromoSlot{kSecondGame, server.url("/second.png")}, PromoSlot{}, PromoSlot{},
                              PromoSlot{}});
    }

    // One folder per test and process: ctest runs the tests of this fixture side by side, and other
    // checkouts may run them at the same time.
    TempDir dir{std::filesystem::path(::testing::TempDir()) /
                ("ragbox_promotion_" +
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
                 std::to_string(::getpid()))};
    // Must stay declared after dir: members are built in declaration order, so the folder's path
    // exists when the server takes it, and they are destroyed in reverse, so the server goes
    // before the folder.
    LocalHttpsServer server{dir.path()};
};

// True when the picture and its frame are both showing. A missing object, a missing image
// component, a disabled image or an absent sprite all count as hidden instead of crashing, so the
// failure tests can call it in any state. The frame is asked through its parents too, so an
// inactive ancestor also hides it.
bool bannerShown(TestWorld& game)
{
    engine::Object* banner = game.find("promoBanner");
    engine::Object* frame = game.find("okvir");
    const engine::Image* image = banner ? banner->getComponent<engine::Image>() : nullptr;
    return image && image->enabled && image->sprite && frame && frame->activeInHierarchy();
}

TEST_F(Promotion, TheListAndPictureAreDownloadedShownFramedAndATapOpensTheLink)
{
    server.serve("list.txt", onlyFirst());
    TestWorld world = game("/list.txt");
    LoadCustomAd& ad = *world.get<LoadCustomAd>("promoBanner");
    world.run("press promoBanner\nframes 1"); // before the picture: nothing
    EXPECT_TRUE(world.dump()["openedUrls"].empty());
    world.run("frames 3");

    ASSERT_TRUE(bannerShown(world));
    EXPECT_TRUE(ad.loadedText);
    EXPECT_TRUE(ad.loadedImg);
    EXPECT_EQ(ad.pressUrl, kFirstGame);
    EXPECT_EQ(ad.img1Num, 100);
    EXPECT_EQ(ad.urlPic2, kSecondGame);
    const engine::Sprite& sprite = *ad.imageToDisplay->sprite;
    EXPECT_EQ(sprite.pixelSize.x, 256.0f);
    EXPECT_EQ(sprite.pixelSize.y, 128.0f);
    EXPECT_EQ(sprite.pivot.x, 0.0f);
    EXPECT_EQ(sprite.pivot.y, 0.0f);
    EXPECT_TRUE(world.find("promoText")->getComponent<engine::Text>()->enabled);

    // The list was asked for with the exact User-Agent, the picture with none of ours.
    const std::vector<std::string> requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0], std::string("/list.txt\t") + kListUserAgent);
    EXPECT_EQ(requests[1].substr(0, requests[1].find('\t')), "/first.png");
    EXPECT_EQ(requests[1].find("Mozilla"), std::string::npos);

    world.run("press promoBanner\nframes 1");
    EXPECT_EQ(world.dump()["openedUrls"], nlohmann::json::array({kFirstGame}));
}

// The first slot holds the game's own link with the full weight of 100, so the draw lands there.
// The banner must then move on to the second slot, although that one has no weight.
TEST_F(Promotion, TheGameNeverPromotesItself)
{
    // A separate world, built just to read the game's own link from the display component, so the
    // test follows that value instead of repeating it.
    TestWorld probe = TestWorldBuilder().gameScene().build();
    const std::string self = probe.get<display>("MainCamera")->globalGame;
    server.serve("list.txt", promoListText({PromoSlot{self, server.url("/first.png"), "100"},
                                            PromoSlot{kSecondGame, server.url("/second.png")}, PromoSlot{},
                                            PromoSlot{}, PromoSlot{}}));
    TestWorld world = game("/list.txt");
    world.run("frames 4");
    LoadCustomAd& ad = *world.get<LoadCustomAd>("promoBanner");
    ASSERT_TRUE(bannerShown(world));
    EXPECT_EQ(ad.pressUrl, kSecondGame);
    // 64 is the width of second.png, so the picture changed along with the link; first.png would
    // give 256.
    EXPECT_EQ(ad.imageToDisplay->sprite->pixelSize.x, 64.0f);
}

struct FailureCase
{
    const char* name;
    std::string listPath;
    std::string list; // served at listPath unless empty
    // Separates the two stages: false where the list itself is refused, true where the list
    // arrives and the weight, the draw or the picture fails afterwards.
    bool listLoaded;  // the list arrived
};

TEST_F(Promotion, FailuresLeaveTheBannerHiddenAndATapDoesNothing)
{
    const std::string noWeight = promoListText({PromoSlot{kFirstGame, server.url("/first.png"), "a lot"},
                                                PromoSlot{}, PromoSlot{}, PromoSlot{}, PromoSlot{}});
    const FailureCase cases[] = {
        {"a missing list (404)", "/missing.txt", "", false},
        {"a list over 64 KiB", "/big.txt", onlyFirst() + std::string(64 * 1024, 'x'), false},
        {"a redirect to plain http", "/redirect-to-http", "", false},
        {"a picture that is missing", "/list.txt", onlyFirst("/nothing.png"), true},
        {"a picture that does not decode", "/list.txt", onlyFirst("/broken.png"), true},
        {"a page that is no picture", "/list.txt", onlyFirst("/notes.txt"), true},
        {"a weight that is not a number", "/list.txt", noWeight, true},
        {"a list that is not UTF-8", "/list.txt", onlyFirst() + "\x80", false},
        {"a link in ISO-8859-1", "/list.txt",
         promoListText({PromoSlot{"https://example.com/caf\xe9", server.url("/first.png"), "100"},
                        PromoSlot{}, PromoSlot{}, PromoSlot{}, PromoSlot{}}),
         false},
        {"a picture of 2002 scans", "/list.txt", onlyFirst("/scans.jpg"), true},
        {"weights that leave every draw empty", "/list.txt",
         promoListText({PromoSlot{kFirstGame, server.url("/first.png")}, PromoSlot{}, PromoSlot{},
                        PromoSlot{}, PromoSlot{}}),
         true},
    };
    for (const FailureCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (!c.list.empty())
        {
            server.serve(c.listPath.substr(1), c.list);
        }
        TestWorld world = game(c.listPath);
        world.run("frames 4\npress promoBanner\nframes 1");
        LoadCustomAd& ad = *world.get<LoadCustomAd>("promoBanner");
        EXPECT_EQ(ad.loadedText, c.listLoaded);
        EXPECT_FALSE(ad.loadedImg);
        EXPECT_FALSE(bannerShown(world));
        EXPECT_TRUE(ad.pressUrl.empty());
        EXPECT_TRUE(world.dump()["openedUrls"].empty());
    }
}

TEST_F(Promotion, AnUnreachableServerLeavesTheBannerHidden)
{
    TestWorld world = TestWorldBuilder().gameScene().loopbackDownloads().build();
    world.engine().services().install(PromoListOverride{"https://127.0.0.1:1/list.txt"});
    world.engine().http().setImmediate(true);
    world.engine().pictures().setImmediate(true);
    world.run("frames 3");
    EXPECT_FALSE(world.get<LoadCustomAd>("promoBanner")->loadedText);
    EXPECT_FALSE(bannerShown(world));
}

// No override is installed here, so the built-in addresses show. All three platforms start with
// the Android address; iOS changes to its own during the first frame, and desktop keeps the
// Android one.
TEST_F(Promotion, TheListAddressFollowsThePlatform)
{
    for (const auto platform :
         {engine::Platform::Kind::Android, engine::Platform::Kind::Ios, engine::Platform::Kind::Desktop})
    {
        TestWorld world = TestWorldBuilder().gameScene().platform(platform).build();
        LoadCustomAd& ad = *world.get<LoadCustomAd>("promoBanner");
        EXPECT_EQ(ad.url2, androidPromoListAddress()); // before the first frame
        world.run("frames 1");
        EXPECT_EQ(ad.url2, platform == engine::Platform::Kind::Ios ? iosPromoListAddress()
                                                                   : androidPromoListAddress());
    }
    EXPECT_NE(iosPromoListAddress().find("/newIosAds.txt"), std::string::npos);
    EXPECT_NE(androidPromoListAddress().find("/newAndroidAds.txt"), std::string::npos);
}

TEST_F(Promotion, TheDrawComesFromTheGamesSeededRandom)
{
    // Two slots of 50: the seed decides, and the same seed decides the same way every run.
    server.serve("list.txt", promoListText({PromoSlot{kFirstGame, server.url("/first.png"), "50"},
                                            PromoSlot{kSecondGame, server.url("/second.png"), "50"},
                                            PromoSlot{}, PromoSlot{}, PromoSlot{}}));
    std::set<std::string> seen;
    // With even odds, twelve independent draws would all fall on one slot in 2 of 4096 cases, so
    // twelve seeds are enough to expect both links. Two worlds per seed show that the result
    // repeats.
    for (std::uint32_t seed = 1; seed <= 12; ++seed)
    {
        TestWorld first = game("/list.txt", engine::Platform::Kind::Android, seed);
        TestWorld again = game("/list.txt", engine::Platform::Kind::Android, seed);
        first.run("frames 4");
        again.run("frames 4");
        const std::string link = first.get<LoadCustomAd>("promoBanner")->pressUrl;
        EXPECT_EQ(link, again.get<LoadCustomAd>("promoBanner")->pressUrl);
        seen.insert(link);
    }
    // Comparing the whole set also rules out an empty link, which would appear as a third member
    // if some draw had chosen nothing.
    EXPECT_EQ(seen, (std::set<std::string>{kFirstGame, kSecondGame}));
}

// The older banner, placed in a small scene of its own.
nlohmann::json oldBannerScene()
{
    // The image and the label start disabled and okvir starts inactive, so the checks after the
    // run can only pass if the component switched them on. The button names onPictureUrlClick as
    // its operation, which is what a press on oldBanner reaches.
    return nlohmann::json::parse(R"([
      { "name": "MainCamera", "tag": "MainCamera", "position": [0, -2.53],
        "components": [ { "type": "camera" }, { "type": "display" }, { "type": "soundSource" },
                        { "type": "soundSource" }, { "type": "soundSource" } ] },
      { "name": "Canvas", "components": [ { "type": "canvas" } ], "children": [
        { "name": "oldBanner", "components": [
            { "type": "rect", "sizeDelta": [300, 150] }, { "type": "image", "enabled": false },
            { "type": "button", "behaviour": "loadPicture", "operation": "onPictureUrlClick" },
            { "type": "loadPicture", "imageToDisplay": "Canvas/oldBanner", "text": "Canvas/oldBanner/label",
              "okvir": "Canvas/oldBanner/okvir" } ],
          "children": [
            { "name": "okvir", "active": false, "components": [ { "type": "rect" }, { "type": "image" } ] },
            { "name": "label", "components": [ { "type": "rect" }, { "type": "text", "text": "More", "enabled": false } ] }
          ] } ] } ])");
}

TEST_F(Promotion, TheOlderBannerTakesSlotOneOrTwoWithAPlainRequest)
{
    TestWorld probe = TestWorldBuilder().gameScene().build();
    const std::string self = probe.get<display>("MainCamera")->globalGame;
    struct OldCase
    {
        const char* name;
        std::string firstLink;
        std::string opened;
        float width;
    };
    const OldCase cases[] = {
        {"slot 1", kFirstGame, kFirstGame, 256.0f},
        {"slot 2 when slot 1 is the game itself", self, kSecondGame, 64.0f},
    };
    for (const OldCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Four fields and nothing else: no weights are read.
        server.serve("old.txt", "POCETAK!!!" + c.firstLink + "KRAJ!!!POCETAK2!!!" + server.url("/first.png") +
                                    "KRAJ2!!!POCETAK3!!!" + kSecondGame + "KRAJ3!!!POCETAK4!!!" +
                                    server.url("/second.png") + "KRAJ4!!!");
        TestWorld world = TestWorldBuilder().scene(oldBannerScene()).loopbackDownloads().build();
        world.engine().services().install(PromoListOverride{server.url("/old.txt")});
        world.engine().http().setCaBundle(server.certFile());
        world.engine().http().setImmediate(true);
        world.engine().pictures().setImmediate(true);
        loadPicture& ad = *world.get<loadPicture>("oldBanner");
        world.run("frames 4\npress oldBanner\nframes 1");
        ASSERT_TRUE(ad.loadedImg);
        EXPECT_EQ(ad.imageToDisplay->sprite->pixelSize.x, c.width);
        EXPECT_TRUE(world.find("okvir")->activeSelf());
        EXPECT_TRUE(world.find("label")->getComponent<engine::Text>()->enabled);
        EXPECT_EQ(world.dump()["openedUrls"], nlohmann::json::array({c.opened}));
    }
    // Its requests carry no User-Agent of ours.
    for (const std::string& request : server.requests())
    {
        EXPECT_EQ(request.find("Mozilla"), std::string::npos) << request;
    }
}

TEST_F(Promotion, APictureAddressWithALoginIsNeverRequested)
{
    // https://user:secret@127.0.0.1:PORT/first.png
    const std::string withLogin = "https://user:secret@" + server.url("/first.png").substr(8);
    server.serve("list.txt", promoListText({PromoSlot{kFirstGame, withLogin, "100"}, PromoSlot{}, PromoSlot{},
                                            PromoSlot{}, PromoSlot{}}));
    TestWorld world = game("/list.txt");
    world.run("frames 4");
    EXPECT_TRUE(world.get<LoadCustomAd>("promoBanner")->loadedText);
    EXPECT_FALSE(bannerShown(world));
    const std::vector<std::string> requests = server.requests();
    ASSERT_EQ(requests.size(), 1u) << "the picture was asked for with the login";
    EXPECT_EQ(requests[0].substr(0, requests[0].find('\t')), "/list.txt");
}

TEST_F(Promotion, APictureDecodedAwayFromTheFrameShowsOnceItIsReady)
{
    server.serve("list.txt", onlyFirst());
    TestWorld world = game("/list.txt");
    world.engine().pictures().setImmediate(false); // decoded on the decoder's thread, as in play
    for (int frame = 0; frame < 3000 && !bannerShown(world); ++frame)
    {
        world.run("frames 1");
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(bannerShown(world));
    EXPECT_EQ(world.get<LoadCustomAd>("promoBanner")->imageToDisplay->sprite->pixelSize.x, 256.0f);
}

} // namespace
