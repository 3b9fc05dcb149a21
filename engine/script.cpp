/*
 * Runs a text script against the engine, one line at a time: the comment is cut off, the rest is
 * split into words, and the first word picks the command. Pointer, touch and press commands queue
 * their input, while frames and seconds call the frame callback, so a script queues input and then
 * runs frames. Spawn, set and call act on the scene at once, and dump and screenshot write its
 * present state to a file. The time step set by dt lasts for the lines after it.
 */
#include "engine/script.h"

#include "engine/behaviour.h"
#include "engine/engine.h"
#include "engine/field_io.h"
#include "engine/render.h"
#include "engine/renderer.h"
#include "engine/ui.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

namespace ragbox::engine
{

// The renderer may be null, in which case only screenshot fails. The engine is held by reference
// and must outlive the runner.
ScriptRunner::ScriptRunner(Engine& engine, std::function<void(float)> runFrame, Renderer* renderer)
    : m_engine(engine), m_runFrame(std::move(runFrame)), m_renderer(renderer)
{
}

// Lines run as they are read, so those before a bad line have already taken effect when it throws.
// Blank lines and comments count towards the line number, which starts at 1.
void ScriptRunner::run(const std::string& text, const std::string& fileName)
{
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line))
    {
        runLine(line, ++number, fileName);
    }
}

namespace
{

std::vector<std::string> words(const std::string& line)
{
    std::vector<std::string> out;
    std::istringstream in(line);
    std::string w;
    while (in >> w)
    {
        out.push_back(w);
    }
    return out;
}

// The whole text must be a finite number: "12px" fails because stod stops after two characters,
// and "inf" fails the last test. `out` may have been written even when this returns false.
bool parseNumber(const std::string& text, double& out)
{
    try
    {
        std::size_t used = 0;
        out = std::stod(text, &used);
        return used == text.size() && std::isfinite(out);
    }
    catch (const std::exception&)
    {
        return false;
    }
}

// "Barrel#2" asks for index 2 among the objects named "Barrel". If what follows the last '#' is
// not a whole number of zero or more, the whole text is taken as a name. A plain name gives the
// object created last.
Object* findObject(Scene& scene, const std::string& name)
{
    const auto hash = name.rfind('#');
    if (hash != std::string::npos)
    {
        double k = 0;
        if (parseNumber(name.substr(hash + 1), k) && k >= 0 && k == std::floor(k))
        {
            return scene.find(name.substr(0, hash), static_cast<int>(k));
        }
    }
    return scene.find(name);
}

Component* findComponent(Object& object, const std::string& type)
{
    for (const auto& c : object.components())
    {
        // Components waiting to be destroyed are passed over, so a command does not reach one that
        // is about to go.
        if (c->typeName() == type && !c->destroyRequested())
        {
            return c.get();
        }
    }
    return nullptr;
}

void writeFile(const std::string& path, const std::string& text)
{
    std::ofstream out(path);
    out << text << "\n";
    // One test after the write covers a failed open too, since a stream that did not open stays
    // failed.
    if (!out)
    {
        throw std::runtime_error("cannot write " + path);
    }
}

} // namespace

