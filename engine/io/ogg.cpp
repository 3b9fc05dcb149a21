// The Ogg Vorbis length reader: the sample rate from the stream's identification header and the sample
// count from the granule position of its last page, walking the pages without ever reading past the end.
// The sound itself is decoded by SDL_mixer when it plays.
#include "engine/io/asset_files.h"
#include "engine/io/bytes.h"

#include <cstdint>
#include <string_view>

namespace ragbox::engine
{

namespace
{

constexpr std::size_t kPageHeaderBytes = 27;     // up to and with the segment count
constexpr std::size_t kIdentificationBytes = 30; // a Vorbis identification header
constexpr unsigned char kFirstPageFlag = 0x02;   // "beginning of stream"
constexpr std::uint64_t kNoGranule = ~0ull;      // a page on which no packet ends
constexpr std::uint32_t kMaxSampleRate = 384000; // Hz; anything above is not a sound file of ours

struct Page
{
    unsigned char flags = 0;
    std::uint64_t granule = kNoGranule;
    std::uint32_t serial = 0;
    std::size_t body = 0; // offset of its first packet byte
    std::size_t end = 0;  // offset just past it
};

Page pageAt(const ByteReader& b, std::size_t at)
{
    if (b.text(at, 4) != "OggS" || b.u8(at + 4) != 0)
    {
        b.fail("not an Ogg page at byte " + std::to_string(at));
    }
    Page p;
    p.flags = b.u8(at + 5);
    p.granule = b.u64(at + 6);
    p.serial = b.u32(at + 14);
    const std::size_t segments = b.u8(at + 26);
    std::size_t bodyBytes = 0;
    for (std::size_t i = 0; i < segments; ++i)
    {
        bodyBytes += b.u8(at + kPageHeaderBytes + i);
    }
    p.body = at + kPageHeaderBytes + segments;
    b.text(p.body, bodyBytes); // the whole body is there
    p.end = p.body + bodyBytes;
    return p;
}

} // namespace

float oggVorbisLength(const std::string& bytes, const std::string& file)
{
    const ByteReader b(bytes, file, "Ogg");
    if (b.size() < 4 || b.text(0, 4) != "OggS")
    {
        b.fail("not an Ogg file");
    }
    const Page first = pageAt(b, 0);
    if (!(first.flags & kFirstPageFlag) || first.end - first.body < kIdentificationBytes ||
        b.u8(first.body) != 1 || b.text(first.body + 1, 6) != "vorbis")
    {
        b.fail("Ogg file that does not start with a Vorbis stream");
    }
    const unsigned channels = b.u8(first.body + 11);
    const std::uint32_t sampleRate = b.u32(first.body + 12);
    if (b.u32(first.body + 7) != 0 || channels == 0 || sampleRate == 0 || sampleRate > kMaxSampleRate)
    {
        b.fail("Vorbis stream with " + std::to_string(channels) + " channels at " +
               std::to_string(sampleRate) + " Hz");
    }
    std::uint64_t samples = kNoGranule;
    for (std::size_t at = first.end; at < b.size();)
    {
        const Page p = pageAt(b, at);
        if (p.serial != first.serial)
        {
            b.fail("Ogg file of more than one stream");
        }
        if (p.granule != kNoGranule)
        {
            samples = p.granule;
        }
        at = p.end;
    }
    if (samples == kNoGranule || samples == 0 || samples > (1ull << 53))
    {
        b.fail("Ogg file without samples");
    }
    return static_cast<float>(static_cast<double>(samples) / sampleRate);
}

} // namespace ragbox::engine
