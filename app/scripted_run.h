// One setup of the script runner for both run modes (headless, and in a window with --script).
#pragma once

#include "engine/script/script.h"

#include <functional>
#include <string>

namespace ragbox
{

/// How a script run ended.
enum class ScriptOutcome
{
    Done,    ///< every line ran
    Refused, ///< a bad line; its message was printed
    Stopped, ///< the frame function asked to stop (the player closed the window)
};

/// Thrown by a frame function to end a script run early; not an error.
struct StopScript
{
};

/// Runs a script against the game: frames through `runFrame` (which may throw StopScript), screenshots
/// through `renderer` (may be nullptr), spawned objects registered with the game for delete-all. A bad line
/// prints its message on stderr.
ScriptOutcome runScript(engine::Engine& game, const std::string& text, const std::string& fileName,
                        std::function<void(float)> runFrame, engine::Renderer* renderer);

} // namespace ragbox
