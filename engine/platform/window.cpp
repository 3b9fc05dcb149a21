#include "engine/platform/window.h"

#include "engine/engine.h"
#include "engine/platform/frame_pacer.h"
#include "engine/render/renderer.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <cstring>

#ifdef __EMSCRIPTEN__
// SDL sizes the canvas's drawing buffer as its CSS size times window.devicePixelRatio, read again whenever
// the page changes size. The page's ratio becomes the device's, but at most one that keeps the buffer within
// `maxPixels` and never under 1: the canvas still fills the screen through CSS, the browser scales the
// picture up, and touches map as before (SDL takes them in CSS pixels). A capped ratio is a whole number of
// eighths, exact in binary, so SDL's float copy of it gives the canvas and its drawable the same size.
// clang-format off
EM_JS(void, limitBrowserPixelRatio, (double maxPixels), {
    const own = Object.getOwnPropertyDescriptor(window, "devicePixelRatio") ||
                Object.getOwnPropertyDescriptor(Window.prototype, "devicePixelRatio");
    if (!own || !own.get) {
        return;
    }
    Object.defineProperty(window, "devicePixelRatio", {
        configurable: true,
        enumerable: own.enumerable,
        get: () => {
            const device = own.get.call(window);
            const canvas = Module["canvas"];
            const rect = canvas ? canvas.getBoundingClientRect() : null;
            const css = rect && rect.width * rect.height >= 1 ? rect.width * rect.height
                                                              : innerWidth * innerHeight;
            const affordable = Math.floor(8 * Math.sqrt(maxPixels / Math.max(1, css))) / 8;
            return Math.min(device, Math.max(1, affordable));
        },
    });
});
// clang-format on
#endif

namespace ragbox::engine
{

namespace
{

// SDL falls back to these when it finds no display; they show nothing.
bool showsNothing(const char* driver)
{
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

bool isSet(const char* variable)
{
    const char* value = std::getenv(variable);
    return value && *value;
}

// Why there is no display to open a window on, or "" when there may be one. A video driver chosen by hand
// (SDL_VIDEODRIVER) is the developer's business.
std::string missingDisplay()
{
#if defined(__linux__) && !defined(__ANDROID__)
    if (!isSet("SDL_VIDEODRIVER") && !isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY"))
    {
        return "there is no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    }
#endif
    return "";
}

} // namespace

Window::Window(const WindowDef& def)
{
#ifdef __EMSCRIPTEN__
    limitBrowserPixelRatio(def.maxBrowserPixels);
#endif
    const std::string noDisplay = missingDisplay();
    if (!noDisplay.empty())
    {
        throw WindowError(noDisplay);
    }
    // Mouse drags also arrive as touch 0, so touch panning works with a mouse.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    m_videoStarted = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) == 0;
    if (!m_videoStarted)
    {
        throw WindowError(std::string("cannot start the video system: ") + SDL_GetError());
    }
    if (!isSet("SDL_VIDEODRIVER") && showsNothing(SDL_GetCurrentVideoDriver()))
    {
        close();
        throw WindowError("there is no display to open a window on");
    }
    m_window =
        SDL_CreateWindow(def.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, def.width,
                         def.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN);
    if (m_window)
    {
        m_sdl = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!m_sdl)
        {
            m_sdl =
                SDL_CreateRenderer(m_window, -1, SDL_RENDERER_PRESENTVSYNC); // any renderer, e.g. software
        }
    }
    if (!m_sdl)
    {
        const std::string why = SDL_GetError();
        close();
        throw WindowError("cannot open a window: " + why);
    }
    m_renderer = std::make_unique<Renderer>(m_sdl);
}

Window::~Window()
{
    close();
}

void Window::close()
{
    m_renderer.reset(); // its textures belong to the SDL renderer
    if (m_sdl)
    {
        SDL_DestroyRenderer(m_sdl);
        m_sdl = nullptr;
    }
    if (m_window)
    {
        SDL_DestroyWindow(m_window);
        m_window = nullptr;
    }
    if (m_videoStarted)
    {
        SDL_Quit();
        m_videoStarted = false;
    }
}

Vec2 Window::drawablePixels() const
{
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(m_sdl, &w, &h);
    return {static_cast<float>(std::max(1, w)), static_cast<float>(std::max(1, h))};
}

double Window::displayRate() const
{
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(m_window);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
    {
        return mode.refresh_rate;
    }
    return 60.0;
}

void Window::followDrawableSize(Engine& engine)
{
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(m_window, &w, &h);
    const Vec2 pixels = drawablePixels();
    m_input.setView({static_cast<float>(w), static_cast<float>(h)}, pixels);
    if (!(pixels == engine.viewPixels()))
    {
        engine.setViewPixels(pixels);
    }
}

bool Window::pumpEvents(Engine& engine, bool playerInput)
{
    followDrawableSize(engine);
    SDL_Event e;
    while (SDL_PollEvent(&e))
    {
        switch (m_input.handle(e, engine.input(), playerInput))
        {
        case WindowEvent::Quit:
            m_open = false;
            break;
        case WindowEvent::Resized:
            followDrawableSize(engine);
            break;
        case WindowEvent::None:
            break;
        }
    }
    return m_open;
}

void Window::frame(Engine& engine, float seconds)
{
    // Not every platform reports a change of the drawable size (a move to a screen of another density).
    followDrawableSize(engine);
    engine.frame(seconds);
    m_renderer->draw(engine);
    SDL_RenderPresent(m_sdl);
}

#ifdef __EMSCRIPTEN__

namespace
{

// What one browser frame needs: the window, the game and the pacer that measures real time.
struct BrowserLoop
{
    Window* window;
    Engine* engine;
    FramePacer pacer;
};

void browserFrame(void* loop)
{
    auto* l = static_cast<BrowserLoop*>(loop);
    if (!l->window->pumpEvents(*l->engine, true))
    {
        emscripten_cancel_main_loop(); // a page is closed by the browser; nothing is left to run
        return;
    }
    l->window->frame(*l->engine, l->pacer.beginFrame());
}

} // namespace

void Window::play(Engine& engine)
{
    // The browser owns the loop: it calls one frame per display refresh. This never returns; the game and
    // the window stay alive with the page.
    FramePacerDef pacing;
    pacing.displayHz = displayRate();
    pacing.sleep = [](double) {}; // the browser paces the frames itself
    static BrowserLoop loop{this, &engine, FramePacer(pacing)};
    emscripten_set_main_loop_arg(browserFrame, &loop, 0, 1);
}

#else

void Window::play(Engine& engine)
{
    FramePacerDef pacing;
    pacing.displayHz = displayRate();
    FramePacer pacer(pacing);
    while (pumpEvents(engine, true))
    {
        frame(engine, pacer.beginFrame());
        pacer.endFrame();
    }
}

#endif

} // namespace ragbox::engine
