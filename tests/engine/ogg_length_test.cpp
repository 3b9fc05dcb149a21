// The Ogg Vorbis length reader, which the web page's sounds need (headless runs and the dump keep a clip
// playing for its length): the sample count of the last page over the stream's sample rate, and broken
// files refused with the file's name. The asset loader reads Ogg clips beside WAV ones.
#include "engine/io/asset_files.h"
#include "engine/io/assets.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <unistd.h>

using namespace ragbox::engine;

namespace
{

std::string le(std::uint64_t v, int bytes)
{
    std::string s;
    for (int i = 0; i < bytes; ++i)
    {
        s += char((v >> (8 * i)) & 0xff);
    }
    return s;
}

constexpr unsigned char kFirst = 0x02;
constexpr unsigned char kLast = 0x04;
constexpr std::uint64_t kNoGranule = ~0ull;

// One Ogg page holding `body` (up to 255 * 255 bytes), CRC left zero: the reader does not check it.
std::string page(unsigned char flags, std::uint64_t granule, std::uint32_t serial, const std::string& body)
{
    std::string segments;
    std::size_t left = body.size();
    do
    {
        const std::size_t n = std::min<std::size_t>(left, 255);
        segments += char(n);
        left -= n;
    } while (left > 0 || segments.back() == char(255));
    return "OggS" + std::string(1, '\0') + char(flags) + le(granule, 8) + le(serial, 4) + le(0, 4) +
           le(0, 4) + char(segments.size()) + segments + body;
}

// A Vorbis identification header: channels, sample rate, then bit rates, block sizes and framing.
std::string identification(unsigned channels, std::uint32_t rate, const char* codec = "vorbis")
{
    return std::string(1, '\1') + codec + le(0, 4) + char(channels) + le(rate, 4) + std::string(12, '\0') +
           char(0xb8) + char(1);
}

// A stream of three pages, as an encoder writes it: headers, then audio up to `samples`.
std::string stream(std::uint64_t samples, std::uint32_t rate = 22050)
{
    return page(kFirst, 0, 7, identification(1, rate)) + page(0, 0, 7, std::string(300, 'h')) +
           page(0, kNoGranule, 7, std::string(600, 'a')) + page(kLast, samples, 7, std::string(40, 'a'));
}

TEST(OggLength, AVorbisStreamLastsTheSamplesOfItsLastPage)
{
    EXPECT_FLOAT_EQ(oggVorbisLength(stream(11025), "half.ogg"), 0.5f);
    EXPECT_FLOAT_EQ(oggVorbisLength(stream(44100 * 3, 44100), "three.ogg"), 3.0f);
    // A body of more than one segment, and a page without a packet end in the middle.
    EXPECT_FLOAT_EQ(oggVorbisLength(page(kFirst, 0, 1, identification(2, 8000)) +
                                        page(0, 4000, 1, std::string(700, 'x')) +
                                        page(kLast, kNoGranule, 1, std::string(10, 'x')),
                                    "long.ogg"),
                    0.5f);
}

struct BadOgg
{
    const char* what;
    std::string bytes;
    const char* expected;
};

void PrintTo(const BadOgg& c, std::ostream* os)
{
    *os << c.what;
}

class BrokenOggsAreRefused : public ::testing::TestWithParam<BadOgg>
{
};

TEST_P(BrokenOggsAreRefused, NamingTheFile)
{
    std::string error;
    try
    {
        oggVorbisLength(GetParam().bytes, "bad.ogg");
    }
    catch (const AssetError& e)
    {
        error = e.what();
    }
    EXPECT_NE(error.find("bad.ogg"), std::string::npos) << GetParam().what << ": " << error;
    EXPECT_NE(error.find(GetParam().expected), std::string::npos) << GetParam().what << ": " << error;
}

INSTANTIATE_TEST_SUITE_P(
    AuthoredData, BrokenOggsAreRefused,
    ::testing::Values(
        BadOgg{"empty", "", "not an Ogg file"},
        BadOgg{"a WAV file", "RIFF" + le(4, 4) + "WAVE", "not an Ogg file"},
        BadOgg{"a header cut in the middle", stream(11025).substr(0, 20), "Ogg file cut short"},
        BadOgg{"the last page cut short", stream(11025).substr(0, stream(11025).size() - 5),
               "Ogg file cut short"},
        BadOgg{"another codec",
               page(kFirst, 0, 1, identification(1, 48000, "OpusHe")) + page(kLast, 9, 1, "x"),
               "does not start with a Vorbis stream"},
        BadOgg{"no first-page flag", page(0, 0, 1, identification(1, 22050)) + page(kLast, 9, 1, "x"),
               "does not start with a Vorbis stream"},
        BadOgg{"no sample rate", page(kFirst, 0, 1, identification(1, 0)) + page(kLast, 9, 1, "x"), "0 Hz"},
        BadOgg{"no channels", page(kFirst, 0, 1, identification(0, 22050)) + page(kLast, 9, 1, "x"),
               "0 channels"},
        BadOgg{"two streams", stream(100) + page(kFirst, 0, 8, identification(1, 22050)),
               "more than one stream"},
        BadOgg{"headers alone", page(kFirst, 0, 1, identification(1, 22050)), "without samples"},
        BadOgg{"no audio page ends a packet",
               page(kFirst, 0, 1, identification(1, 22050)) + page(kLast, kNoGranule, 1, "x"),
               "without samples"},
        BadOgg{"bytes after the last page", stream(11025) + "junk", "not an Ogg page"}));

TEST(OggLength, TheAssetsReadOggClipsBesideWavOnesAndRefuseASoundInBoth)
{
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(::testing::TempDir()) / ("ragbox_ogg_clips_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "sounds");
    std::ofstream(dir / "sounds" / "ping.ogg", std::ios::binary) << stream(5512 * 2);
    {
        Assets assets;
        assets.loadAll(dir.string());
        ASSERT_NE(assets.clip("ping"), nullptr);
        EXPECT_NEAR(assets.clip("ping")->length, 0.49995f, 1e-5f);
        EXPECT_EQ(fs::path(assets.clip("ping")->file).filename(), "ping.ogg");
    }
    // The same sound as a WAV file too: which one plays would be a guess.
    std::ofstream(dir / "sounds" / "ping.wav", std::ios::binary)
        << "RIFF" + le(36 + 4, 4) + "WAVEfmt " + le(16, 4) + le(1, 2) + le(1, 2) + le(8000, 4) +
               le(16000, 4) + le(2, 2) + le(16, 2) + "data" + le(4, 4) + le(0, 4);
    Assets both;
    try
    {
        both.loadAll(dir.string());
        ADD_FAILURE() << "a sound in two files was accepted";
    }
    catch (const AssetError& e)
    {
        EXPECT_NE(std::string(e.what()).find("ping.ogg"), std::string::npos) << e.what();
    }
    fs::remove_all(dir);
}

} // namespace
