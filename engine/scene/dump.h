// The dump: the state of the game as JSON, as scripted runs, --dump-on-exit and the browser page write it.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace ragbox::engine
{

class Engine;

/// The state of the game as JSON (the dump format of scripted runs). Takes the sounds played since the last
/// dump.
nlohmann::json dumpState(Engine& engine);

/// The state of the game as JSON text, `indent` spaces a level (-1: one line). It always completes: a byte
/// of a text that is not UTF-8 is written as U+FFFD instead of stopping the dump.
std::string dumpStateText(Engine& engine, int indent = -1);

} // namespace ragbox::engine
