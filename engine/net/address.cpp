#include "engine/net/address.h"

namespace ragbox::engine
{

bool isDownloadAddress(std::string_view url)
{
    constexpr std::string_view kScheme = "https://";
    if (url.substr(0, kScheme.size()) != kScheme)
    {
        return false;
    }
    // Browsers end the host part at a backslash too; an '@' after one is refused as well, since other
    // parsers read it as the end of a user name.
    const std::string_view authority =
        url.substr(kScheme.size(), url.find_first_of("/?#", kScheme.size()) - kScheme.size());
    return authority.find('@') == std::string_view::npos;
}

} // namespace ragbox::engine
