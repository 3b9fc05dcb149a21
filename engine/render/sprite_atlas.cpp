#include "engine/render/sprite_atlas.h"

#include "engine/io/picture.h"
#include "engine/render/view_clip.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <filesystem>

namespace ragbox::engine
{

namespace
{

// The ladder of raster scales: steps of this ratio through this many pixels per unit.
constexpr float kRasterLadderBase = 100.0f;
constexpr float kRasterStepsPerDoubling = 3.0f;
// Texels repeated around each picture: smooth sampling reads half a texel past an edge.
constexpr int kEdge = 1;

bool isSvg(const std::string& file)
{
    std::string ext = std::filesystem::path(file).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char ch) { return std::tolower(ch); });
    return ext == ".svg";
}

// The surface in RGBA bytes, or nullptr; frees the one given when it converts.
SDL_Surface* toRgba(SDL_Surface* surface)
{
    if (!surface || surface->format->format == SDL_PIXELFORMAT_RGBA32)
    {
        return surface;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    return rgba;
}

// The same picture at most `maxSide` texels a side, smoothly scaled down; frees the one given when it scales.
SDL_Surface* fitSide(SDL_Surface* surface, int maxSide)
{
    if (!surface || (surface->w <= maxSide && surface->h <= maxSide))
    {
        return surface;
    }
    const Vec2 size = boundedRasterSize({float(surface->w), float(surface->h)}, {1.0f, 1.0f}, float(maxSide));
    SDL_Surface* smaller =
        SDL_CreateRGBSurfaceWithFormat(0, int(size.x), int(size.y), 32, SDL_PIXELFORMAT_RGBA32);
    if (smaller && SDL_SoftStretchLinear(surface, nullptr, smaller, nullptr) != 0)
    {
        SDL_FreeSurface(smaller);
        smaller = nullptr;
    }
    SDL_FreeSurface(surface);
    return smaller;
}

// The rows and columns of an RGBA picture that hold anything not transparent, grown by one texel (so the
// edge still fades as it would on a texture of its own); false when all of it is transparent.
bool opaqueBounds(const SDL_Surface& s, int& x0, int& y0, int& x1, int& y1)
{
    x0 = s.w;
    y0 = s.h;
    x1 = -1;
    y1 = -1;
    for (int y = 0; y < s.h; ++y)
    {
        const auto* row = static_cast<const Uint8*>(s.pixels) + y * s.pitch;
        for (int x = 0; x < s.w; ++x)
        {
            if (row[x * 4 + 3] != 0)
            {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        }
    }
    if (x1 < 0)
    {
        return false;
    }
    x0 = std::max(0, x0 - 1);
    y0 = std::max(0, y0 - 1);
    x1 = std::min(s.w, x1 + 2); // exclusive
    y1 = std::min(s.h, y1 + 2);
    return true;
}

} // namespace

bool ShelfPacker::place(int w, int h, int& x, int& y)
{
    if (w <= 0 || h <= 0 || w > m_width || h > m_height)
    {
        return false;
    }
    if (m_cursorX + w > m_width)
    {
        // The open shelf is full: a new one below it.
        m_shelfY += m_shelfHeight;
        m_shelfHeight = 0;
        m_cursorX = 0;
    }
    if (m_shelfY + h > m_height)
    {
        return false;
    }
    x = m_cursorX;
    y = m_shelfY;
    m_cursorX += w;
    m_shelfHeight = std::max(m_shelfHeight, h);
    return true;
}

float rasterPixelsPerUnit(float drawn, float cap)
{
    if (!std::isfinite(drawn) || drawn <= 0.0f)
    {
        return cap;
    }
    // The smallest step at or above `drawn` (a hair of tolerance so that a step itself maps to itself).
    const double step =
        std::ceil(kRasterStepsPerDoubling * std::log2(double(drawn) / kRasterLadderBase) - 1e-4);
    const double ppu = kRasterLadderBase * std::exp2(step / kRasterStepsPerDoubling);
    return static_cast<float>(std::min(ppu, double(cap)));
}

SpriteAtlas::SpriteAtlas(SDL_Renderer* sdl, int pageSide, int maxPages)
    : m_sdl(sdl), m_pageSide(pageSide), m_maxPages(std::max(1, maxPages))
{
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(m_sdl, &info) == 0)
    {
        // 0 means no limit (the software renderer).
        if (info.max_texture_width > 0)
        {
            m_pageSide = std::min(m_pageSide, info.max_texture_width);
        }
        if (info.max_texture_height > 0)
        {
            m_pageSide = std::min(m_pageSide, info.max_texture_height);
        }
    }
}

SpriteAtlas::~SpriteAtlas()
{
    clear();
}

void SpriteAtlas::clear()
{
    for (Page& page : m_pages)
    {
        SDL_DestroyTexture(page.texture);
    }
    m_pages.clear();
    m_entries.clear();
}

