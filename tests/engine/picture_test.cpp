// Downloaded pictures: the size is read from the header before anything is decoded, too large or broken
// pictures are refused, and a good one decodes to pixels of its own size.
#include "engine/io/picture.h"
#include "engine/io/picture_decoder.h"
#include "engine/io/png_file.h"
#include "tests/engine/jpeg_fixture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>

using namespace ragbox::engine;
using namespace ragbox::testing;

namespace
{

std::string be32(std::uint32_t v)
{
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
            static_cast<char>(v)};
}

// The first bytes of a PNG of that size (signature and the start of IHDR).
std::string pngStart(std::uint32_t w, std::uint32_t h)
{
    return std::string("\x89PNG\r\n\x1a\n", 8) + be32(13) + "IHDR" + be32(w) + be32(h) +
           std::string("\x08\x06\0\0\0", 5);
}

// A JPEG's start: SOI, an APP0 segment, then a baseline start of frame.
std::string jpegStart(unsigned w, unsigned h, unsigned char frameMarker = 0xC0)
{
    std::string app0 = std::string("\xFF\xE0\x00\x10JFIF\0", 9) + std::string(9, '\0');
    std::string sof = std::string("\xFF") + static_cast<char>(frameMarker) + std::string("\x00\x11\x08", 3) +
                      static_cast<char>(h >> 8) + static_cast<char>(h & 0xff) + static_cast<char>(w >> 8) +
                      static_cast<char>(w & 0xff) + std::string(10, '\x01');
    return std::string("\xFF\xD8", 2) + app0 + sof;
}

// A real PNG file's bytes, written through SDL.
std::string realPng(int w, int h)
{
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 40, 40, 255));
    const std::filesystem::path file = std::filesystem::path(::testing::TempDir()) /
                                       ("ragbox_picture_test_" + std::to_string(::getpid()) + ".png");
    EXPECT_TRUE(writePng(*s, file.string()));
    SDL_FreeSurface(s);
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

struct HeaderCase
{
    const char* name;
    std::string bytes;
    bool readable;
    PictureFormat format;
    int width;
    int height;
    bool allowed;
};

TEST(Picture, TheHeaderGivesTheSizeBeforeAnythingIsDecoded)
{
    const HeaderCase cases[] = {
        {"PNG", pngStart(640, 320), true, PictureFormat::Png, 640, 320, true},
        {"PNG at the limit", pngStart(2048, 2048), true, PictureFormat::Png, 2048, 2048, true},
        {"PNG one pixel too wide", pngStart(2049, 10), true, PictureFormat::Png, 2049, 10, false},
        {"PNG one pixel too tall", pngStart(10, 2049), true, PictureFormat::Png, 10, 2049, false},
        {"PNG of a huge size", pngStart(0xFFFFFFFF, 1), false, PictureFormat::Png, 0, 0, false},
        {"PNG of width 0", pngStart(0, 10), false, PictureFormat::Png, 0, 0, false},
        {"PNG cut short", pngStart(10, 10).substr(0, 20), false, PictureFormat::Png, 0, 0, false},
        {"a GIF, which is not read", std::string("GIF89a\x01\0\x01\0\0\0\0,\0\0\0\0\xF0\xFD\x7D\xB4\0", 23),
         false, PictureFormat::Png, 0, 0, false},
        {"JPEG", jpegStart(512, 256), true, PictureFormat::Jpeg, 512, 256, true},
        {"progressive JPEG", jpegStart(100, 50, 0xC2), true, PictureFormat::Jpeg, 100, 50, true},
        {"JPEG too tall", jpegStart(10, 3000), true, PictureFormat::Jpeg, 10, 3000, false},
        {"JPEG without a frame", std::string("\xFF\xD8\xFF\xD9", 4), false, PictureFormat::Png, 0, 0, false},
        {"JPEG with a broken segment", std::string("\xFF\xD8\xFF\xE0\x00\x01", 6), false, PictureFormat::Png,
         0, 0, false},
        {"an HTML error page", "<html><body>Not found</body></html>", false, PictureFormat::Png, 0, 0, false},
        {"an SVG", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"/>", false,
         PictureFormat::Png, 0, 0, false},
        {"nothing", "", false, PictureFormat::Png, 0, 0, false},
    };
    for (const HeaderCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::optional<PictureHeader> header = readPictureHeader(c.bytes);
        ASSERT_EQ(header.has_value(), c.readable);
        if (header)
        {
            EXPECT_EQ(header->format, c.format);
            EXPECT_EQ(header->width, c.width);
            EXPECT_EQ(header->height, c.height);
            EXPECT_EQ(pictureSizeAllowed(*header), c.allowed);
        }
    }
}

TEST(Picture, AGoodPictureDecodesToItsOwnSizeAndABrokenOneToNothing)
{
    const std::string png = realPng(64, 32);
    const std::shared_ptr<const Picture> picture = decodePicture(png);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width, 64);
    EXPECT_EQ(picture->height, 32);
    ASSERT_EQ(picture->pixels.size(), 64u * 32u * 4u);
    EXPECT_EQ(picture->pixels[0], 200); // red, green, blue, alpha
    EXPECT_EQ(picture->pixels[3], 255);

    EXPECT_EQ(decodePicture(png.substr(0, png.size() / 2)), nullptr); // cut short
    EXPECT_EQ(decodePicture(pngStart(64, 32)), nullptr);              // a header only
    EXPECT_EQ(decodePicture("not a picture at all"), nullptr);

    // A chunk that claims more bytes than the data holds, or chunks that never reach IEND, are refused
    // before the decoder sees them (it would wait for the rest for ever).
    std::string overlong = png;
    overlong.replace(33, 4, be32(1014199911));
    EXPECT_EQ(decodePicture(overlong), nullptr);
    EXPECT_EQ(decodePicture(png.substr(0, png.size() - 12)), nullptr); // IEND gone

    // A header that lies about the size is refused even though the data would decode.
    std::string lying = png;
    lying.replace(16, 8, be32(32) + be32(32));
    EXPECT_EQ(decodePicture(lying), nullptr);
    // Too large by its header: refused without being decoded.
    std::string huge = png;
    huge.replace(16, 8, be32(4096) + be32(32));
    EXPECT_EQ(decodePicture(huge), nullptr);
}

