// The byte reader of the sound files' length readers: little-endian fields, and every read past the end
// refused with the file's name and kind instead of reading outside the buffer.
#include "engine/io/assets.h"
#include "engine/io/bytes.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

using namespace ragbox::engine;

namespace
{

// Bytes 0x01 to 0x0a, then "RIFF".
const std::string kBytes = std::string("\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a", 10) + "RIFF";

TEST(ByteReader, ReadsLittleEndianFields)
{
    const ByteReader b(kBytes, "a.wav", "WAV");
    EXPECT_EQ(b.size(), 14u);
    EXPECT_EQ(b.u8(9), 0x0au);
    EXPECT_EQ(b.u16(0), 0x0201u);
    EXPECT_EQ(b.u32(1), 0x05040302u);
    EXPECT_EQ(b.u64(2), 0x0a09080706050403ull);
    EXPECT_EQ(b.text(10, 4), "RIFF");
    EXPECT_EQ(b.text(14, 0), ""); // nothing at the very end
}

struct PastTheEnd
{
    const char* what;
    std::function<void(const ByteReader&)> read;
};

void PrintTo(const PastTheEnd& c, std::ostream* os)
{
    *os << c.what;
}

class ReadsPastTheEndAreRefused : public ::testing::TestWithParam<PastTheEnd>
{
};

TEST_P(ReadsPastTheEndAreRefused, NamingTheFileAndItsKind)
{
    const ByteReader b(kBytes, "cut.ogg", "Ogg");
    std::string error;
    try
    {
        GetParam().read(b);
    }
    catch (const AssetError& e)
    {
        error = e.what();
    }
    EXPECT_EQ(error, "cut.ogg: Ogg file cut short") << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    AuthoredData, ReadsPastTheEndAreRefused,
    ::testing::Values(
        PastTheEnd{"a byte at the end", [](const ByteReader& b) { b.u8(14); }},
        PastTheEnd{"a 16-bit field over the end", [](const ByteReader& b) { b.u16(13); }},
        PastTheEnd{"a 32-bit field over the end", [](const ByteReader& b) { b.u32(11); }},
        PastTheEnd{"a 64-bit field over the end", [](const ByteReader& b) { b.u64(7); }},
        PastTheEnd{"text over the end", [](const ByteReader& b) { b.text(12, 3); }},
        PastTheEnd{"text far past the end", [](const ByteReader& b) { b.text(~std::size_t(0), 4); }},
        PastTheEnd{"a count that wraps around", [](const ByteReader& b) { b.text(4, ~std::size_t(0)); }}));

} // namespace
