// The game executable: a window that plays the game, or a headless scripted run.
//
//   ragbox                                   play in a window
//   ragbox --headless --script FILE          run a script without a window or sound
//   ragbox --script FILE                     run a script's frames in the window, then play on
//
// Options: --assets DIR, --size WxH, --seed N, --platform desktop|android|ios, --dump-on-exit FILE,
// --promo-list URL (the promotion list to read), --ca-file PEM (certificates trusted for downloads),
// --record FILE (write what the player does as a script that replays the game).
// Exit codes: 0 done, 1 broken assets, no window or a file not written, 2 a bad command line or script.

#include "app/command_line.h"
#include "app/game_hooks.h"
#include "app/game_record.h"
#include "app/game_registry.h"
#include "app/scripted_run.h"
#include "engine/engine.h"
#include "engine/io/assets.h"
#include "engine/platform/window.h"
#include "engine/render/renderer.h"
#include "engine/scene/dump.h"
#include "engine/scene/registry.h"
#include "monetisation/promo_settings.h"

#ifdef __EMSCRIPTEN__
#include "web/page_bridge.h"
#endif

#include <fstream>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>

namespace
{

using namespace ragbox;

constexpr const char* kSceneName = "SampleScene";

// An object that the window's loop uses, owned by the caller.
template <typename T> using LoopObject = std::unique_ptr<T, void (*)(T*)>;

// Makes an object that the window's loop uses. In the browser, Window::play hands the loop to the page and
// leaves through the callers' frames by a JavaScript exception; the exception handling frees those frames
// as it passes them (a call made through a JavaScript exception wrapper gets its stack back; WebAssembly's
// own exceptions run the destructors), so a local would live on only where the compiler had inlined its
// function into main. There the object stays on the heap for as long as the page; elsewhere it is deleted
// with its owner.
template <typename T, typename... Args> LoopObject<T> makeForLoop(Args&&... args)
{
#ifdef __EMSCRIPTEN__
    return LoopObject<T>(new T(std::forward<Args>(args)...), [](T*) {});
#else
    return LoopObject<T>(new T(std::forward<Args>(args)...), [](T* object) { delete object; });
#endif
}

// Writes the state dump when the game ends; a dump that cannot be written turns success into failure.
int writeDump(engine::Engine& engine, const std::string& path, int code)
{
    if (path.empty())
    {
        return code;
    }
    std::ofstream out(path, std::ios::binary);
    out << engine::dumpStateText(engine, 1) << '\n';
    out.close();
    if (!out)
    {
        std::cerr << "ragbox: cannot write " << path << '\n';
        return code == kExitOk ? kExitFailure : code;
    }
    return code;
}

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
    def.systemBrowser = !o.headless; // a headless run never starts a browser
    return def;
}

// The record of a game being played, when the command line asks for one: written and flushed as it goes.
class Recording
{
  public:
    /// Starts recording `game` (its scene loaded) into the file of --record; false when it cannot be written.
    bool start(engine::Engine& game, const Options& o)
    {
        if (o.record.empty())
        {
            return true;
        }
        m_file.open(o.record, std::ios::binary | std::ios::trunc);
        if (!m_file)
        {
            std::cerr << "ragbox: cannot write " << o.record << '\n';
            return false;
        }
        RecordDef def;
        def.seed = o.seed;
        def.width = static_cast<int>(game.viewPixels().x);  // the window's drawable size, which the record
        def.height = static_cast<int>(game.viewPixels().y); // needs to replay the same screen points
        def.platform = engine::Platform(o.platform).name();
        m_recorder.emplace(m_file, def);
        // The record replays from its `seed` line after the scene has loaded; so does this game.
        game.random().seed(o.seed);
        game.setRecorder(&*m_recorder);
        m_game = &game;
        return true;
    }
    ~Recording()
    {
        if (m_game)
        {
            m_game->setRecorder(nullptr);
        }
    }

  private:
    std::ofstream m_file;
    std::optional<ScriptRecorder> m_recorder;
    engine::Engine* m_game = nullptr;
};

// The downloads' settings from the command line, before the scene starts its downloads. A CA bundle that
// cannot be taken is said in one line; the game plays on, and downloads that needed it fail.
void setUpDownloads(engine::Engine& game, const Options& o)
{
    if (!o.caFile.empty())
    {
        if (const std::string problem = game.http().setCaBundle(o.caFile); !problem.empty())
        {
            std::cerr << "ragbox: " << problem << "; downloads go on without it\n";
        }
    }
    if (!o.promoList.empty())
    {
        game.services().install(PromoListOverride{o.promoList});
    }
}

