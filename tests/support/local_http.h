// The network of a test world: every download is answered at once on the game thread, from bodies the test
// serves or with a refusal, so that no test waits on a resolver or reaches a host outside this machine.
// Every address asked for is recorded; one outside this machine that nobody expected fails the test when
// its world goes.
#pragma once

#include "engine/net/http.h"

#include <map>
#include <string>
#include <vector>

namespace ragbox::testing
{

/// An address on this machine where nothing listens. A test that runs the game as a program gives it as the
/// promotion list (--promo-list), so that the game's start is refused at once instead of asking the network.
inline constexpr const char* kNoPromotionList = "https://127.0.0.1:1/no-promotion-list.txt";

/// Whether an address names this machine: a host in 127.0.0.0/8, "localhost" or [::1].
bool isLoopbackAddress(const std::string& url);

/// Answers a test world's downloads in place of the network (the test-world builder installs one in
/// every world). An address it serves gets its body with status 200. An address on this machine goes to
/// the real client only where the test allows it (a local HTTPS server the test started), and is refused
/// otherwise. Any other address is refused; unless it is one of the game's own promotion lists, which every
/// game scene asks for at start, it is also listed as unexpected.
class LocalHttp
{
  public:
    /// Serves `body` with status 200 for exactly this address from now on.
    void serve(const std::string& url, std::string body);
    /// Lets addresses on this machine that are not served reach the real client (a test's own server).
    void allowLoopback(bool allow) { m_loopback = allow; }

    /// Answers one request (the HTTP client calls it from get()).
    engine::HttpResponse answer(const engine::HttpRequest& request);

    /// Every address asked for so far, in order.
    const std::vector<std::string>& requested() const { return m_requested; }
    /// The addresses outside this machine that were asked for and that nothing expected.
    const std::vector<std::string>& unexpected() const { return m_unexpected; }

  private:
    std::map<std::string, std::string> m_served;
    std::vector<std::string> m_requested;
    std::vector<std::string> m_unexpected;
    bool m_loopback = false;
};

} // namespace ragbox::testing
