// Request headers that a browser's fetch refuses to take from a page: it sends its own (User-Agent, Host,
// Cookie, ...) and reports every attempt as an error on the page's console. The web build leaves them out.
#pragma once

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <string_view>

namespace ragbox::engine
{

/// True when a browser refuses a page's request header of this name (case-insensitive): the fetch
/// standard's forbidden names, the Proxy- and Sec- prefixes, and User-Agent, which Chromium keeps for
/// itself as well.
inline bool browserRefusesRequestHeader(std::string_view name)
{
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    static constexpr std::array<std::string_view, 22> kForbidden = {"accept-charset",
                                                                    "accept-encoding",
                                                                    "access-control-request-headers",
                                                                    "access-control-request-method",
                                                                    "connection",
                                                                    "content-length",
                                                                    "cookie",
                                                                    "cookie2",
                                                                    "date",
                                                                    "dnt",
                                                                    "expect",
                                                                    "host",
                                                                    "keep-alive",
                                                                    "origin",
                                                                    "referer",
                                                                    "set-cookie",
                                                                    "te",
                                                                    "trailer",
                                                                    "transfer-encoding",
                                                                    "upgrade",
                                                                    "via",
                                                                    "user-agent"};
    const std::string_view n = lower;
    return std::find(kForbidden.begin(), kForbidden.end(), n) != kForbidden.end() ||
           n.starts_with("proxy-") || n.starts_with("sec-");
}

} // namespace ragbox::engine
