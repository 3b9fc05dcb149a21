/*
 * Stands in for the network by deciding each request from its address alone. A request is first
 * recorded, then looked up among the served bodies, then tested for a host on this machine, and
 * otherwise refused. The loopback test first cuts the host out of the address and then compares
 * it, so a port, a user part or upper case makes no difference. Refusals come back as ordinary
 * responses with an error text, not as exceptions.
 */
#include "tests/support/local_http.h"

#include "monetisation/promo_settings.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace ragbox::testing
{

namespace
{

// The host of an address, lower case, without brackets, port or user: "" when there is none.
std::string hostOf(const std::string& url)
{
    const std::size_t scheme = url.find("://");
    if (scheme == std::string::npos)
    {
        return "";
    }
    const std::size_t start = scheme + 3;
    const std::size_t end = url.find_first_of("/?#", start);
    std::string authority = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // The user part goes before the host is read, so "localhost@other" counts as "other" and not
    // as this machine.
    if (const std::size_t at = authority.rfind('@'); at != std::string::npos)
    {
        authority.erase(0, at + 1);
    }
    std::string host;
    // An IPv6 host has colons of its own, so it ends at the bracket and not at the first colon:
    // "[::1]:80" gives "::1".
    if (!authority.empty() && authority[0] == '[')
    {
        const std::size_t close = authority.find(']');
        host = close == std::string::npos ? "" : authority.substr(1, close - 1);
    }
    else
    {
        host = authority.substr(0, authority.find(':'));
    }
    std::transform(host.begin(), host.end(), host.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return host;
}

// Whether a host is a dotted IPv4 address in 127.0.0.0/8.
bool isLoopbackIpv4(const std::string& host)
{
    std::istringstream parts(host);
    std::string part;
    int count = 0;
    bool loopback = false;
    while (std::getline(parts, part, '.'))
    {
        const bool digits =
            !part.empty() && part.size() <= 3 &&
            std::all_of(part.begin(), part.end(), [](unsigned char c) { return std::isdigit(c); });
        // The digit and length checks come first, so std::stoi gets one to three digits and can
        // neither throw nor overflow.
        if (!digits || std::stoi(part) > 255)
        {
            return false;
        }
        loopback = count == 0 ? part == "127" : loopback;
        ++count;
    }
    // std::getline gives no empty part after a final dot, so "127.0.0.1." also counts four parts;
    // the last check turns it down.
    return count == 4 && loopback && host.back() != '.';
}

// The game's own promotion lists: every game scene asks for one of them when it starts.
bool isBuiltInPromotionList(const std::string& url)
{
    return url == androidPromoListAddress() || url == iosPromoListAddress() || url == oldPromoListAddress();
}

engine::HttpResponse refused(const std::string& why)
{
    engine::HttpResponse response;
    response.error = why;
    return response;
}

} // namespace

bool isLoopbackAddress(const std::string& url)
{
    const std::string host = hostOf(url);
    return host == "localhost" || host == "::1" || isLoopbackIpv4(host);
}

void LocalHttp::serve(const std::string& url, std::string body)
{
    m_served[url] = std::move(body);
}

engine::HttpResponse LocalHttp::answer(const engine::HttpRequest& request)
{
    m_requested.push_back(request.url);
    if (const auto served = m_served.find(request.url); served != m_served.end())
    {
        // A body of exactly maxBytes still passes.
        if (served->second.size() > request.maxBytes)
        {
            return refused("refused: the body is larger than the request allows");
        }
        engine::HttpResponse response;
        response.ok = true;
        response.status = 200;
        response.body = served->second;
        return response;
    }
    if (isLoopbackAddress(request.url))
    {
        return m_loopback ? engine::Http::fetch(request) : refused("refused: this test serves nothing there");
    }
    if (!isBuiltInPromotionList(request.url))
    {
        m_unexpected.push_back(request.url);
    }
    return refused("refused: a test world does not reach the network");
}

} // namespace ragbox::testing
