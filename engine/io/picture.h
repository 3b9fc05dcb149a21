// Pictures that arrive at run time (a download): their size read from the file's header before anything is
// decoded, and decoding into pixels that a sprite can show.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace ragbox::engine
{

/// The picture formats read at run time: PNG and JPEG only, the formats promotion pictures come in. Any
/// other (a GIF, an SVG) is refused, so that no other decoder of the library ever sees downloaded bytes.
enum class PictureFormat
{
    Png,
    Jpeg,
};

/// What a picture file's header says.
struct PictureHeader
{
    PictureFormat format = PictureFormat::Png;
    int width = 0;  ///< pixels
    int height = 0; ///< pixels
};

/// The widest and tallest picture decoded at run time, in pixels.
inline constexpr int kMaxPictureSide = 2048;

/// Reads the format and the size of a PNG or JPEG from its first bytes, without decoding it. Nothing
/// for any other data, a header cut short, or a size of 0.
std::optional<PictureHeader> readPictureHeader(std::string_view bytes);

/// True when the header's size is at most kMaxPictureSide in both directions.
bool pictureSizeAllowed(const PictureHeader& header);

/// Decoded pixels, 8-bit RGBA in rows from the top.
struct Picture
{
    int width = 0;                    ///< pixels
    int height = 0;                   ///< pixels
    std::vector<std::uint8_t> pixels; ///< width * height * 4 bytes
};

/// Decodes a PNG or JPEG whose header passes pictureSizeAllowed; nothing when the header is refused, a
/// PNG's chunks run past the end of the data or lack their closing IEND, or the data does not decode to the
/// size its header gave.
std::shared_ptr<const Picture> decodePicture(std::string_view bytes);

} // namespace ragbox::engine
