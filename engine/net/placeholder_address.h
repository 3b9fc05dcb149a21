// Placeholder download addresses: a build that was not given its real promotion list keeps addresses under
// the reserved .invalid domain, which never resolves. Neither HTTP client starts a download of one, so such
// a build asks no resolver, waits for nothing and leaves no failed request on a browser's console.
#pragma once

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

namespace ragbox::engine
{

/// True when the host of an http(s) address lies in the reserved .invalid domain (case-insensitive, a
/// trailing dot allowed).
inline bool isPlaceholderAddress(std::string_view url)
{
    const std::size_t scheme = url.find("://");
    if (scheme == std::string_view::npos)
    {
        return false;
    }
    std::string_view authority = url.substr(scheme + 3);
    authority = authority.substr(0, authority.find_first_of("/?#"));
    if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos)
    {
        authority.remove_prefix(at + 1);
    }
    std::string_view host = authority.substr(0, authority.find(':'));
    if (!host.empty() && host.back() == '.')
    {
        host.remove_suffix(1);
    }
    std::string lower(host);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower == "invalid" || (lower.size() > 8 && lower.ends_with(".invalid"));
}

} // namespace ragbox::engine
