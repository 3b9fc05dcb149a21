// The game executable: a window that plays the game, or a headless scripted run.
//
//   ragbox                                   play in a window
//   ragbox --headless --script FILE          run a script without a window or sound
//   ragbox --script FILE                     run a script's frames in the window, then play on
//
// Options: --assets DIR, --size WxH, --seed N, --platform desktop|android|ios, --dump-on-exit FILE.
// Exit codes: 0 done, 1 broken assets or no window, 2 a bad command line or a bad script.

#include "app/game_hooks.h"
#include "app/game_registry.h"
#include "engine/assets.h"
#include "engine/engine.h"
#include "engine/registry.h"
#include "engine/renderer.h"
#include "engine/script.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <utility>

namespace
{

using namespace ragbox;

constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;
constexpr const char* kSceneName = "SampleScene";
// Real frames longer than this (a stall, a dragged window) count as this long.
constexpr float kMaxFrameSeconds = 0.1f;

const char* const kUsage = "usage: ragbox [--headless] [--script FILE] [--dump-on-exit FILE] [--assets DIR]\n"
                           "              [--size WxH] [--seed N] [--platform desktop|android|ios]\n";

struct Options
{
    bool headless = false;
    std::string script;
    std::string dumpOnExit;
    std::string assets = RAGBOX_ASSET_DIR;
    engine::Platform::Kind platform = engine::Platform::Kind::Desktop;
    std::uint32_t seed = 1;
    int width = 1280;
    int height = 720;
    bool help = false;
};

bool parseSize(const std::string& text, int& width, int& height)
{
    const std::size_t x = text.find('x');
    if (x == std::string::npos)
    {
        return false;
    }
    try
    {
        std::size_t usedW = 0;
        std::size_t usedH = 0;
        const std::string w = text.substr(0, x);
        const std::string h = text.substr(x + 1);
        width = std::stoi(w, &usedW);
        height = std::stoi(h, &usedH);
        return usedW == w.size() && usedH == h.size() && width > 0 && height > 0 && width <= 16384 &&
               height <= 16384;
    }
    catch (const std::exception&)
    {
        return false;
    }
}

bool parseSeed(const std::string& text, std::uint32_t& seed)
{
    try
    {
        std::size_t used = 0;
        const unsigned long long v = std::stoull(text, &used);
        if (used != text.size() || text[0] == '-' || v > 0xffffffffull)
        {
            return false;
        }
        seed = static_cast<std::uint32_t>(v);
        return true;
    }
    catch (const std::exception&)
    {
        return false;
    }
}

// The options, or an error message.
std::pair<Options, std::string> parseCommandLine(int argc, char** argv)
{
    Options o;
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        auto value = [&](std::string& out)
        {
            if (i + 1 >= argc)
            {
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--headless")
        {
            o.headless = true;
        }
        else if (arg == "--help" || arg == "-h")
        {
            o.help = true;
        }
        else if (arg == "--script" || arg == "--dump-on-exit" || arg == "--assets" || arg == "--size" ||
                 arg == "--seed" || arg == "--platform")
        {
            if (!value(v))
            {
                return {o, arg + " needs a value"};
            }
            if (arg == "--script")
            {
                o.script = v;
            }
            else if (arg == "--dump-on-exit")
            {
                o.dumpOnExit = v;
            }
            else if (arg == "--assets")
            {
                o.assets = v;
            }
            else if (arg == "--size" && !parseSize(v, o.width, o.height))
            {
                return {o, "--size wants WIDTHxHEIGHT in pixels, got '" + v + "'"};
            }
            else if (arg == "--seed" && !parseSeed(v, o.seed))
            {
                return {o, "--seed wants a whole number from 0 to 4294967295, got '" + v + "'"};
            }
            else if (arg == "--platform")
            {
                const auto kind = engine::Platform::parse(v);
                if (!kind)
                {
                    return {o, "--platform wants desktop, android or ios, got '" + v + "'"};
                }
                o.platform = *kind;
            }
        }
        else
        {
            return {o, "unknown argument '" + arg + "'"};
        }
    }
    return {o, ""};
}

std::optional<std::string> readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Writes the state dump when the game ends; a dump that cannot be written turns success into failure.
int writeDump(engine::Engine& engine, const std::string& path, int code)
{
    if (path.empty())
    {
        return code;
    }
    std::ofstream out(path, std::ios::binary);
    out << engine::dumpState(engine).dump(1) << '\n';
    if (!out)
    {
        std::cerr << "ragbox: cannot write " << path << '\n';
        return code == kExitOk ? kExitFailure : code;
    }
    return code;
}

// Thrown out of a scripted frame when the player closes the window; not an error.
struct WindowClosed
{
};

// SDL's finger ids are arbitrary numbers; the game sees small ones, the lowest free first, as phones do.
class TouchIds
{
  public:
    int begin(SDL_TouchID device, SDL_FingerID finger)
    {
        int id = 0;
        while (std::any_of(m_ids.begin(), m_ids.end(), [&](const auto& entry) { return entry.second == id; }))
        {
            ++id;
        }
        m_ids[{device, finger}] = id;
        return id;
    }
    std::optional<int> find(SDL_TouchID device, SDL_FingerID finger) const
    {
        auto it = m_ids.find({device, finger});
        return it == m_ids.end() ? std::nullopt : std::optional<int>(it->second);
    }
    void end(SDL_TouchID device, SDL_FingerID finger) { m_ids.erase({device, finger}); }

  private:
    std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> m_ids;
};

// A game in a window: SDL events become the engine's input, frames are drawn and presented with vsync.
class WindowGame
{
  public:
    WindowGame(SDL_Window* window, SDL_Renderer* sdl) : m_window(window), m_sdl(sdl), m_renderer(sdl) {}

    engine::Renderer& renderer() { return m_renderer; }

    /// The drawable size in pixels (larger than the window's size in points on high-DPI screens).
    engine::Vec2 viewPixels() const
    {
        int w = 0;
        int h = 0;
        SDL_GetRendererOutputSize(m_sdl, &w, &h);
        return {static_cast<float>(std::max(1, w)), static_cast<float>(std::max(1, h))};
    }

    /// Handles pending events; false once the window was closed. Pointer and touch events reach the
    /// engine only when `playerInput`; a script says alone what the player's hand does.
    bool pumpEvents(engine::Engine& engine, bool playerInput)
    {
        SDL_Event e;
        while (SDL_PollEvent(&e))
        {
            if (e.type == SDL_QUIT || isQuitKey(e))
            {
                m_open = false;
            }
            else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            {
                engine.setViewPixels(viewPixels());
            }
            else if (playerInput)
            {
                handleInput(engine.input(), e);
            }
        }
        return m_open;
    }

    /// Runs, draws and presents one frame.
    void frame(engine::Engine& engine, float seconds)
    {
        // Not every platform reports a change of the drawable size (a move to a screen of another density).
        if (const engine::Vec2 view = viewPixels(); !(view == engine.viewPixels()))
        {
            engine.setViewPixels(view);
        }
        engine.frame(seconds);
        m_renderer.draw(engine);
        SDL_RenderPresent(m_sdl);
    }

    /// Plays until the window closes, with real elapsed time.
    void play(engine::Engine& engine)
    {
        const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
        const double target = 1.0 / displayRate();
        Uint64 last = SDL_GetPerformanceCounter();
        while (pumpEvents(engine, true))
        {
            const Uint64 now = SDL_GetPerformanceCounter();
            const float elapsed = static_cast<float>(static_cast<double>(now - last) / ticksPerSecond);
            last = now;
            frame(engine, std::min(elapsed, kMaxFrameSeconds));
            // Where presenting does not wait for the display (no vsync, e.g. a virtual display), do not spin.
            const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / ticksPerSecond;
            if (spent < 0.75 * target)
            {
                SDL_Delay(static_cast<Uint32>((target - spent) * 1000.0));
            }
        }
    }

  private:
    static bool isQuitKey(const SDL_Event& e)
    {
        // Ctrl+Q (Cmd+Q on a Mac) on the desktop; the back button on Android.
        if (e.type != SDL_KEYDOWN)
        {
            return false;
        }
        const SDL_Keycode key = e.key.keysym.sym;
        return key == SDLK_AC_BACK || (key == SDLK_q && (e.key.keysym.mod & (KMOD_CTRL | KMOD_GUI)) != 0);
    }

    double displayRate() const
    {
        SDL_DisplayMode mode;
        const int display = SDL_GetWindowDisplayIndex(m_window);
        if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        {
            return mode.refresh_rate;
        }
        return 60.0;
    }

    // Window points to drawable pixels.
    engine::Vec2 fromWindow(int x, int y) const
    {
        int w = 0;
        int h = 0;
        SDL_GetWindowSize(m_window, &w, &h);
        const engine::Vec2 view = viewPixels();
        return {static_cast<float>(x) * view.x / static_cast<float>(std::max(1, w)),
                static_cast<float>(y) * view.y / static_cast<float>(std::max(1, h))};
    }

    // Fingers report 0..1 of the window.
    engine::Vec2 fromFinger(float x, float y) const
    {
        const engine::Vec2 view = viewPixels();
        return {x * view.x, y * view.y};
    }

    void handleInput(engine::Input& input, const SDL_Event& e)
    {
        // Mouse events that SDL made up from a touch are skipped: touches drive the pointer themselves below,
        // which keeps one finger from pressing twice. Touches made up from the mouse (the mouse-to-touch
        // hint) are kept as touches only, since the real mouse events already move the pointer.
        switch (e.type)
        {
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
            {
                input.queuePointerMove(fromWindow(e.motion.x, e.motion.y));
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
            {
                const engine::Vec2 p = fromWindow(e.button.x, e.button.y);
                if (e.type == SDL_MOUSEBUTTONDOWN)
                {
                    input.queuePointerDown(p);
                }
                else
                {
                    input.queuePointerUp(p);
                }
            }
            break;
        case SDL_FINGERDOWN:
        {
            const engine::Vec2 p = fromFinger(e.tfinger.x, e.tfinger.y);
            const int id = m_touchIds.begin(e.tfinger.touchId, e.tfinger.fingerId);
            input.queueTouch(id, engine::TouchPhase::Began, p);
            if (e.tfinger.touchId != SDL_MOUSE_TOUCHID && !m_primaryFinger)
            {
                // On a touch screen the first finger down is also the primary pointer.
                m_primaryFinger = {e.tfinger.touchId, e.tfinger.fingerId};
                input.queuePointerMove(p);
                input.queuePointerDown(p);
            }
            break;
        }
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
        {
            const auto id = m_touchIds.find(e.tfinger.touchId, e.tfinger.fingerId);
            if (!id)
            {
                break;
            }
            const engine::Vec2 p = fromFinger(e.tfinger.x, e.tfinger.y);
            const bool primary = m_primaryFinger && m_primaryFinger->first == e.tfinger.touchId &&
                                 m_primaryFinger->second == e.tfinger.fingerId;
            if (e.type == SDL_FINGERMOTION)
            {
                input.queueTouch(*id, engine::TouchPhase::Moved, p);
                if (primary)
                {
                    input.queuePointerMove(p);
                }
            }
            else
            {
                input.queueTouch(*id, engine::TouchPhase::Ended, p);
                m_touchIds.end(e.tfinger.touchId, e.tfinger.fingerId);
                if (primary)
                {
                    input.queuePointerUp(p);
                    m_primaryFinger.reset();
                }
            }
            break;
        }
        default:
            break;
        }
    }

    SDL_Window* m_window;
    SDL_Renderer* m_sdl;
    engine::Renderer m_renderer;
    bool m_open = true;
    TouchIds m_touchIds;
    std::optional<std::pair<SDL_TouchID, SDL_FingerID>> m_primaryFinger;
};

// The SDL video system with one window and its renderer, closed when it goes out of scope.
struct SdlWindow
{
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool started = false;

    SdlWindow() = default;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;
    ~SdlWindow()
    {
        if (renderer)
        {
            SDL_DestroyRenderer(renderer);
        }
        if (window)
        {
            SDL_DestroyWindow(window);
        }
        if (started)
        {
            SDL_Quit();
        }
    }

    /// A resizable, high-DPI aware window presenting with vsync; false when there is no display.
    bool open(int width, int height)
    {
        started = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) == 0;
        if (!started)
        {
            return false;
        }
        window = SDL_CreateWindow("Ragbox", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN);
        if (!window)
        {
            return false;
        }
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!renderer)
        {
            renderer =
                SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC); // any renderer, e.g. software
        }
        return renderer != nullptr;
    }
};

