// The system browser: opens web addresses that the game links to, and remembers them on the desktop.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ragbox::engine
{

/// Settings for the browser.
struct BrowserDef
{
    bool systemBrowser = false; ///< hand links to the system's browser (SDL_OpenURL); off in headless runs
    bool recordOpened = false;  ///< remember every opened link (desktop development runs)
};

/// Opens links. Only an https address of a plain host is ever opened: "https://", a host of letters,
/// digits, '.' and '-', an optional port, then an optional path of printable characters without spaces.
class Browser
{
  public:
    explicit Browser(const BrowserDef& def = {}) : m_def(def) {}

    /// Opens a link; false when the link is refused (or the system could not open it).
    bool open(const std::string& url);
    /// The links opened so far, when recording.
    const std::vector<std::string>& opened() const { return m_opened; }

    /// True for a link that open() accepts.
    static bool isOpenableLink(std::string_view url);
    /// Longest link that is opened, in bytes.
    static constexpr std::size_t kMaxLinkLength = 2048;

  private:
    BrowserDef m_def;
    std::vector<std::string> m_opened;
};

} // namespace ragbox::engine
