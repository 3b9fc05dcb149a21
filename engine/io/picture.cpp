#include "engine/io/picture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

namespace ragbox::engine
{

namespace
{

unsigned byteAt(std::string_view bytes, std::size_t i)
{
    return static_cast<unsigned char>(bytes[i]);
}

unsigned bigEndian16(std::string_view b, std::size_t i)
{
    return (byteAt(b, i) << 8) | byteAt(b, i + 1);
}

std::uint32_t bigEndian32(std::string_view b, std::size_t i)
{
    return (std::uint32_t{byteAt(b, i)} << 24) | (std::uint32_t{byteAt(b, i + 1)} << 16) |
           (std::uint32_t{byteAt(b, i + 2)} << 8) | std::uint32_t{byteAt(b, i + 3)};
}

std::optional<PictureHeader> sized(PictureFormat format, std::uint64_t width, std::uint64_t height)
{
    // Larger than any int is refused here, so that no caller converts it.
    if (width == 0 || height == 0 || width > 0x7fffffff || height > 0x7fffffff)
    {
        return std::nullopt;
    }
    return PictureHeader{format, static_cast<int>(width), static_cast<int>(height)};
}

// PNG: the signature, then the IHDR chunk with the width and height as 32-bit big-endian numbers.
std::optional<PictureHeader> pngHeader(std::string_view b)
{
    static constexpr char kSignature[] = "\x89PNG\r\n\x1a\n";
    if (b.size() < 24 || b.substr(0, 8) != std::string_view(kSignature, 8) || b.substr(12, 4) != "IHDR")
    {
        return std::nullopt;
    }
    return sized(PictureFormat::Png, bigEndian32(b, 16), bigEndian32(b, 20));
}

// True when the PNG's chunks, from the one after the signature, each lie wholly inside the data and an IEND
// chunk closes them. The PNG decoder keeps asking for the rest of a chunk that claims more than the data
// holds, and never stops; such data must not reach it.
bool pngChunksComplete(std::string_view b)
{
    std::size_t at = 8; // after the signature
    while (b.size() - at >= 12)
    {
        const std::uint64_t length = bigEndian32(b, at);
        if (length > b.size() - at - 12)
        {
            return false;
        }
        if (b.substr(at + 4, 4) == "IEND")
        {
            return true;
        }
        at += 12 + static_cast<std::size_t>(length); // length, type, data, checksum
    }
    return false;
}

// A JPEG start-of-frame marker (baseline, progressive, lossless, arithmetic; not DHT, JPG or DAC).
bool startOfFrame(unsigned marker)
{
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// JPEG: the start-of-image marker, then segments up to the first start of frame, which holds the height
// and the width as 16-bit big-endian numbers.
std::optional<PictureHeader> jpegHeader(std::string_view b)
{
    if (b.size() < 4 || byteAt(b, 0) != 0xFF || byteAt(b, 1) != 0xD8)
    {
        return std::nullopt;
    }
    std::size_t at = 2;
    while (at + 4 <= b.size())
    {
        if (byteAt(b, at) != 0xFF)
        {
            return std::nullopt;
        }
        const unsigned marker = byteAt(b, at + 1);
        if (marker == 0xFF)
        {
            ++at; // fill byte
            continue;
        }
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
        {
            at += 2; // markers without a length
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA)
        {
            return std::nullopt; // the image data or its end before any frame
        }
        const unsigned length = bigEndian16(b, at + 2);
        if (length < 2)
        {
            return std::nullopt;
        }
        if (startOfFrame(marker))
        {
            if (length < 7 || at + 9 > b.size())
            {
                return std::nullopt;
            }
            return sized(PictureFormat::Jpeg, bigEndian16(b, at + 7), bigEndian16(b, at + 5));
        }
        at += 2 + length;
    }
    return std::nullopt;
}

// A restart marker inside a scan's data, or a stuffed zero: both belong to the scan.
bool partOfScanData(unsigned second)
{
    return second == 0x00 || (second >= 0xD0 && second <= 0xD7);
}

// Skips bytes that are no marker: a scan's data, or stray bytes between segments (which decoders skip as
// well, so scans hidden behind them still count).
std::size_t nextMarker(std::string_view b, std::size_t at)
{
    while (at + 1 < b.size())
    {
        if (byteAt(b, at) == 0xFF)
        {
            const unsigned second = byteAt(b, at + 1);
            if (second == 0xFF)
            {
                ++at; // fill byte before a marker
                continue;
            }
            if (!partOfScanData(second))
            {
                return at;
            }
            at += 2;
            continue;
        }
        ++at;
    }
    return b.size();
}

// The data of a picture for the image library: read in pieces, and refused once the limits say stop.
struct LimitedReader
{
    std::string_view bytes;
    std::size_t at = 0;
    DecodeLimits limits;
    bool stopped = false;
};

LimitedReader& readerOf(SDL_RWops* rw)
{
    return *static_cast<LimitedReader*>(rw->hidden.unknown.data1);
}

Sint64 readerSize(SDL_RWops* rw)
{
    return static_cast<Sint64>(readerOf(rw).bytes.size());
}

Sint64 readerSeek(SDL_RWops* rw, Sint64 offset, int whence)
{
    LimitedReader& r = readerOf(rw);
    const Sint64 size = static_cast<Sint64>(r.bytes.size());
    const Sint64 from = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? static_cast<Sint64>(r.at) : size;
    if (offset < -from || offset > size - from)
    {
        return SDL_SetError("seek outside the picture");
    }
    r.at = static_cast<std::size_t>(from + offset);
    return static_cast<Sint64>(r.at);
}

std::size_t readerRead(SDL_RWops* rw, void* out, std::size_t size, std::size_t count)
{
    LimitedReader& r = readerOf(rw);
    if (r.stopped || std::chrono::steady_clock::now() > r.limits.deadline ||
        (r.limits.cancel && r.limits.cancel->load()))
    {
        r.stopped = true;
        return 0; // the decoder sees the end of the data and finishes soon
    }
    if (size == 0)
    {
        return 0;
    }
    const std::size_t whole = std::min(count, (r.bytes.size() - r.at) / size);
    std::memcpy(out, r.bytes.data() + r.at, whole * size);
    r.at += whole * size;
    return whole;
}

std::size_t readerWrite(SDL_RWops*, const void*, std::size_t, std::size_t)
{
    return 0;
}

int readerClose(SDL_RWops* rw)
{
    SDL_FreeRW(rw);
    return 0;
}

SDL_RWops* openReader(LimitedReader& reader)
{
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw)
    {
        return nullptr;
    }
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->size = readerSize;
    rw->seek = readerSeek;
    rw->read = readerRead;
    rw->write = readerWrite;
    rw->close = readerClose;
    rw->hidden.unknown.data1 = &reader;
    return rw;
}

const char* sdlImageType(PictureFormat format)
{
    switch (format)
    {
    case PictureFormat::Png:
        return "PNG";
    case PictureFormat::Jpeg:
        return "JPG";
    }
    return "PNG";
}

} // namespace

std::optional<PictureHeader> readPictureHeader(std::string_view bytes)
{
    if (auto png = pngHeader(bytes))
    {
        return png;
    }
    return jpegHeader(bytes);
}

std::size_t countJpegScans(std::string_view b)
{
    if (b.size() < 2 || byteAt(b, 0) != 0xFF || byteAt(b, 1) != 0xD8)
    {
        return 0;
    }
    std::size_t scans = 0;
    std::size_t at = 2;
    for (;;)
    {
        at = nextMarker(b, at);
        if (at + 2 > b.size())
        {
            return scans;
        }
        const unsigned marker = byteAt(b, at + 1);
        if (marker == 0xD9)
        {
            return scans; // the end of the image
        }
        if (marker == 0xD8 || marker == 0x01)
        {
            at += 2; // markers without a length
            continue;
        }
        if (at + 4 > b.size())
        {
            return scans;
        }
        const unsigned length = bigEndian16(b, at + 2);
        if (marker == 0xDA)
        {
            ++scans;
        }
        at += 2 + std::max(length, 2u);
    }
}

bool pictureSizeAllowed(const PictureHeader& header)
{
    return header.width > 0 && header.height > 0 && header.width <= kMaxPictureSide &&
           header.height <= kMaxPictureSide;
}

std::shared_ptr<const Picture> decodePicture(std::string_view bytes, const DecodeLimits& limits)
{
    const std::optional<PictureHeader> header = readPictureHeader(bytes);
    if (!header || !pictureSizeAllowed(*header) || bytes.size() > static_cast<std::size_t>(INT32_MAX))
    {
        return nullptr;
    }
    if (header->format == PictureFormat::Png && !pngChunksComplete(bytes))
    {
        return nullptr;
    }
    // Counted before decoding: the decoder would pass over the whole picture once for every scan.
    if (header->format == PictureFormat::Jpeg && countJpegScans(bytes) > kMaxJpegScans)
    {
        return nullptr;
    }
    LimitedReader reader{bytes, 0, limits};
    SDL_RWops* rw = openReader(reader);
    if (!rw)
    {
        return nullptr;
    }
    // Decoded by the format its header names, so no other decoder of the library ever sees the data.
    SDL_Surface* decoded = IMG_LoadTyped_RW(rw, 1, sdlImageType(header->format));
    if (!decoded || reader.stopped)
    {
        SDL_FreeSurface(decoded); // a decode that ran out of time is cut short: its pixels are not whole
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (!rgba)
    {
        return nullptr;
    }
    std::shared_ptr<Picture> picture;
    // A decoded size other than the header's means a lying header.
    const bool sizeMatches = rgba->w == header->width && rgba->h == header->height;
    if (sizeMatches && SDL_LockSurface(rgba) == 0)
    {
        picture = std::make_shared<Picture>();
        picture->width = rgba->w;
        picture->height = rgba->h;
        const std::size_t rowBytes = static_cast<std::size_t>(rgba->w) * 4;
        picture->pixels.resize(rowBytes * static_cast<std::size_t>(rgba->h));
        for (int y = 0; y < rgba->h; ++y)
        {
            std::memcpy(picture->pixels.data() + rowBytes * static_cast<std::size_t>(y),
                        static_cast<const std::uint8_t*>(rgba->pixels) +
                            static_cast<std::size_t>(y) * rgba->pitch,
                        rowBytes);
        }
        SDL_UnlockSurface(rgba);
    }
    SDL_FreeSurface(rgba);
    return picture;
}

} // namespace ragbox::engine
