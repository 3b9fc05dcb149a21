// The web build leaves out the request headers a browser refuses from a page (it would report each on the
// console and send its own), and keeps the rest.
#include "engine/net/browser_headers.h"

#include <gtest/gtest.h>

using ragbox::engine::browserRefusesRequestHeader;

TEST(BrowserRequestHeaders, TheBrowsersOwnAreLeftOutWhateverTheirCase)
{
    for (const char* name : {"User-Agent", "user-agent", "USER-AGENT", "Host", "Cookie", "Referer", "Origin",
                             "Content-Length", "Proxy-Authorization", "Sec-Fetch-Mode", "Connection", "DNT"})
    {
        EXPECT_TRUE(browserRefusesRequestHeader(name)) << name;
    }
}

TEST(BrowserRequestHeaders, OtherHeadersAreSent)
{
    for (const char* name : {"Accept", "Accept-Language", "X-Promo-Client", "Authorization", "Cache-Control",
                             "User-Agents", "Hosting", "Secret"})
    {
        EXPECT_FALSE(browserRefusesRequestHeader(name)) << name;
    }
}
