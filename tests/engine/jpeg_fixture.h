// Progressive JPEGs made byte by byte for the picture tests: a few scans as real pictures have, or thousands
// of empty ones as a broken or hostile file may repeat them.
#pragma once

#include <cstddef>
#include <string>

namespace ragbox::testing
{

// A segment: its marker, then its length (which counts itself) and its bytes.
inline std::string jpegSegment(unsigned char marker, const std::string& body)
{
    const std::size_t length = body.size() + 2;
    return std::string("\xFF") + static_cast<char>(marker) + static_cast<char>(length >> 8) +
           static_cast<char>(length & 0xff) + body;
}

// One scan's header over the one grey component: the coefficients from `first` to `last`.
inline std::string scanHeader(unsigned char first, unsigned char last)
{
    return jpegSegment(0xDA, std::string("\x01\x01\x00", 3) + static_cast<char>(first) +
                                 static_cast<char>(last) + std::string(1, '\0'));
}

// A scan's data: one bit of 0 for every 8 x 8 block (a DC difference of 0, or an end of block), padded with
// 1s.
inline std::string scanData(unsigned w, unsigned h)
{
    const std::size_t blocks = ((w + 7) / 8) * ((h + 7) / 8);
    std::string data(blocks / 8, '\0');
    if (blocks % 8 != 0)
    {
        data += static_cast<char>(0xFF >> (blocks % 8));
    }
    return data;
}

// A progressive grey JPEG that decodes to w x h: its tables, a scan of the DC coefficients, a scan of the AC
// coefficients, then `emptyScans` more AC scan headers without data, as a broken or hostile file repeats
// them.
inline std::string progressiveJpeg(unsigned w, unsigned h, int emptyScans)
{
    const std::string oneCode = std::string(1, '\x01') + std::string(15, '\0') + std::string(1, '\0');
    std::string jpeg = std::string("\xFF\xD8", 2);
    jpeg += jpegSegment(0xDB, std::string(1, '\0') + std::string(64, '\x01'));
    jpeg += jpegSegment(0xC2, std::string("\x08", 1) + static_cast<char>(h >> 8) +
                                  static_cast<char>(h & 0xff) + static_cast<char>(w >> 8) +
                                  static_cast<char>(w & 0xff) + std::string("\x01\x01\x11\x00", 4));
    jpeg += jpegSegment(0xC4, std::string(1, '\x00') + oneCode); // DC table 0: one code, "0", for 0
    jpeg +=
        jpegSegment(0xC4, std::string(1, '\x10') + oneCode); // AC table 0: one code, "0", for end of block
    jpeg += scanHeader(0, 0) + scanData(w, h);
    jpeg += scanHeader(1, 63) + scanData(w, h);
    for (int i = 0; i < emptyScans; ++i)
    {
        jpeg += scanHeader(1, 63);
    }
    return jpeg + std::string("\xFF\xD9", 2);
}

} // namespace ragbox::testing
