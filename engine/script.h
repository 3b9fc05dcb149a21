// Scripted runs: a text of commands that plays the game as a player would and dumps its state.
#pragma once

#include <functional>
#include <iosfwd>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>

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

/// Runs the commands of a script against an engine. Frames are run through `runFrame` so that a window can
/// draw them too.
class ScriptRunner
{
  public:
    /// `runFrame(dt)` runs (and may draw) one frame; `renderer` may be nullptr (no screenshots then).
    ScriptRunner(Engine& engine, std::function<void(float)> runFrame, Renderer* renderer);

    /// Called for each object that `spawn` made (the game registers it for delete-all).
    void setOnSpawn(std::function<void(Object&)> onSpawn) { m_onSpawn = std::move(onSpawn); }

    /// Runs a whole script; throws ScriptError naming the line of the first bad command.
    void run(const std::string& text, const std::string& fileName);
    /// Runs one command line (no comments stripping beyond '#'); throws ScriptError.
    void runLine(const std::string& line, int lineNumber, const std::string& fileName);

  private:
    Engine& m_engine;
    std::function<void(float)> m_runFrame;
    Renderer* m_renderer;
    float m_dt = 1.0f / 60.0f;
    std::function<void(Object&)> m_onSpawn;
};

/// The state of the game as JSON (the dump format of scripted runs). Takes the sounds played since the last
/// dump.
nlohmann::json dumpState(Engine& engine);

} // namespace ragbox::engine
