// What the web page around the game reaches: the game's state as the same JSON that a scripted run's dump
// writes, the number of frames played (to wait for the first frame and to measure the frame rate), and the
// commands of scripted runs, played against the running game, and the record of the game played so far.
#pragma once

#include <cstdint>

namespace ragbox::engine
{
class Engine;
}

namespace ragbox::web
{

/// Makes this game the one that the page's functions read, and starts recording what drives it from its
/// seed. The game must live as long as the page.
void exposeToPage(engine::Engine& game, std::uint32_t seed);

/// Tells the player on the page that the game stopped before play (a refused page address or script,
/// broken assets) with the exit code's reason; the details are on the console. A page has no exit code.
void showStopped(int exitCode);

} // namespace ragbox::web

extern "C"
{
    /// The state dump of the game now, as JSON text (valid until the next call); "null" before the game runs.
    const char* ragbox_dump();
    /// Frames played so far; 0 before the game runs.
    double ragbox_frame_count();
    /// Runs script lines (the commands of scripted runs) against the running game; their frames run at once,
    /// undrawn. 0 when every line ran; 2 for a bad script (its message goes to the console), which then runs
    /// none of its lines; 1 before the game runs.
    int ragbox_script(const char* text);
    /// The record of the game played so far: a script that replays it headless (valid until the next call);
    /// "" before the game runs.
    const char* ragbox_record();
}
