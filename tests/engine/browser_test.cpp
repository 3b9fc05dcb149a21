// Links the game opens: only https addresses of a plain host; on the desktop each is remembered.
#include "engine/platform/browser.h"

#include <gtest/gtest.h>

using namespace ragbox::engine;

namespace
{

// Links longer than 2048 characters are not opened.
constexpr std::size_t kLongestLink = 2048;

struct LinkCase
{
    std::string url;
    bool opened;
};

TEST(Browser, OnlyHttpsLinksOfAPlainHostAreOpened)
{
    const LinkCase cases[] = {
        {"https://play.example.com/store/apps/details?id=com.example.game", true},
        {"https://example.com", true},
        {"https://example.com/", true},
        {"https://127.0.0.1:8443/a#b", true},
        {"https://sub-domain.example.co.uk/path/to?x=1&y=%20", true},
        {"http://example.com/", false},
        {"HTTPS://example.com/", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"intent://scan/#Intent;scheme=zxing;end", false},
        {"market://details?id=com.example", false},
        {"https://user:pass@example.com/", false},
        {"https://example.com@evil.example/", false},
        {"https://[::1]/", false},
        {"https:///path", false},
        {"https://.example.com/", false},
        {"https://exa..mple.com/", false},
        {"https://example.com:/", false},
        {"https://example.com:123456/", false},
        {"https://example.com/a b", false},
        {"https://example.com/a\nb", false},
        {"\nhttps://example.com/", false},
        {"https://example.com/\n", false},
        {"https://example.com\\evil.example/", false},
        {"https://exämple.com/", false},
        {"https://example.com/" + std::string(kLongestLink, 'a'), false},
        {"", false},
    };
    for (const LinkCase& c : cases)
    {
        SCOPED_TRACE(c.url);
        Browser browser(BrowserDef{false, true});
        EXPECT_EQ(Browser::isOpenableLink(c.url), c.opened);
        EXPECT_EQ(browser.open(c.url), c.opened);
        EXPECT_EQ(browser.opened().size(), c.opened ? 1u : 0u);
    }
}

TEST(Browser, OnlyARecordingBrowserRemembersLinks)
{
    Browser quiet(BrowserDef{false, false});
    EXPECT_TRUE(quiet.open("https://example.com/"));
    EXPECT_TRUE(quiet.opened().empty());
}

} // namespace
