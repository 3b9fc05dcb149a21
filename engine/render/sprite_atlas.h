// The sprites' rasterised pictures packed into a few large textures, so that a frame draws runs of sprites
// from one texture in one call. Each picture is rasterised at about the size it is drawn, and again larger
// when it is drawn larger (zoomed in), up to a cap.
#pragma once

#include "engine/io/assets.h"

#include <functional>
#include <map>
#include <set>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace ragbox::engine
{

/// Places rectangles on a page in rows (shelves), left to right and top to bottom.
class ShelfPacker
{
  public:
    /// An empty page of `width` x `height` texels.
    ShelfPacker(int width, int height) : m_width(width), m_height(height) {}
    /// Finds room for a `w` x `h` rectangle; false when the page has none left for it.
    bool place(int w, int h, int& x, int& y);

  private:
    int m_width;
    int m_height;
    int m_shelfY = 0;      // top of the open shelf
    int m_shelfHeight = 0; // height of the open shelf (its tallest rectangle)
    int m_cursorX = 0;     // where the next rectangle goes on the open shelf
};

/// The pixels per world unit to rasterise a sprite at when it is drawn at `drawn` pixels per unit: the next
/// step of a ladder (steps of 2^(1/3), through 100), so that small zoom changes rasterise nothing again, and
/// at most `cap`. A value that is not finite or not positive gives `cap`.
float rasterPixelsPerUnit(float drawn, float cap);

/// Where a sprite's picture lies in the atlas.
struct AtlasEntry
{
    SDL_Texture* texture = nullptr; ///< the page holding it
    int pageWidth = 0;              ///< texels
    int pageHeight = 0;             ///< texels
    int x = 0;                      ///< the kept part of the picture on the page, texels
    int y = 0;                      ///< see x
    int w = 0;                      ///< see x
    int h = 0;                      ///< see x
    int pictureWidth = 0;           ///< the whole rasterised picture, texels
    int pictureHeight = 0;          ///< see pictureWidth
    int trimX = 0;                  ///< where the kept part starts in the picture (from its top left)
    int trimY = 0;                  ///< see trimX
    float pixelsPerUnit = 0.0f;     ///< what the picture was rasterised at (0: at its own size)
};

/// The rasterised sprites of one SDL renderer, packed into pages. A picture keeps only its part within one
/// texel of what is not transparent; its edge texels are repeated around it, so that smooth sampling at
/// the edge reads what a texture of its own would.
class SpriteAtlas
{
  public:
    /// Pages of up to `pageSide` texels a side (less where the renderer allows less); `maxPages` of them
    /// before the atlas starts again empty.
    SpriteAtlas(SDL_Renderer* sdl, int pageSide, int maxPages);
    ~SpriteAtlas();
    SpriteAtlas(const SpriteAtlas&) = delete;
    SpriteAtlas& operator=(const SpriteAtlas&) = delete;

    /// The sprite's picture, rasterised at `pixelsPerUnit` or more (an SVG; a decoded picture keeps its own
    /// size); nullptr when it cannot be read. The entry stays valid until the next call.
    const AtlasEntry* entry(const Sprite& sprite, float pixelsPerUnit);
    /// Called just before a full atlas destroys its pages to start again: draws still pending from them
    /// must go first.
    void onPagesDropped(std::function<void()> call) { m_beforeDrop = std::move(call); }

  private:
    struct Page
    {
        SDL_Texture* texture = nullptr;
        ShelfPacker packer;
    };
    SDL_Surface* rasterise(const Sprite& sprite, float pixelsPerUnit) const;
    bool store(SDL_Surface* picture, AtlasEntry& entry);
    bool placeOnAPage(int w, int h, Page*& page, int& x, int& y);
    void clear();

    SDL_Renderer* m_sdl;
    int m_pageSide;
    int m_maxPages;
    std::vector<Page> m_pages;
    std::map<const Sprite*, AtlasEntry> m_entries;
    std::set<const Sprite*> m_unreadable; // remembered, so a missing file is not read every frame
    std::vector<unsigned char> m_padded;  // scratch for a picture with its repeated edge
    std::function<void()> m_beforeDrop;
};

} // namespace ragbox::engine
