// Readers of the authored file formats, working on bytes in memory so that tests and fuzz targets can feed
// them directly. Assets::loadAll reads the files and hands their bytes to these.
#pragma once

#include "engine/core/math.h"

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace ragbox::engine
{

/// Largest width or height an SVG may declare, in SVG pixels.
inline constexpr float kMaxSvgSide = 8192.0f;

/// Parses JSON text. Throws AssetError naming `file` when it is not valid JSON.
nlohmann::json parseJson(const std::string& text, const std::string& file);

/// The size an SVG declares (width and height attributes, else its viewBox), in SVG pixels.
/// Throws AssetError naming `file` when there is no <svg> element or its size is missing, not finite,
/// or larger than kMaxSvgSide.
Vec2 svgPixelSize(const std::string& text, const std::string& file);

/// Checks that an SVG is a picture: it rasterises, and draws at least one visible pixel.
/// Throws AssetError naming `file` otherwise.
void checkSvgDraws(const std::string& text, const std::string& file);

/// Length in seconds of an uncompressed PCM WAV file, from its fmt and data chunks.
/// Throws AssetError naming `file` when it is not such a file, or a chunk runs past its end.
float wavLength(const std::string& bytes, const std::string& file);

/// Length in seconds of an Ogg Vorbis file: the granule position of its last page over its sample rate.
/// Throws AssetError naming `file` when it is not one Vorbis stream, or a page runs past its end.
float oggVorbisLength(const std::string& bytes, const std::string& file);

} // namespace ragbox::engine
