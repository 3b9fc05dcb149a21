// The game itself, run headless with --promo-list and --ca-file against a local HTTPS server: the promoted
// picture is shown and a tap is recorded in the dump's openedUrls; every failure leaves the banner hidden and
// the game running.
#include "tests/engine/jpeg_fixture.h"
#include "tests/monetisation/https_server.h"
#include "tests/monetisation/promo_fixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace ragbox::testing;

namespace
{

const char* const kGame = "https://play.example.com/store/apps/details?id=com.example.other";

// Returns the first object with this name, or null when the dump has none. The pointer leads into
// dump itself, so the dump must outlive it.
const nlohmann::json* named(const nlohmann::json& dump, const std::string& name)
{
    for (const nlohmann::json& o : dump["objects"])
    {
        if (o["name"] == name)
        {
            return &o;
        }
    }
    return nullptr;
}

struct RunCase
{
    const char* name;
    std::string listPath; // on the server, or a whole address when it starts with https
    bool shown;
};

TEST(PromotionRun, TheGameShowsThePromotedPictureOrNothingAndNeverFails)
{
    TempDir dir(std::filesystem::path(::testing::TempDir()) /
                ("ragbox_promotion_run_test_" + std::to_string(::getpid())));
    LocalHttpsServer server(dir.path());
    if (!server.ready())
    {
        GTEST_SKIP() << server.problem();
    }
    const std::array<PromoSlot, 5> good{PromoSlot{kGame, server.url("/picture.png"), "100"}, PromoSlot{},
                                        PromoSlot{}, PromoSlot{}, PromoSlot{}};
    server.serve("picture.png", pngPicture(300, 150, dir.path()));
    server.serve("broken.png", "\x89PNG\r\n\x1a\nnot really");
    server.serve("list.txt", promoListText(good));
    server.serve("big.txt", promoListText(good) + std::string(70 * 1024, ' '));
    std::array<PromoSlot, 5> broken = good;
    broken[0].picture = server.url("/broken.png");
    server.serve("broken.txt", promoListText(broken));
    std::array<PromoSlot, 5> latin1 = good;
    latin1[0].link = "https://example.com/caf\xe9";
    server.serve("latin1.txt", promoListText(latin1));
    server.serve("byte80.txt", promoListText(good) + "\x80");
    // 20000 empty scans in 200 KB: minutes of decoding on the game thread before they were counted.
    server.serve("scans.jpg", progressiveJpeg(2048, 2048, 20000));
    std::array<PromoSlot, 5> scans = good;
    scans[0].picture = server.url("/scans.jpg");
    server.serve("scans.txt", promoListText(scans));
    std::ofstream(dir.path() / "play.script")
        << "frames 5\npress promoBanner\nframes 1\ndump " << (dir.path() / "state.json").string()
        << "\nscreenshot " << (dir.path() / "frame.png").string() << "\n";

    const RunCase cases[] = {
        {"list and picture", "/list.txt", true},
        {"an unreachable address", "https://127.0.0.1:1/list.txt", false},
        {"a 404", "/missing.txt", false},
        {"a list over the size limit", "/big.txt", false},
        {"a picture that does not decode", "/broken.txt", false},
        {"a list holding the byte 0x80", "/byte80.txt", false},
        {"a link in ISO-8859-1", "/latin1.txt", false},
        {"a picture of 20002 scans", "/scans.txt", false},
    };
    for (const RunCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string list = c.listPath.rfind("https", 0) == 0 ? c.listPath : server.url(c.listPath);
        const RunResult run =
            runCommand(shellQuote(RAGBOX_BINARY) + " --headless --promo-list " + shellQuote(list) +
                           " --ca-file " + shellQuote(server.certFile()) + " --script " +
                           shellQuote((dir.path() / "play.script").string()),
                       dir.path());
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const nlohmann::json dump = nlohmann::json::parse(readText(dir.path() / "state.json"));
        const nlohmann::json* banner = named(dump, "promoBanner");
        const nlohmann::json* frame = named(dump, "okvir");
        ASSERT_TRUE(banner && frame);
        EXPECT_EQ((*banner)["sprite"]["visible"], c.shown);
        EXPECT_EQ((*frame)["active"], c.shown);
        EXPECT_EQ(dump["openedUrls"], c.shown ? nlohmann::json::array({kGame}) : nlohmann::json::array());
        EXPECT_TRUE(std::filesystem::exists(dir.path() / "frame.png"));
    }
}

} // namespace
