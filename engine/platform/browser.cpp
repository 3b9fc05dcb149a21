#include "engine/platform/browser.h"

#include <SDL.h>

namespace ragbox::engine
{

namespace
{

bool hostCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
}

bool digit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

bool Browser::isOpenableLink(std::string_view url)
{
    constexpr std::string_view kScheme = "https://";
    if (url.size() > kMaxLinkLength || url.substr(0, kScheme.size()) != kScheme)
    {
        return false;
    }
    std::size_t at = kScheme.size();
    const std::size_t hostStart = at;
    while (at < url.size() && hostCharacter(url[at]))
    {
        ++at;
    }
    const std::string_view host = url.substr(hostStart, at - hostStart);
    if (host.empty() || host.front() == '.' || host.front() == '-' ||
        host.find("..") != std::string_view::npos)
    {
        return false;
    }
    if (at < url.size() && url[at] == ':')
    {
        const std::size_t portStart = ++at;
        while (at < url.size() && digit(url[at]))
        {
            ++at;
        }
        if (at == portStart || at - portStart > 5)
        {
            return false;
        }
    }
    if (at == url.size())
    {
        return true;
    }
    // After the host only a path, a query or a fragment: no user name, no second host, no blanks.
    if (url[at] != '/' && url[at] != '?' && url[at] != '#')
    {
        return false;
    }
    for (; at < url.size(); ++at)
    {
        const unsigned char c = static_cast<unsigned char>(url[at]);
        if (c <= 0x20 || c >= 0x7f || c == '\\')
        {
            return false;
        }
    }
    return true;
}

bool Browser::open(const std::string& url)
{
    if (!isOpenableLink(url))
    {
        return false;
    }
    if (m_def.recordOpened)
    {
        m_opened.push_back(url);
    }
    // SDL hands the address to the system's opener as one argument, never through a shell.
    return !m_def.systemBrowser || SDL_OpenURL(url.c_str()) == 0;
}

} // namespace ragbox::engine
