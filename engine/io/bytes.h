// Little-endian fields of a sound file's bytes in memory, for the length readers of wav.cpp and ogg.cpp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace ragbox::engine
{

/// Reads the little-endian fields of a file's bytes; every read is checked against their end. The reader
/// keeps a reference to the bytes, which must outlive it (a temporary is refused), and a copy of the name.
class ByteReader
{
  public:
    /// A reader of `bytes`, the contents of `file`; `format` names the kind of file in its messages ("WAV").
    ByteReader(const std::string& bytes, std::string file, const char* format);
    ByteReader(std::string&& bytes, std::string file, const char* format) = delete;

    /// The number of bytes.
    std::size_t size() const { return m_bytes.size(); }
    /// The byte at `at`.
    unsigned char u8(std::size_t at) const { return static_cast<unsigned char>(read(at, 1)); }
    /// The 16-bit field at `at`.
    std::uint16_t u16(std::size_t at) const { return static_cast<std::uint16_t>(read(at, 2)); }
    /// The 32-bit field at `at`.
    std::uint32_t u32(std::size_t at) const { return static_cast<std::uint32_t>(read(at, 4)); }
    /// The 64-bit field at `at`.
    std::uint64_t u64(std::size_t at) const { return read(at, 8); }
    /// The `count` bytes from `at` as text (a chunk id, a page's capture pattern).
    std::string_view text(std::size_t at, std::size_t count) const;

    /// Throws AssetError: the file's name, then `message`.
    [[noreturn]] void fail(const std::string& message) const;

  private:
    /// Fails with "FORMAT file cut short" unless `count` bytes follow `at`.
    void need(std::size_t at, std::size_t count) const;
    std::uint64_t read(std::size_t at, std::size_t count) const;

    const std::string& m_bytes;
    std::string m_file;
    const char* m_format;
};

} // namespace ragbox::engine