engine::EngineDef engineDef(const Options& o, const engine::Assets& assets,
                            const engine::ComponentRegistry& registry, bool audio, engine::Vec2 view)
{
    engine::EngineDef def;
    def.assets = &assets;
    def.registry = &registry;
    def.platform = engine::Platform(o.platform);
    def.seed = o.seed;
    def.audioDevice = audio;
    def.viewPixels = view;
    return def;
}

int runHeadless(const Options& o, const engine::Assets& assets, const engine::ComponentRegistry& registry,
                const std::string& script)
{
    engine::HeadlessCanvas canvas(o.width, o.height);
    const engine::Vec2 view{static_cast<float>(o.width), static_cast<float>(o.height)};
    engine::Engine game(engineDef(o, assets, registry, false, view));
    installGameHooks(game);
    game.loadScene(kSceneName);

    // Frames are not drawn: a screenshot draws the frame it saves.
    engine::ScriptRunner runner(
        game, [&](float dt) { game.frame(dt); }, &canvas.renderer());
    runner.setOnSpawn([&](engine::Object& spawned) { registerScriptSpawn(game, spawned); });
    int code = kExitOk;
    if (!o.script.empty())
    {
        try
        {
            runner.run(script, o.script);
        }
        catch (const engine::ScriptError& e)
        {
            std::cerr << e.what() << '\n';
            code = kExitUsage;
        }
    }
    return writeDump(game, o.dumpOnExit, code);
}

