#include "app/game_record.h"

#include "engine/scene/object.h"

#include <algorithm>
#include <cstdio>
#include <limits>

namespace ragbox
{

namespace
{

// A `frames` line keeps room for the most frames one line may run, so it can be rewritten in place.
constexpr long long kMostFramesInALine = 10000000;
constexpr int kFramesWidth = 8;

const char* touchWord(engine::TouchPhase phase)
{
    switch (phase)
    {
    case engine::TouchPhase::Began:
        return "begin";
    case engine::TouchPhase::Moved:
        return "move";
    case engine::TouchPhase::Ended:
        return "end";
    case engine::TouchPhase::Canceled:
        return "cancel";
    case engine::TouchPhase::Stationary:
        break;
    }
    return nullptr;
}

std::string at(engine::Vec2 p)
{
    return recordNumber(p.x) + " " + recordNumber(p.y) + " px";
}

} // namespace

std::string recordNumber(float value)
{
    // Nine significant digits bring a float back exactly.
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

ScriptRecorder::ScriptRecorder(std::ostream& out, const RecordDef& def) : m_out(out)
{
    line("# A game recorded by ragbox. Replay it with: ragbox --headless --script FILE --size " +
         std::to_string(def.width) + "x" + std::to_string(def.height) + " --platform " + def.platform);
    line("seed " + std::to_string(def.seed));
}

void ScriptRecorder::line(const std::string& text)
{
    m_out << text << '\n';
    m_out.flush();
    m_runAt = -1;
}

void ScriptRecorder::inputEvent(const engine::InputEvent& e)
{
    switch (e.kind)
    {
    case engine::InputEvent::Kind::Move:
        line("pointer move " + at(e.position));
        break;
    case engine::InputEvent::Kind::Down:
        line("pointer down " + at(e.position));
        break;
    case engine::InputEvent::Kind::Up:
        line("pointer up " + at(e.position));
        break;
    case engine::InputEvent::Kind::Touch:
        if (const char* word = touchWord(e.phase); word && e.id >= 0)
        {
            line(std::string("touch ") + word + " " + std::to_string(e.id) + " " + at(e.position));
        }
        break;
    }
}

void ScriptRecorder::buttonPress(const engine::Object& button)
{
    // A name with a space or a comment sign could not be read back as one word.
    if (!button.name.empty() && button.name.find_first_of(" \t\r\n#") == std::string::npos)
    {
        line("press " + button.name);
    }
}

void ScriptRecorder::frame(float realSeconds)
{
    // A script's frames take a real time above 0; a frame of no time at all is written as the least one.
    const float dt = std::clamp(realSeconds, std::numeric_limits<float>::min(), 1.0f);
    if (dt != m_dt)
    {
        line("dt " + recordNumber(dt));
        m_dt = dt;
    }
    countFrame();
    ++m_frames;
}

void ScriptRecorder::countFrame()
{
    if (m_runAt == std::streampos(-1) || m_run >= kMostFramesInALine)
    {
        m_runAt = m_out.tellp();
        m_run = 0;
    }
    ++m_run;
    std::string count = std::to_string(m_run);
    count.resize(kFramesWidth, ' '); // trailing spaces end the line's last word
    m_out.seekp(m_runAt);
    m_out << "frames " << count << '\n';
    m_out.flush();
}

} // namespace ragbox
