// Which addresses are downloaded: https, and no user information (a user name or password before the
// host), which the client would send to the host as a login.
#pragma once

#include <string_view>

namespace ragbox::engine
{

/// True for an address that a download may fetch: it starts with "https://" and its part before the path
/// (up to the first '/', '?' or '#') holds no '@', so no user name or password is in it.
bool isDownloadAddress(std::string_view url);

} // namespace ragbox::engine