int runWindow(const Options& o, const engine::Assets& assets, const engine::ComponentRegistry& registry,
              const std::string& script)
{
    // Mouse drags also arrive as touch 0, so touch panning works with a mouse.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SdlWindow sdlWindow;
    if (!sdlWindow.open(o.width, o.height))
    {
        std::cerr << "ragbox: cannot open a window: " << SDL_GetError() << '\n';
        return kExitFailure;
    }
    SDL_Window* window = sdlWindow.window;
    SDL_Renderer* sdl = sdlWindow.renderer;

    int code = kExitOk;
    {
        WindowGame windowGame(window, sdl);
        engine::Engine game(engineDef(o, assets, registry, true, windowGame.viewPixels()));
        installGameHooks(game);
        game.loadScene(kSceneName);

        bool open = true;
        if (!o.script.empty())
        {
            engine::ScriptRunner runner(
                game,
                [&](float dt)
                {
                    if (!windowGame.pumpEvents(game, false))
                    {
                        throw WindowClosed{};
                    }
                    windowGame.frame(game, dt);
                },
                &windowGame.renderer());
            runner.setOnSpawn([&](engine::Object& spawned) { registerScriptSpawn(game, spawned); });
            try
            {
                runner.run(script, o.script);
            }
            catch (const engine::ScriptError& e)
            {
                std::cerr << e.what() << '\n';
                code = kExitUsage;
                open = false;
            }
            catch (const WindowClosed&)
            {
                open = false;
            }
        }
        if (open)
        {
            windowGame.play(game); // after a script, the game goes on in the player's hands
        }
        code = writeDump(game, o.dumpOnExit, code);
    }
    return code;
}

} // namespace

int main(int argc, char** argv)
{
    const auto [options, error] = parseCommandLine(argc, argv);
    if (options.help)
    {
        std::cout << kUsage;
        return kExitOk;
    }
    if (!error.empty())
    {
        std::cerr << "ragbox: " << error << '\n' << kUsage;
        return kExitUsage;
    }

    std::string script;
    if (!options.script.empty())
    {
        auto text = readFile(options.script);
        if (!text)
        {
            std::cerr << "ragbox: cannot read script " << options.script << '\n';
            return kExitUsage;
        }
        script = std::move(*text);
    }

    try
    {
        engine::Assets assets;
        assets.loadAll(options.assets);
        engine::ComponentRegistry registry;
        registerGameBehaviours(registry);
        return options.headless ? runHeadless(options, assets, registry, script)
                                : runWindow(options, assets, registry, script);
    }
    catch (const engine::AssetError& e)
    {
        std::cerr << "ragbox: " << e.what() << '\n';
        return kExitFailure;
    }
    catch (const std::exception& e)
    {
        std::cerr << "ragbox: " << e.what() << '\n';
        return kExitFailure;
    }
}
