/*
 * Decodes little-endian numbers and text from bytes in memory, with one bounds check in front of
 * each access.
 */
#include "engine/io/bytes.h"

#include "engine/io/assets.h"

#include <utility>

namespace ragbox::engine
{

ByteReader::ByteReader(const std::string& bytes, std::string file, const char* format)
    : m_bytes(bytes), m_file(std::move(file)), m_format(format)
{
}

std::string_view ByteReader::text(std::size_t at, std::size_t count) const
{
    need(at, count);
    return std::string_view(m_bytes).substr(at, count);
}

void ByteReader::fail(const std::string& message) const
{
    throw AssetError(m_file + ": " + message);
}

void ByteReader::need(std::size_t at, std::size_t count) const
{
    // Testing at first keeps the subtraction from wrapping, and at + count, which could overflow,
    // is avoided. With 10 bytes, at 8 and count 4, 2 < 4 fails.
    if (at > m_bytes.size() || m_bytes.size() - at < count)
    {
        fail(std::string(m_format) + " file cut short");
    }
}

std::uint64_t ByteReader::read(std::size_t at, std::size_t count) const
{
    need(at, count);
    std::uint64_t v = 0;
    for (std::size_t i = 0; i < count; ++i)
    {
        // The lowest byte comes first: 0x34, 0x12 gives 0x1234. Count must not exceed 8.
        v |= std::uint64_t(static_cast<unsigned char>(m_bytes[at + i])) << (8 * i);
    }
    return v;
}

} // namespace ragbox::engine
