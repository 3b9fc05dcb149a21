/*
 * Encodes a surface as PNG into memory first, then writes the finished bytes to disk in one go.
 * The encoder sees an SDL stream whose callbacks find their state, a byte vector and a position,
 * through the stream's user data pointer. As the file is opened only after encoding succeeded, a
 * surface that cannot be encoded leaves an existing file untouched.
 */
#include "engine/io/png_file.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <fstream>
#include <vector>

namespace ragbox::engine
{

namespace
{

// A growing buffer behind SDL's stream interface, for encoding a PNG in memory.
struct MemoryStream
{
    std::vector<char>* bytes;
    std::size_t position = 0;
};

MemoryStream& streamOf(SDL_RWops* rw)
{
    return *static_cast<MemoryStream*>(rw->hidden.unknown.data1);
}

Sint64 SDLCALL memorySize(SDL_RWops* rw)
{
    return static_cast<Sint64>(streamOf(rw).bytes->size());
}

Sint64 SDLCALL memorySeek(SDL_RWops* rw, Sint64 offset, int whence)
{
    MemoryStream& m = streamOf(rw);
    const Sint64 base = whence == RW_SEEK_SET   ? 0
                        : whence == RW_SEEK_CUR ? static_cast<Sint64>(m.position)
                                                : static_cast<Sint64>(m.bytes->size());
    if (base + offset < 0)
    {
        return -1;
    }
    // A position past the end is accepted; the buffer grows only at the next write.
    m.position = static_cast<std::size_t>(base + offset);
    return base + offset;
}

size_t SDLCALL memoryRead(SDL_RWops*, void*, size_t, size_t)
{
    return 0; // write only
}

size_t SDLCALL memoryWrite(SDL_RWops* rw, const void* data, size_t size, size_t count)
{
    MemoryStream& m = streamOf(rw);
    const std::size_t n = size * count;
    // Writing in the middle overwrites: with 10 bytes and position 4, 3 new bytes replace bytes 4
    // to 6 and the size stays 10. Only a write that ends past the size grows the buffer, and
    // resize fills any gap with zeros.
    if (m.position + n > m.bytes->size())
    {
        m.bytes->resize(m.position + n);
    }
    std::copy_n(static_cast<const char*>(data), n, m.bytes->data() + m.position);
    m.position += n;
    return count;
}

int SDLCALL memoryClose(SDL_RWops* rw)
{
    // Frees the stream object only; the MemoryStream and its vector belong to encodePng and its
    // caller.
    SDL_FreeRW(rw);
    return 0;
}

// The PNG encoding of a surface.
bool encodePng(SDL_Surface& surface, std::vector<char>& png)
{
    MemoryStream stream{&png};
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw)
    {
        return false;
    }
    rw->size = memorySize;
    rw->seek = memorySeek;
    rw->read = memoryRead;
    rw->write = memoryWrite;
    rw->close = memoryClose;
    rw->hidden.unknown.data1 = &stream;
    // The 1 hands the stream over to be closed, which runs memoryClose, so rw must not be used or
    // freed afterwards.
    return IMG_SavePNG_RW(&surface, rw, 1) == 0 && !png.empty();
}

} // namespace

bool writePng(SDL_Surface& surface, const std::string& path)
{
    std::vector<char> png;
    if (!encodePng(surface, png))
    {
        return false;
    }
    // Written and checked here: SDL_image does not report a failed write (a full disk) to its caller.
    std::ofstream out(path, std::ios::binary);
    out.write(png.data(), static_cast<std::streamsize>(png.size()));
    // Closing flushes what is still buffered, so a failure there also sets the stream's state; it
    // has to come before the result is read.
    out.close();
    return static_cast<bool>(out);
}

} // namespace ragbox::engine
