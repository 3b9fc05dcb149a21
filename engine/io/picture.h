// Pictures that arrive at run time (a download): their size read from the file's header before anything is
// decoded, and decoding into pixels that a sprite can show.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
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

/// The most scans a JPEG may have to be decoded. A baseline JPEG has one scan per colour (or one for all),
/// a progressive one about ten; each scan makes the decoder pass over the whole picture again, so a picture
/// of thousands of empty scans would keep it busy for minutes.
inline constexpr std::size_t kMaxJpegScans = 32;

/// The number of scans (start-of-scan markers) of a JPEG up to its end-of-image marker, read from its
/// markers without decoding: segments are skipped by their length, the data of a scan byte by byte up to
/// the next marker. 0 for data that is no JPEG.
std::size_t countJpegScans(std::string_view bytes);

/// What bounds one decode: a moment after which it is dropped, and a flag that drops it at once.
struct DecodeLimits
{
    /// The decode is dropped when it still reads after this moment.
    std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max();
    /// The decode is dropped soon after this turns true; null for never.
    const std::atomic<bool>* cancel = nullptr;
};

/// Decoded pixels, 8-bit RGBA in rows from the top.
struct Picture
{
    int width = 0;                    ///< pixels
    int height = 0;                   ///< pixels
    std::vector<std::uint8_t> pixels; ///< width * height * 4 bytes
};

/// Decodes a PNG or JPEG whose header passes pictureSizeAllowed; nothing when the header is refused, a
/// PNG's chunks run past the end of the data or lack their closing IEND, a JPEG has more than kMaxJpegScans
/// scans, the data does not decode to the size its header gave, or the limits dropped the decode (the
/// decoder reads its data in pieces, and a read after the deadline or the cancel ends it).
std::shared_ptr<const Picture> decodePicture(std::string_view bytes, const DecodeLimits& limits = {});

} // namespace ragbox::engine