struct ScanCase
{
    const char* name;
    std::string bytes;
    std::size_t scans;
};

TEST(Picture, AJpegsScansAreCountedFromItsMarkers)
{
    std::string stuffed = progressiveJpeg(16, 16, 0);
    // Data bytes that look like markers: a stuffed 0xFF and a restart marker belong to the scan.
    stuffed.insert(stuffed.size() - 2, std::string("\xFF\x00\xFF\xD3\x12", 5));
    std::string hidden = progressiveJpeg(16, 16, 0);
    hidden.insert(hidden.size() - 2, "stray bytes" + scanHeader(1, 63)); // decoders skip to the next marker
    std::string inComment = progressiveJpeg(16, 16, 0);
    inComment.insert(2,
                     jpegSegment(0xFE, std::string("\xFF\xDA\xFF\xDA", 4))); // a comment's bytes are no scan
    std::string afterEnd = progressiveJpeg(16, 16, 0) + scanHeader(1, 63) + scanHeader(1, 63);
    const ScanCase cases[] = {
        {"a header without scans", jpegStart(64, 64), 0},
        {"a DC and an AC scan", progressiveJpeg(16, 16, 0), 2},
        {"ten scans", progressiveJpeg(16, 16, 8), 10},
        {"a thousand empty scans", progressiveJpeg(16, 16, 1000), 1002},
        {"stuffed bytes and a restart marker in the data", stuffed, 2},
        {"a scan after stray bytes", hidden, 3},
        {"marker bytes inside a comment", inComment, 2},
        {"scans after the end of the image", afterEnd, 2},
        {"no JPEG", realPng(4, 4), 0},
    };
    for (const ScanCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(countJpegScans(c.bytes), c.scans);
    }
}

TEST(Picture, AJpegOfMoreThan32ScansIsRefusedBeforeItIsDecoded)
{
    const std::shared_ptr<const Picture> few = decodePicture(progressiveJpeg(40, 24, 8));
    ASSERT_NE(few, nullptr) << "a progressive JPEG of ten scans decodes";
    EXPECT_EQ(few->width, 40);
    EXPECT_EQ(few->height, 24);
    EXPECT_NE(decodePicture(progressiveJpeg(40, 24, 30)), nullptr); // 32 scans
    EXPECT_EQ(decodePicture(progressiveJpeg(40, 24, 31)), nullptr); // 33 scans
    // Each empty scan made the decoder pass over the whole picture again: minutes for a big one.
    EXPECT_EQ(decodePicture(progressiveJpeg(1024, 1024, 20000)), nullptr);
}

TEST(Picture, ADecodeIsDroppedAfterItsDeadlineOrWhenCancelled)
{
    const std::string png = realPng(64, 32);
    const std::string jpeg = progressiveJpeg(64, 32, 0);
    const auto past = std::chrono::steady_clock::now() - std::chrono::seconds(1);
    const std::atomic<bool> cancelled{true};
    for (const std::string* bytes : {&png, &jpeg})
    {
        EXPECT_NE(decodePicture(*bytes, DecodeLimits{}), nullptr);
        EXPECT_EQ(decodePicture(*bytes, DecodeLimits{past, nullptr}), nullptr);
        EXPECT_EQ(
            decodePicture(*bytes, DecodeLimits{std::chrono::steady_clock::time_point::max(), &cancelled}),
            nullptr);
    }
}

// Waits (polling) until the decode ended, for at most 30 s.
bool finished(const PictureDecoding& decoding)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!decoding.done() && std::chrono::steady_clock::now() < until)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return decoding.done();
}

TEST(Picture, TheDecoderDecodesOnItsOwnThreadAndDropsWhatIsLeftWhenItGoes)
{
    const std::string png = realPng(64, 32);
    auto decoder = std::make_unique<PictureDecoder>();
    const std::shared_ptr<PictureDecoding> good = decoder->decode(png);
    const std::shared_ptr<PictureDecoding> broken = decoder->decode("not a picture");
    const std::shared_ptr<PictureDecoding> tooManyScans = decoder->decode(progressiveJpeg(64, 32, 40));
    ASSERT_TRUE(finished(*good) && finished(*broken) && finished(*tooManyScans));
    ASSERT_NE(good->picture(), nullptr);
    EXPECT_EQ(good->picture()->width, 64);
    EXPECT_EQ(broken->picture(), nullptr);
    EXPECT_EQ(tooManyScans->picture(), nullptr);
    EXPECT_FALSE(good->expired());

    // Immediate: done when decode() returns.
    decoder->setImmediate(true);
    const std::shared_ptr<PictureDecoding> now = decoder->decode(png);
    EXPECT_TRUE(now->done());
    EXPECT_NE(now->picture(), nullptr);

    // Going away, the decoder ends every decode still waiting, without a picture for the ones it dropped.
    decoder->setImmediate(false);
    std::vector<std::shared_ptr<PictureDecoding>> waiting;
    for (int i = 0; i < 20; ++i)
    {
        waiting.push_back(decoder->decode(realPng(512, 512)));
    }
    decoder.reset();
    for (const auto& w : waiting)
    {
        EXPECT_TRUE(w->done());
    }
}

} // namespace
