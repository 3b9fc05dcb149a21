// A recorded game: what the player did, written as a script that replays it.
// The record starts with a comment naming how to replay it (the view size and platform the game ran with)
// and a `seed` line; then every input event in screen pixels (`pointer down|move|up X Y px`,
// `touch begin|move|end|cancel ID X Y px`), every scripted button press (`press NAME`), and the frames
// between them (`dt SECONDS` when a frame's real time changes, `frames N`). Replayed with
// `--headless --script FILE` and the size and platform of the comment, the game runs the same frames on the
// same input and ends in the same state. The record is written and flushed as it goes, so a game that
// crashes or stops on an error leaves it complete up to its last frame.
#pragma once

#include "engine/engine.h"

#include <cstdint>
#include <ostream>
#include <string>

namespace ragbox
{

/// How the recorded game was started.
struct RecordDef
{
    std::uint32_t seed = 1;           ///< the random source's seed
    int width = 1280;                 ///< view size in pixels
    int height = 720;                 ///< see width
    std::string platform = "desktop"; ///< desktop, android or ios
};

/// Writes what drives a game as a script into a stream, flushing after every line.
class ScriptRecorder final : public engine::GameRecorder
{
  public:
    /// Writes the record's head at once. The stream must outlive the recorder.
    ScriptRecorder(std::ostream& out, const RecordDef& def);

    void inputEvent(const engine::InputEvent& event) override;
    void buttonPress(const engine::Object& button) override;
    void frame(float realSeconds) override;

    /// Frames recorded so far.
    long long frames() const { return m_frames; }

  private:
    void line(const std::string& text);
    void countFrame();

    std::ostream& m_out;
    float m_dt = 0.0f;           // the real time of the frames now being counted; 0 before the first
    long long m_run = 0;         // frames in the last `frames` line, which is rewritten in place
    std::streampos m_runAt = -1; // where that line starts, or -1 when the last line is another
    long long m_frames = 0;
};

/// A screen coordinate or a time as the script reads it back to the same float.
std::string recordNumber(float value);

} // namespace ragbox