void ScriptRunner::runLine(const std::string& rawLine, int lineNumber, const std::string& fileName)
{
    // Always throws, and the code below counts on it: pointers are used without an else right
    // after a failed check would have ended the line.
    auto fail = [&](const std::string& message)
    { throw ScriptError(fileName + ":" + std::to_string(lineNumber) + ": " + message); };
    // '#' starts a comment unless it is part of an object selection (NAME#K): only a '#' at the start of a
    // word begins one.
    std::string code;
    {
        std::istringstream in(rawLine);
        std::string w;
        while (in >> w)
        {
            // "press Box#1 # the second" is cut to "press Box#1".
            if (w[0] == '#')
            {
                break;
            }
            code += (code.empty() ? "" : " ") + w;
        }
    }
    const auto w = words(code);
    if (w.empty())
    {
        return;
    }
    const std::string& cmd = w[0];
    auto number = [&](std::size_t i, const char* what)
    {
        double v = 0;
        if (i >= w.size() || !parseNumber(w[i], v))
        {
            fail(std::string("expected ") + what);
        }
        return v;
    };
    // The counts include the command word itself, so "seed 5" has 2.
    auto expectCount = [&](std::size_t lo, std::size_t hi)
    {
        if (w.size() < lo || w.size() > hi)
        {
            fail("wrong number of arguments for '" + cmd + "'");
        }
    };
    // World coordinates through the current camera, or screen pixels with "px".
    auto screenPoint = [&](std::size_t xi)
    {
        const Vec2 p{static_cast<float>(number(xi, "a number for x")),
                     static_cast<float>(number(xi + 1, "a number for y"))};
        // The word after the two coordinates decides: "pointer down 10 20 px" has xi = 2 and finds
        // "px" in w[4].
        if (w.size() > xi + 2)
        {
            if (w[xi + 2] != "px")
            {
                fail("expected 'px' or nothing after the coordinates");
            }
            return p;
        }
        Camera* camera = m_engine.mainCamera();
        if (!camera)
        {
            fail("the scene has no main camera to place world coordinates");
        }
        return camera->worldToScreen(p);
    };

    if (cmd == "seed")
    {
        expectCount(2, 2);
        const double n = number(1, "a seed");
        // Checked before the cast, because converting a number outside the 32-bit range would be
        // undefined.
        if (n < 0 || n != std::floor(n) || n > 4294967295.0)
        {
            fail("a seed is a whole number from 0 to 4294967295");
        }
        m_engine.random().seed(static_cast<std::uint32_t>(n));
    }
    else if (cmd == "dt")
    {
        expectCount(2, 2);
        const double dt = number(1, "seconds");
        if (dt <= 0 || dt > 1)
        {
            fail("dt must be above 0 and at most 1 second");
        }
        m_dt = static_cast<float>(dt);
    }
    else if (cmd == "frames" || cmd == "seconds")
    {
        expectCount(2, 2);
        const double v = number(1, cmd == "frames" ? "a frame count" : "seconds");
        if (v < 0 || (cmd == "frames" && v != std::floor(v)) || v > 1e7)
        {
            fail("expected a count of zero or more");
        }
        // Seconds become whole frames, rounded up: with a dt of 0.25, 1.1 seconds is 4.4 and runs
        // 5 frames, while 1 second runs 4. Taking off a millionth keeps a tiny rounding excess in
        // the division from adding a frame.
        const long long n =
            cmd == "frames" ? static_cast<long long>(v) : static_cast<long long>(std::ceil(v / m_dt - 1e-6));
        for (long long i = 0; i < n; ++i)
        {
            m_runFrame(m_dt);
        }
    }
    else if (cmd == "pointer")
    {
        expectCount(4, 5);
        // World coordinates go through the camera as it stands now, so frames run later do not
        // shift the point.
        const Vec2 p = screenPoint(2);
        if (w[1] == "down")
        {
            m_engine.input().queuePointerDown(p);
        }
        else if (w[1] == "move")
        {
            m_engine.input().queuePointerMove(p);
        }
        else if (w[1] == "up")
        {
            m_engine.input().queuePointerUp(p);
        }
        else
        {
            fail("pointer takes down, move or up");
        }
    }
    else if (cmd == "touch")
    {
        expectCount(5, 6);
        const double id = number(2, "a touch id");
        const Vec2 p = screenPoint(3);
        // Has no starting value; each branch below either sets it or fails.
        TouchPhase phase;
        if (w[1] == "begin")
        {
            phase = TouchPhase::Began;
        }
        else if (w[1] == "move")
        {
            phase = TouchPhase::Moved;
        }
        else if (w[1] == "end")
        {
            phase = TouchPhase::Ended;
        }
        else if (w[1] == "cancel")
        {
            phase = TouchPhase::Canceled;
        }
        else
        {
            fail("touch takes begin, move, end or cancel");
        }
        m_engine.input().queueTouch(static_cast<int>(id), phase, p);
    }
    else if (cmd == "press")
    {
        expectCount(2, 2);
        Object* o = findObject(m_engine.scene(), w[1]);
        if (!o || !o->getComponent<Button>())
        {
            fail("no button named '" + w[1] + "'");
        }
        // A hidden button is an error, so a script cannot pass by pressing what a player could not
        // see.
        if (!o->activeInHierarchy())
        {
            fail("the button '" + w[1] + "' is not shown");
        }
        m_engine.queueButtonPress(*o);
    }
    else if (cmd == "spawn")
    {
        expectCount(4, 4);
        const Template* t = m_engine.assets().findTemplate(w[1]);
        if (!t)
        {
            fail("no template named '" + w[1] + "'");
        }
        Object& o = m_engine.scene().spawn(
            *t, {static_cast<float>(number(2, "x")), static_cast<float>(number(3, "y"))});
        // A copy is only as active as its template's root, so one authored inactive is switched on
        // here, before the callback sees it.
        o.setActive(true);
        if (m_onSpawn)
        {
            m_onSpawn(o);
        }
    }
    else if (cmd == "set" || cmd == "call")
    {
        // A set with four words gets past this test and is told further down that its value is
        // missing.
        if (w.size() < 4 || (cmd == "call" && w.size() != 4))
        {
            fail("wrong number of arguments for '" + cmd + "'");
        }
        Object* o = findObject(m_engine.scene(), w[1]);
        if (!o)
        {
            fail("no object named '" + w[1] + "'");
        }
        Component* c = findComponent(*o, w[2]);
        if (!c)
        {
            fail("'" + w[1] + "' has no " + w[2]);
        }
        if (cmd == "call")
        {
            // Guards the static_cast below, which does not check the type itself.
            if (!c->isBehaviour())
            {
                fail(w[2] + " has no operations");
            }
            OperationTable ops;
            static_cast<Behaviour*>(c)->operations(ops);
            auto op = ops.find(w[3]);
            if (!op)
            {
                fail(w[2] + " has no operation '" + w[3] + "'");
            }
            op();
        }
        else
        {
            if (w.size() < 5)
            {
                fail("set needs a value");
            }
            // The value is the rest of the line, so texts may contain spaces.
            std::string value;
            // Words are joined with single spaces, so a run of spaces in the script's text becomes
            // one.
            for (std::size_t i = 4; i < w.size(); ++i)
            {
                value += (i > 4 ? " " : "") + w[i];
            }
            TextFieldSetter setter(w[3], value, m_engine.scene(), m_engine.assets());
            try
            {
                // describe shows the setter the component's fields, and the setter looks for the
                // one named. A missing field or unreadable value does not have to throw, so both
                // are asked for afterwards.
                c->describe(setter);
            }
            catch (const AssetError& e)
            {
                fail(e.what()); // a component that refuses the value it was given
            }
            if (!setter.found())
            {
                fail(w[2] + " has no field '" + w[3] + "'");
            }
            if (!setter.error().empty())
            {
                fail(w[3] + ": " + setter.error());
            }
        }
    }
    else if (cmd == "dump")
    {
        expectCount(2, 2);
        try
        {
            // The state is turned into text before writeFile opens the file, so a failure while
            // dumping leaves an existing file untouched.
            writeFile(w[1], dumpState(m_engine).dump(1));
        }
        catch (const std::exception& e)
        {
            fail(e.what());
        }
    }
    else if (cmd == "screenshot")
    {
        expectCount(2, 2);
        if (!m_renderer)
        {
            fail("this run draws nothing to take a screenshot of");
        }
        // Drawn anew, so the picture includes changes made by earlier lines even if no frame has
        // run since.
        m_renderer->draw(m_engine);
        if (!m_renderer->savePng(w[1]))
        {
            fail("cannot write " + w[1]);
        }
    }
    else
    {
        fail("unknown command '" + cmd + "'");
    }
}

} // namespace ragbox::engine
