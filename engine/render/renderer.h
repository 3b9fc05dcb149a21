// engine/render: drawing. Sprite and line components, the SDL renderer of a frame, fitting what is drawn
// to the view, and the poses drawn between two physics steps.
//
// Draws a frame of the scene with an SDL renderer: world sprites and lines through the main camera, then
// the UI canvas. Works on a window's renderer and on a software renderer for headless screenshots.
#pragma once

#include "engine/io/assets.h"

#include <map>
#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace ragbox::engine
{

class Engine;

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

    /// The texture of a sprite, rasterised once from its SVG; nullptr when it cannot be read.
    SDL_Texture* texture(const Sprite& sprite);

  private:
    void drawWorld(Engine& engine, int width, int height);
    void drawUi(Engine& engine, int width, int height);
    void drawText(Engine& engine, const std::string& text, float fontPixels, bool centered, float x, float y,
                  float w, float h, Color color);
    TTF_Font* font(Engine& engine, int pixels);

    SDL_Renderer* m_sdl;
    bool m_ttf = false;              // TTF_Init succeeded
    float m_rasterPixelsPerUnit = 0; // fixed at the first sprite rasterised
    std::string m_fontPath;
    std::map<const Sprite*, SDL_Texture*> m_textures;
    std::map<int, TTF_Font*> m_fonts;
    std::map<std::string, SDL_Texture*> m_textCache;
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
