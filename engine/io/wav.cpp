// The WAV length reader: walks the RIFF chunks of a PCM file without ever reading past its end.
#include "engine/io/asset_files.h"
#include "engine/io/bytes.h"

#include <cstdint>
#include <string_view>

namespace ragbox::engine
{

namespace
{

constexpr std::uint16_t kPcmFormat = 1;
constexpr std::size_t kChunkHeaderBytes = 8;     // id and size
constexpr std::size_t kPcmFormatBytes = 16;      // the fields of a PCM fmt chunk
constexpr std::size_t kRiffHeaderBytes = 12;     // "RIFF", size, "WAVE"
constexpr std::uint32_t kMaxSampleRate = 384000; // Hz; anything above is not a sound file of ours

// The byte rate of a PCM fmt chunk whose body starts at `at` and holds `size` bytes.
std::uint32_t pcmByteRate(const ByteReader& b, std::size_t at, std::uint32_t size)
{
    if (size < kPcmFormatBytes)
    {
        b.fail("WAV format chunk too short");
    }
    const std::uint16_t format = b.u16(at);
    const std::uint16_t channels = b.u16(at + 2);
    const std::uint32_t sampleRate = b.u32(at + 4);
    const std::uint32_t byteRate = b.u32(at + 8);
    const std::uint16_t blockAlign = b.u16(at + 12);
    const std::uint16_t bitsPerSample = b.u16(at + 14);
    if (format != kPcmFormat)
    {
        b.fail("WAV file not in PCM format (format " + std::to_string(format) + ")");
    }
    const bool sampleBitsKnown =
        bitsPerSample == 8 || bitsPerSample == 16 || bitsPerSample == 24 || bitsPerSample == 32;
    if (channels == 0 || sampleRate == 0 || sampleRate > kMaxSampleRate || !sampleBitsKnown)
    {
        b.fail("WAV format with " + std::to_string(channels) + " channels, " + std::to_string(sampleRate) +
               " Hz, " + std::to_string(bitsPerSample) + " bits");
    }
    const std::uint64_t frameBytes = std::uint64_t(channels) * (bitsPerSample / 8u);
    if (blockAlign != frameBytes || byteRate != frameBytes * sampleRate)
    {
        b.fail("WAV format whose byte rate or block size does not match its samples");
    }
    return byteRate;
}

} // namespace

float wavLength(const std::string& bytes, const std::string& file)
{
    const ByteReader b(bytes, file, "WAV");
    if (b.size() < kRiffHeaderBytes || b.text(0, 4) != "RIFF" || b.text(8, 4) != "WAVE")
    {
        b.fail("not a WAV file");
    }
    std::uint32_t byteRate = 0;
    std::size_t at = kRiffHeaderBytes;
    while (b.size() - at >= kChunkHeaderBytes)
    {
        const std::string_view id = b.text(at, 4);
        const std::uint32_t size = b.u32(at + 4);
        const std::size_t body = at + kChunkHeaderBytes;
        if (size > b.size() - body)
        {
            b.fail("WAV chunk '" + std::string(id) + "' claims " + std::to_string(size) +
                   " bytes, but only " + std::to_string(b.size() - body) + " follow");
        }
        if (id == "fmt ")
        {
            byteRate = pcmByteRate(b, body, size);
        }
        else if (id == "data")
        {
            if (byteRate == 0)
            {
                b.fail("WAV data chunk before its format chunk");
            }
            if (size == 0)
            {
                b.fail("WAV file without samples");
            }
            return static_cast<float>(static_cast<double>(size) / byteRate);
        }
        // Chunks are padded to an even size; the pad byte may be missing at the very end.
        at = body + size + (size & 1u);
        if (at > b.size())
        {
            break;
        }
    }
    b.fail("WAV file without a format or data chunk");
}

} // namespace ragbox::engine
