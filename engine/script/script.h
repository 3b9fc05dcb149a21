// engine/script: scripted runs. The command language, its parser, and the runner that plays a script
// frame by frame as a player would.
//
// Scripted runs: a text of commands that plays the game as a player would and dumps its state.
#pragma once

#include "engine/core/math.h"
#include "engine/platform/input.h"

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace ragbox::engine
{

class Engine;
class Renderer;
class Object;

/// A bad script: the message names the line.
class ScriptError : public std::runtime_error
{
  public:
    using std::runtime_error::runtime_error;
};

/// Limits that keep every script line finite and every number within what its type holds.
struct ScriptLimits
{
    /// Most frames one `frames` or `seconds` line may run (about 46 hours of play at 60 Hz).
    static constexpr long long kMaxFramesPerLine = 10'000'000;
    /// Largest coordinate a command takes, in world units or screen pixels: what a float holds. Points far
    /// off screen are the player's right (a fling, a pan); the game must survive them, so they reach it.
    static constexpr double kMaxCoordinate = std::numeric_limits<float>::max();
};

/// A point of a `pointer` or `touch` line: world units through the main camera, or screen pixels.
struct ScriptPoint
{
    Vec2 value;          ///< the two numbers as written
    bool pixels = false; ///< true with "px": screen pixels; otherwise world units
};

/// The commands of a script, one type each, as parsed from a line.
namespace script
{
struct Seed
{
    std::uint32_t value = 0; ///< the new seed
};
struct FrameTime
{
    float seconds = 0.0f; ///< fixed real time of each frame that follows, above 0, at most 1
};
struct Frames
{
    long long count = 0; ///< frames to run
};
struct Seconds
{
    double seconds = 0.0; ///< real frame time to cover, at the frame time then in force
};
struct Pointer
{
    enum class Action
    {
        Down,
        Move,
        Up
    };
    Action action = Action::Move; ///< what the primary pointer does
    ScriptPoint at;               ///< where
};
struct TouchEvent
{
    TouchPhase phase = TouchPhase::Began; ///< begin, move, end or cancel
    int id = 0;                           ///< the finger, 0 or more
    ScriptPoint at;                       ///< where
};
struct Press
{
    std::string object; ///< the button's object, NAME or NAME#K
};
struct Spawn
{
    std::string templateName; ///< the template to copy
    Vec2 at;                  ///< world position of the copy
};
struct Set
{
    std::string object;    ///< NAME or NAME#K
    std::string component; ///< type name of the behaviour or component
    std::string field;     ///< declared field
    std::string value;     ///< the rest of the line, as text
};
struct Call
{
    std::string object;    ///< NAME or NAME#K
    std::string component; ///< type name of the behaviour
    std::string operation; ///< public no-argument operation
};
struct Dump
{
    std::string file; ///< where the JSON state goes
};
struct Screenshot
{
    std::string file; ///< where the PNG goes
};
} // namespace script

/// What one line asks for.
using ScriptAction = std::variant<script::Seed, script::FrameTime, script::Frames, script::Seconds,
                                  script::Pointer, script::TouchEvent, script::Press, script::Spawn,
                                  script::Set, script::Call, script::Dump, script::Screenshot>;

/// One parsed line, with where it came from for the messages of errors found while running it.
struct ScriptCommand
{
    ScriptAction action;  ///< the command and its checked values
    std::string location; ///< "FILE:LINE"
};

/// Parses one line (a '#' at the start of a word starts a comment). Returns nothing for a blank or comment
/// line; throws ScriptError naming the line for a bad one. Needs no engine.
std::optional<ScriptCommand> parseScriptLine(const std::string& line, int lineNumber,
                                             const std::string& fileName);

/// Parses a whole script (a leading UTF-8 byte-order mark is skipped); throws ScriptError naming the first
/// bad line. Needs no engine: this is the parser on its own, for tools and fuzzing.
std::vector<ScriptCommand> parseScript(const std::string& text, const std::string& fileName);

/// Runs the commands of a script against an engine. Frames are run through `runFrame` so that a window can
/// draw them too.
class ScriptRunner
{
  public:
    /// `runFrame(dt)` runs (and may draw) one frame; `renderer` may be nullptr (no screenshots then).
    ScriptRunner(Engine& engine, std::function<void(float)> runFrame, Renderer* renderer);

    /// Called for each object that `spawn` made (the game registers it for delete-all).
    void setOnSpawn(std::function<void(Object&)> onSpawn) { m_onSpawn = std::move(onSpawn); }

    /// Parses a whole script, then runs it; throws ScriptError naming the line of the first bad command, so a
    /// script with a bad line runs none of it.
    void run(const std::string& text, const std::string& fileName);
    /// Parses and runs one command line; throws ScriptError.
    void runLine(const std::string& line, int lineNumber, const std::string& fileName);
    /// Runs one parsed command; throws ScriptError naming its line when the game refuses it.
    void execute(const ScriptCommand& command);

  private:
    struct Executor;

    Engine& m_engine;
    std::function<void(float)> m_runFrame;
    Renderer* m_renderer;
    float m_dt = 1.0f / 60.0f;
    std::function<void(Object&)> m_onSpawn;
};

} // namespace ragbox::engine
