// Fuzzes the downloaded picture's header check and decoding: any bytes either give a size above zero read
// from the header, or nothing; only a size of at most 2048 x 2048 is decoded, and what decodes is no larger
// than its header said; a JPEG of more than 32 scans is never decoded.
#include "engine/io/picture.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace ragbox::engine;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::optional<PictureHeader> header = readPictureHeader(bytes);
    if (header && (header->width <= 0 || header->height <= 0))
    {
        std::abort();
    }
    const std::shared_ptr<const Picture> picture = decodePicture(bytes);
    if (picture)
    {
        if (!header || !pictureSizeAllowed(*header) || picture->width > header->width ||
            picture->height > header->height ||
            picture->pixels.size() != static_cast<std::size_t>(picture->width) * picture->height * 4 ||
            (header->format == PictureFormat::Jpeg && countJpegScans(bytes) > kMaxJpegScans))
        {
            std::abort();
        }
    }
    return 0;
}
