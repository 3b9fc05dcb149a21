// engine/render: drawing. Sprite and line components, the SDL renderer of a frame, fitting what is drawn
// to the view, and the poses drawn between two physics steps.
//
// Draws a frame of the scene with an SDL renderer: world sprites and lines through the main camera, then
// the UI canvas. Works on a window's renderer and on a software renderer for headless screenshots. Sprites
// come from an atlas of a few textures; on a GPU renderer, runs of them from one texture go out as one
// batch of triangles.
#pragma once

#include "engine/io/assets.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_Vertex;
struct SDL_Color;
typedef struct _TTF_Font TTF_Font;

namespace ragbox::engine
{

class Engine;
class SpriteAtlas;
struct AtlasEntry;
struct PictureDraw;

/// Draws scenes; keeps the rasterised sprites and fonts of one SDL renderer.
class Renderer
{
  public:
    /// Wraps an SDL renderer that the caller owns.
    explicit Renderer(SDL_Renderer* sdl);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Draws one frame of the engine's scene into the renderer's target (does not present).
    void draw(Engine& engine);
    /// Writes what the renderer's target shows now as a PNG file; false on failure. Draw first: a window's
    /// target is undefined after presenting.
    bool savePng(const std::string& path);

    /// The texture holding a sprite's picture (its atlas page); nullptr when it cannot be read.
    SDL_Texture* texture(const Sprite& sprite);

  private:
    struct WorldItem;
    void drawWorld(Engine& engine, int width, int height);
    /// Draws an atlas picture placed as `fit` describes the whole picture (before it is cut to the view).
    void drawPicture(const AtlasEntry& entry, PictureDraw fit, SDL_Color tint, int width, int height);
    /// Adds a quad to the batch, first sending the batch when it is of another texture or blending.
    void batchQuad(SDL_Texture* texture, int blend, const SDL_Vertex* quad);
    /// Sends the triangles batched so far.
    void flush();
    void drawUi(Engine& engine, int width, int height);
    void drawText(Engine& engine, const std::string& text, float fontPixels, bool centered, float x, float y,
                  float w, float h, Color color);
    TTF_Font* font(Engine& engine, int pixels);

    SDL_Renderer* m_sdl;
    bool m_ttf = false;     // TTF_Init succeeded
    bool m_batches = false; // a GPU renderer: sprites go out as batched triangles
    float m_maxRasterPixelsPerUnit = 0.0f;
    std::string m_fontPath;
    std::unique_ptr<SpriteAtlas> m_atlas;
    std::map<int, TTF_Font*> m_fonts;
    std::map<std::string, SDL_Texture*> m_textCache;
    std::string m_textKey; // kept, so looking a text up allocates nothing
    // Kept from frame to frame, so that drawing allocates nothing once they have grown.
    std::vector<WorldItem> m_items;
    std::vector<SDL_Vertex> m_vertices;
    std::vector<int> m_indices;
    SDL_Texture* m_batchTexture = nullptr;
    int m_batchBlend = 0; // an SDL_BlendMode
};

/// A headless drawing target: an SDL software renderer over an image in memory.
class HeadlessCanvas
{
  public:
    HeadlessCanvas(int width, int height);
    ~HeadlessCanvas();
    HeadlessCanvas(const HeadlessCanvas&) = delete;
    HeadlessCanvas& operator=(const HeadlessCanvas&) = delete;
    /// The renderer drawing into the image.
    Renderer& renderer() { return *m_renderer; }

  private:
    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_sdl = nullptr;
    std::unique_ptr<Renderer> m_renderer;
};

} // namespace ragbox::engine
