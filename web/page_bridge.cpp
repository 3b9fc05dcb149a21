#include "web/page_bridge.h"
#include "engine/scene/dump.h"

#include "app/command_line.h"
#include "app/game_record.h"
#include "app/scripted_run.h"
#include "engine/engine.h"
#include "engine/script/script.h"

#include <emscripten/emscripten.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>

namespace
{

// The page calls plain C functions with no way to pass the game along: the one running game is kept here.
ragbox::engine::Engine* g_game = nullptr;
// The record of the page's game, kept in memory: the page asks for it with ragbox_record().
std::ostringstream g_recordText;
std::optional<ragbox::ScriptRecorder> g_recorder;

} // namespace

namespace ragbox::web
{

void exposeToPage(engine::Engine& game, std::uint32_t seed)
{
    g_game = &game;
    RecordDef def;
    def.seed = seed;
    def.width = static_cast<int>(game.viewPixels().x);
    def.height = static_cast<int>(game.viewPixels().y);
    def.platform = game.platform().name();
    g_recorder.emplace(g_recordText, def);
    game.random().seed(seed); // the record replays from its seed line
    game.setRecorder(&*g_recorder);
}

void showStopped(int exitCode)
{
    const std::string text =
        exitCode == ragbox::kExitUsage
            ? "Ragbox stopped: the page's address or script was refused (see the console)"
            : "Ragbox stopped: see the console";
    EM_ASM({ Module.stop(UTF8ToString($0)); }, text.c_str());
}

} // namespace ragbox::web

extern "C"
{

    EMSCRIPTEN_KEEPALIVE const char* ragbox_dump()
    {
        static std::string text;
        text = g_game ? ragbox::engine::dumpStateText(*g_game) : "null";
        return text.c_str();
    }

    EMSCRIPTEN_KEEPALIVE double ragbox_frame_count()
    {
        return g_game ? static_cast<double>(g_game->time().frameCount()) : 0.0;
    }

    EMSCRIPTEN_KEEPALIVE int ragbox_script(const char* text)
    {
        if (!g_game || !text)
        {
            return 1;
        }
        ragbox::engine::Engine& game = *g_game;
        const ragbox::ScriptOutcome outcome = ragbox::runScript(
            game, text, "page script", [&game](float dt) { game.frame(dt); }, nullptr);
        // Only a refusal gets its own code; whatever else the run reports comes back as 0.
        return outcome == ragbox::ScriptOutcome::Refused ? 2 : 0;
    }

    EMSCRIPTEN_KEEPALIVE const char* ragbox_record()
    {
        static std::string text;
        text = g_recorder ? g_recordText.str() : "";
        return text.c_str();
    }

} // extern "C"
