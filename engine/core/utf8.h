// Text that comes from outside (a download, a script) is checked as UTF-8 where it enters, so that every
// text the game holds can be written into the state dump.
#pragma once

#include <string_view>

namespace ragbox::engine
{

/// True when `text` is well-formed UTF-8: no stray continuation bytes, no sequence cut short, no overlong
/// form, no surrogate and nothing above U+10FFFF.
bool isValidUtf8(std::string_view text);

} // namespace ragbox::engine
