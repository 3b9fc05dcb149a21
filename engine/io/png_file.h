// Writing pictures as PNG files, with every failure reported.
#pragma once

#include <string>

struct SDL_Surface;

namespace ragbox::engine
{

/// Writes a surface as a PNG file; false when it cannot be encoded or the file cannot be written in full
/// (a missing folder, a full disk).
bool writePng(SDL_Surface& surface, const std::string& path);

} // namespace ragbox::engine
