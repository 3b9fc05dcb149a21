/*
 * Runs a script with the spawn hook attached and turns the exceptions that end it early into an
 * outcome, so callers need no handlers for them.
 */
#include "app/scripted_run.h"

#include "app/game_registry.h"

#include <iostream>

namespace ragbox
{

ScriptOutcome runScript(engine::Engine& game, const std::string& text, const std::string& fileName,
                        std::function<void(float)> runFrame, engine::Renderer* renderer)
{
    engine::ScriptRunner runner(game, std::move(runFrame), renderer);
    runner.setOnSpawn([&game](engine::Object& spawned) { registerScriptSpawn(game, spawned); });
    try
    {
        runner.run(text, fileName);
    }
    catch (const engine::ScriptError& e)
    {
        std::cerr << e.what() << '\n';
        return ScriptOutcome::Refused;
    }
    catch (const StopScript&)
    {
        // StopScript has no base class, so only a handler naming it or a catch-all receives it.
        return ScriptOutcome::Stopped;
    }
    return ScriptOutcome::Done;
}

} // namespace ragbox
