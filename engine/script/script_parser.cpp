// The script parser: text to checked commands, with every number range-checked in the type that holds it.
#include "engine/script/script.h"

#include "engine/core/utf8.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

namespace ragbox::engine
{

namespace
{

constexpr const char* kByteOrderMark = "\xEF\xBB\xBF";

// The words of one line, up to a '#' that starts a word. A '#' inside a word is part of an object selection
// (NAME#K).
std::vector<std::string> codeWords(const std::string& line)
{
    std::vector<std::string> out;
    std::istringstream in(line);
    std::string w;
    while (in >> w)
    {
        if (w[0] == '#')
        {
            break;
        }
        out.push_back(w);
    }
    return out;
}

// One line being parsed: its words and where it is, for messages.
class LineParser
{
  public:
    LineParser(std::vector<std::string> words, std::string location)
        : m_words(std::move(words)), m_location(std::move(location))
    {
    }

    ScriptCommand parse() { return {action(), m_location}; }

  private:
    [[noreturn]] void fail(const std::string& message) const
    {
        throw ScriptError(m_location + ": " + message);
    }

    const std::string& command() const { return m_words[0]; }

    void expectCount(std::size_t lo, std::size_t hi) const
    {
        if (m_words.size() < lo || m_words.size() > hi)
        {
            fail("wrong number of arguments for '" + command() + "'");
        }
    }

    // A finite number; words like "inf", "nan" or "1e999" are not.
    double number(std::size_t i, const std::string& what) const
    {
        if (i < m_words.size())
        {
            try
            {
                std::size_t used = 0;
                const double v = std::stod(m_words[i], &used);
                if (used == m_words[i].size() && std::isfinite(v))
                {
                    return v;
                }
            }
            catch (const std::exception&)
            {
                // out of range or not a number: refused below
            }
        }
        fail("expected " + what);
    }

    // A whole number from lo to hi.
    long long wholeNumber(std::size_t i, const std::string& what, double lo, double hi) const
    {
        const double v = number(i, what);
        if (v != std::floor(v) || v < lo || v > hi)
        {
            fail(what + " is a whole number from " + std::to_string(static_cast<long long>(lo)) + " to " +
                 std::to_string(static_cast<long long>(hi)) + ", got " + m_words[i]);
        }
        return static_cast<long long>(v);
    }

    float coordinate(std::size_t i, const char* axis) const
    {
        const double v = number(i, std::string("a number for ") + axis);
        if (std::abs(v) > ScriptLimits::kMaxCoordinate)
        {
            fail(std::string(axis) + " " + m_words[i] + " does not fit a float (at most 3.4e38 either way)");
        }
        return static_cast<float>(v);
    }

    // X Y [px] from word i on.
    ScriptPoint point(std::size_t i) const
    {
        ScriptPoint p;
        p.value = {coordinate(i, "x"), coordinate(i + 1, "y")};
        if (m_words.size() > i + 2)
        {
            if (m_words[i + 2] != "px")
            {
                fail("expected 'px' or nothing after the coordinates");
            }
            p.pixels = true;
        }
        return p;
    }