int runHeadless(const Options& o, const engine::Assets& assets, const engine::ComponentRegistry& registry,
                const std::optional<std::string>& script)
{
    engine::HeadlessCanvas canvas(o.width, o.height);
    const engine::Vec2 view{static_cast<float>(o.width), static_cast<float>(o.height)};
    engine::Engine game(engineDef(o, assets, registry, false, view));
    installGameHooks(game);
    setUpDownloads(game, o);
    // Each download ends before the frame goes on, so a script sees the same frames every time it runs.
    game.http().setImmediate(true);
    game.pictures().setImmediate(true);
    game.loadScene(kSceneName);
    Recording recording;
    if (!recording.start(game, o))
    {
        return kExitFailure;
    }

    int code = kExitOk;
    // Frames are not drawn: a screenshot draws the frame it saves.
    if (script && runScript(
                      game, *script, o.script, [&](float dt) { game.frame(dt); }, &canvas.renderer()) ==
                      ScriptOutcome::Refused)
    {
        code = kExitUsage;
    }
    return writeDump(game, o.dumpOnExit, code);
}

int runWindow(const Options& o, const engine::Assets& assets, const engine::ComponentRegistry& registry,
              const std::optional<std::string>& script)
{
    engine::WindowDef windowDef;
    windowDef.width = o.width;
    windowDef.height = o.height;
    const LoopObject<engine::Window> playedWindow = makeForLoop<engine::Window>(windowDef);
    engine::Window& window = *playedWindow;
    const LoopObject<engine::Engine> playedGame =
        makeForLoop<engine::Engine>(engineDef(o, assets, registry, true, window.drawablePixels()));
    engine::Engine& game = *playedGame;
    installGameHooks(game);
    setUpDownloads(game, o);
    if (!game.audio().deviceProblem().empty())
    {
        std::cerr << "ragbox: playing without sound: " << game.audio().deviceProblem() << '\n';
    }
    game.loadScene(kSceneName);
    const LoopObject<Recording> recording = makeForLoop<Recording>();
    if (!recording->start(game, o))
    {
        return kExitFailure;
    }

    int code = kExitOk;
    bool playOn = true;
    if (script)
    {
        const ScriptOutcome outcome = runScript(
            game, *script, o.script,
            [&](float dt)
            {
                if (!window.pumpEvents(game, false))
                {
                    throw StopScript{};
                }
                window.frame(game, dt);
            },
            &window.renderer());
        playOn = outcome == ScriptOutcome::Done;
        code = outcome == ScriptOutcome::Refused ? kExitUsage : kExitOk;
    }
    if (playOn)
    {
#ifdef __EMSCRIPTEN__
        web::exposeToPage(game, o.seed); // the page reads the state through the same dump
#endif
        window.play(game); // after a script, the game goes on in the player's hands
    }
    return writeDump(game, o.dumpOnExit, code);
}

// The game from its command line to its exit code.
int run(int argc, char** argv)
{
    const CommandLine commandLine = parseCommandLine(argc, argv);
    const Options& options = commandLine.options;
    if (options.help)
    {
        std::cout << kUsage;
        return kExitOk;
    }
    if (!commandLine.error.empty())
    {
        std::cerr << "ragbox: " << commandLine.error << '\n' << kUsage;
        return kExitUsage;
    }

    std::optional<std::string> script;
    if (!options.script.empty())
    {
        ScriptFile file = readScriptFile(options.script);
        if (!file.text)
        {
            std::cerr << "ragbox: " << file.error << '\n';
            return file.exitCode;
        }
        script = std::move(file.text);
    }

    try
    {
        // The game's loop reads both while it plays, after run() has left (makeForLoop).
        const LoopObject<engine::Assets> assets = makeForLoop<engine::Assets>();
        assets->loadAll(options.assets);
        const LoopObject<engine::ComponentRegistry> registry = makeForLoop<engine::ComponentRegistry>();
        registerGameBehaviours(*registry);
        return options.headless ? runHeadless(options, *assets, *registry, script)
                                : runWindow(options, *assets, *registry, script);
    }
    catch (const engine::WindowError& e)
    {
        std::cerr << "ragbox: " << e.what() << "; to play without a window, run a script with --headless "
                  << "--script FILE\n";
        return kExitFailure;
    }
    catch (const std::exception& e)
    {
        std::cerr << "ragbox: " << e.what() << '\n';
        return kExitFailure;
    }
}

} // namespace

int main(int argc, char** argv)
{
    const int code = run(argc, argv);
#ifdef __EMSCRIPTEN__
    if (code != kExitOk)
    {
        web::showStopped(code); // a page shows no exit code: the player would see a blank page
    }
#endif
    return code;
}