const AtlasEntry* SpriteAtlas::entry(const Sprite& sprite, float pixelsPerUnit)
{
    const auto found = m_entries.find(&sprite);
    // A decoded picture has one size; an SVG drawn no larger than it was rasterised keeps its picture.
    if (found != m_entries.end() && (sprite.picture || found->second.pixelsPerUnit >= pixelsPerUnit))
    {
        return &found->second;
    }
    if (m_unreadable.count(&sprite) != 0)
    {
        return nullptr;
    }
    SDL_Surface* picture = rasterise(sprite, pixelsPerUnit);
    if (!picture)
    {
        m_unreadable.insert(&sprite);
        return nullptr;
    }
    AtlasEntry made;
    made.pixelsPerUnit = sprite.picture ? 0.0f : pixelsPerUnit;
    const bool stored = store(picture, made);
    SDL_FreeSurface(picture);
    if (!stored)
    {
        m_unreadable.insert(&sprite);
        return nullptr;
    }
    // A picture stored again leaves its old place unused until the atlas starts again.
    AtlasEntry& kept = m_entries[&sprite];
    kept = made;
    return &kept;
}

SDL_Surface* SpriteAtlas::rasterise(const Sprite& sprite, float pixelsPerUnit) const
{
    const int maxSide = m_pageSide - 2 * kEdge;
    SDL_Surface* surface = nullptr;
    if (sprite.picture)
    {
        // Pixels decoded at run time; copied, as the view below borrows them.
        const Picture& p = *sprite.picture;
        SDL_Surface* view =
            SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(p.pixels.data()), p.width, p.height,
                                               32, p.width * 4, SDL_PIXELFORMAT_RGBA32);
        if (view)
        {
            surface = SDL_ConvertSurfaceFormat(view, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(view);
        }
    }
    else if (isSvg(sprite.file))
    {
        const Vec2 world = sprite.worldSize();
        const Vec2 size = boundedRasterSize({world.x * pixelsPerUnit, world.y * pixelsPerUnit},
                                            sprite.pixelSize, static_cast<float>(maxSide));
        if (SDL_RWops* rw = SDL_RWFromFile(sprite.file.c_str(), "rb"))
        {
            surface = IMG_LoadSizedSVG_RW(rw, static_cast<int>(std::lround(size.x)),
                                          static_cast<int>(std::lround(size.y)));
            SDL_RWclose(rw);
        }
    }
    else
    {
        surface = IMG_Load(sprite.file.c_str());
    }
    return fitSide(toRgba(surface), maxSide);
}

bool SpriteAtlas::store(SDL_Surface* picture, AtlasEntry& entry)
{
    entry.pictureWidth = picture->w;
    entry.pictureHeight = picture->h;
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    if (SDL_MUSTLOCK(picture))
    {
        SDL_LockSurface(picture);
    }
    if (!opaqueBounds(*picture, x0, y0, x1, y1))
    {
        // Nothing shows: one transparent texel keeps the sprite drawable (and drawing nothing).
        x0 = 0;
        y0 = 0;
        x1 = 1;
        y1 = 1;
    }
    entry.trimX = x0;
    entry.trimY = y0;
    entry.w = x1 - x0;
    entry.h = y1 - y0;

    // The kept part with its edge texels repeated around it.
    const int pw = entry.w + 2 * kEdge;
    const int ph = entry.h + 2 * kEdge;
    m_padded.resize(static_cast<std::size_t>(pw) * ph * 4);
    for (int y = 0; y < ph; ++y)
    {
        const int sy = y0 + std::clamp(y - kEdge, 0, entry.h - 1);
        const auto* row = static_cast<const Uint8*>(picture->pixels) + sy * picture->pitch;
        Uint8* out = m_padded.data() + static_cast<std::size_t>(y) * pw * 4;
        std::memcpy(out + kEdge * 4, row + x0 * 4, static_cast<std::size_t>(entry.w) * 4);
        for (int e = 0; e < kEdge; ++e)
        {
            std::memcpy(out + e * 4, row + x0 * 4, 4);
            std::memcpy(out + (kEdge + entry.w + e) * 4, row + (x1 - 1) * 4, 4);
        }
    }
    if (SDL_MUSTLOCK(picture))
    {
        SDL_UnlockSurface(picture);
    }

    Page* page = nullptr;
    int px = 0;
    int py = 0;
    if (!placeOnAPage(pw, ph, page, px, py))
    {
        return false;
    }
    const SDL_Rect where{px, py, pw, ph};
    if (SDL_UpdateTexture(page->texture, &where, m_padded.data(), pw * 4) != 0)
    {
        return false;
    }
    entry.texture = page->texture;
    entry.pageWidth = m_pageSide;
    entry.pageHeight = m_pageSide;
    entry.x = px + kEdge;
    entry.y = py + kEdge;
    return true;
}

bool SpriteAtlas::placeOnAPage(int w, int h, Page*& page, int& x, int& y)
{
    for (Page& p : m_pages)
    {
        if (p.packer.place(w, h, x, y))
        {
            page = &p;
            return true;
        }
    }
    if (static_cast<int>(m_pages.size()) >= m_maxPages)
    {
        // Full: start again empty; the sprites drawn later are rasterised anew, each once.
        if (m_beforeDrop)
        {
            m_beforeDrop();
        }
        clear();
    }
    SDL_Texture* texture =
        SDL_CreateTexture(m_sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, m_pageSide, m_pageSide);
    if (!texture)
    {
        return false;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    m_pages.push_back({texture, ShelfPacker(m_pageSide, m_pageSide)});
    page = &m_pages.back();
    return page->packer.place(w, h, x, y);
}

} // namespace ragbox::engine
