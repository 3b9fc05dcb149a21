// engine/platform: what the machine gives. The window and its events, input of a frame, sound, frame
// pacing, the system browser and which platform the game runs as.
//
// The game's window: SDL's video system, one resizable high-DPI window presenting with vsync, its events
// and the frame loop that plays in it.
#pragma once

#include "engine/core/math.h"
#include "engine/platform/window_input.h"

#include <memory>
#include <stdexcept>
#include <string>

struct SDL_Window;
struct SDL_Renderer;

namespace ragbox::engine
{

class Engine;
class Renderer;

/// No window could be opened: no display, or no way to draw in one. The message says which.
class WindowError : public std::runtime_error
{
  public:
    using std::runtime_error::runtime_error;
};

/// Settings for a new window.
struct WindowDef
{
    std::string title = "Ragbox"; ///< the title bar's text
    int width = 1280;             ///< size in points (pixels on a normal screen)
    int height = 720;             ///< size in points
    /// In a browser, the most pixels the canvas's drawing buffer holds (never fewer than one a CSS pixel).
    /// Every pixel is filled each frame, and a phone's three device pixels to a CSS pixel make 2.5 million
    /// of them, which a phone's browser cannot fill 60 times a second; about a million stays sharp on a
    /// phone's small screen. Other platforms size the drawable themselves.
    int maxBrowserPixels = 1280 * 720;
};

/// A window that draws the game. Starts SDL's video system and stops it again when destroyed.
class Window
{
  public:
    /// Opens the window; throws WindowError when there is no display to show it on.
    explicit Window(const WindowDef& def);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Draws frames into the window.
    Renderer& renderer() { return *m_renderer; }
    /// The drawable size in pixels (larger than the window's size in points on high-DPI screens).
    Vec2 drawablePixels() const;
    /// Refresh rate of the display the window is on, in hertz (60 when the display does not say).
    double displayRate() const;

    /// Handles pending events; false once the window was closed. Pointer and touch events reach the engine
    /// only when `playerInput`.
    bool pumpEvents(Engine& engine, bool playerInput);
    /// Runs one frame of `seconds` real time, draws and presents it.
    void frame(Engine& engine, float seconds);
    /// Plays until the window closes, one frame per refresh, with real elapsed time.
    void play(Engine& engine);

  private:
    void close();
    void followDrawableSize(Engine& engine);

    bool m_videoStarted = false;
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_sdl = nullptr;
    std::unique_ptr<Renderer> m_renderer;
    WindowInput m_input;
    bool m_open = true;
};

} // namespace ragbox::engine
