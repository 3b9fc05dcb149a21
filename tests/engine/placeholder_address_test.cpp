// A build without its real promotion list keeps addresses under the reserved .invalid domain: they are never
// downloaded, so such a build asks no resolver and waits for nothing.
#include "engine/net/http.h"
#include "engine/net/placeholder_address.h"

#include <gtest/gtest.h>

using namespace ragbox::engine;

TEST(PlaceholderAddress, HostsUnderTheInvalidDomainAreKnown)
{
    struct Case
    {
        const char* url;
        bool placeholder;
    };
    for (const Case& c : {Case{"https://promo.ragbox.invalid/newAndroidAds.txt", true},
                          Case{"https://PROMO.Ragbox.INVALID/x", true}, Case{"https://host.invalid./x", true},
                          Case{"https://host.invalid:8443/x", true}, Case{"https://u:p@host.invalid/x", true},
                          Case{"https://invalid/x", true}, Case{"https://example.com/x.invalid", false},
                          Case{"https://invalid.example.com/x", false}, Case{"https://notinvalid/x", false},
                          Case{"https://example.com/?next=a.invalid", false},
                          Case{"https://a.invalid@example.com/x", false}, Case{"not an address", false}})
    {
        EXPECT_EQ(isPlaceholderAddress(c.url), c.placeholder) << c.url;
    }
}

TEST(PlaceholderAddress, IsRefusedAtOnceWithoutAskingTheNetwork)
{
    HttpRequest request;
    request.url = "https://promo.ragbox.invalid/newAndroidAds.txt";
    const HttpResponse response = Http::fetch(request);
    EXPECT_FALSE(response.ok);
    // Refused before curl starts: a failed lookup would say it could not resolve the host instead.
    EXPECT_NE(response.error.find("placeholder"), std::string::npos) << response.error;
}