    ScriptAction action() const
    {
        const std::string& cmd = command();
        if (cmd == "seed")
        {
            expectCount(2, 2);
            return script::Seed{static_cast<std::uint32_t>(wholeNumber(1, "a seed", 0, 4294967295.0))};
        }
        if (cmd == "dt")
        {
            expectCount(2, 2);
            // Checked as the float that holds it: 1e-300 is above 0 as a double but 0 as a float.
            const float dt = static_cast<float>(std::clamp(number(1, "seconds"), -2.0, 2.0));
            if (!(dt > 0.0f) || !std::isnormal(dt) || dt > 1.0f)
            {
                fail("dt must be above 0 and at most 1 second, got " + m_words[1]);
            }
            return script::FrameTime{dt};
        }
        if (cmd == "frames")
        {
            expectCount(2, 2);
            return script::Frames{
                wholeNumber(1, "a frame count", 0, static_cast<double>(ScriptLimits::kMaxFramesPerLine))};
        }
        if (cmd == "seconds")
        {
            expectCount(2, 2);
            const double s = number(1, "seconds");
            // The frame count is checked when the line runs, at the frame time then in force.
            if (s < 0 || s > static_cast<double>(ScriptLimits::kMaxFramesPerLine))
            {
                fail("expected seconds from 0 to " + std::to_string(ScriptLimits::kMaxFramesPerLine));
            }
            return script::Seconds{s};
        }
        if (cmd == "pointer")
        {
            expectCount(4, 5);
            script::Pointer p;
            if (m_words[1] == "down")
            {
                p.action = script::Pointer::Action::Down;
            }
            else if (m_words[1] == "move")
            {
                p.action = script::Pointer::Action::Move;
            }
            else if (m_words[1] == "up")
            {
                p.action = script::Pointer::Action::Up;
            }
            else
            {
                fail("pointer takes down, move or up");
            }
            p.at = point(2);
            return p;
        }
        if (cmd == "touch")
        {
            expectCount(5, 6);
            script::TouchEvent t;
            if (m_words[1] == "begin")
            {
                t.phase = TouchPhase::Began;
            }
            else if (m_words[1] == "move")
            {
                t.phase = TouchPhase::Moved;
            }
            else if (m_words[1] == "end")
            {
                t.phase = TouchPhase::Ended;
            }
            else if (m_words[1] == "cancel")
            {
                t.phase = TouchPhase::Canceled;
            }
            else
            {
                fail("touch takes begin, move, end or cancel");
            }
            t.id = static_cast<int>(wholeNumber(2, "a touch id", 0, std::numeric_limits<int>::max()));
            t.at = point(3);
            return t;
        }
        if (cmd == "press")
        {
            expectCount(2, 2);
            return script::Press{m_words[1]};
        }
        if (cmd == "spawn")
        {
            expectCount(4, 4);
            return script::Spawn{m_words[1], {coordinate(2, "x"), coordinate(3, "y")}};
        }
        if (cmd == "set")
        {
            if (m_words.size() < 5)
            {
                fail(m_words.size() == 4 ? "set needs a value" : "wrong number of arguments for 'set'");
            }
            // The value is the rest of the line, so texts may contain spaces.
            std::string value;
            for (std::size_t i = 4; i < m_words.size(); ++i)
            {
                value += (i > 4 ? " " : "") + m_words[i];
            }
            // Every text the game holds goes into the dump, which writes UTF-8.
            if (!isValidUtf8(value))
            {
                fail("set takes a value in UTF-8");
            }
            return script::Set{m_words[1], m_words[2], m_words[3], value};
        }
        if (cmd == "call")
        {
            expectCount(4, 4);
            return script::Call{m_words[1], m_words[2], m_words[3]};
        }
        if (cmd == "dump")
        {
            expectCount(2, 2);
            return script::Dump{m_words[1]};
        }
        if (cmd == "screenshot")
        {
            expectCount(2, 2);
            return script::Screenshot{m_words[1]};
        }
        fail("unknown command '" + cmd + "'");
    }

    std::vector<std::string> m_words;
    std::string m_location;
};

} // namespace

std::optional<ScriptCommand> parseScriptLine(const std::string& line, int lineNumber,
                                             const std::string& fileName)
{
    auto words = codeWords(line);
    if (words.empty())
    {
        return std::nullopt;
    }
    return LineParser(std::move(words), fileName + ":" + std::to_string(lineNumber)).parse();
}

std::vector<ScriptCommand> parseScript(const std::string& text, const std::string& fileName)
{
    // Editors on some systems start a UTF-8 file with a byte-order mark; it is no part of the first command.
    const std::size_t start = text.rfind(kByteOrderMark, 0) == 0 ? 3 : 0;
    std::istringstream in(text.substr(start));
    std::vector<ScriptCommand> commands;
    std::string line;
    int number = 0;
    while (std::getline(in, line))
    {
        if (auto command = parseScriptLine(line, ++number, fileName))
        {
            commands.push_back(std::move(*command));
        }
    }
    return commands;
}

} // namespace ragbox::engine
