// The script runner: parsed commands played against a running game.
#include "engine/script/script.h"
#include "engine/scene/dump.h"

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/render.h"
#include "engine/render/renderer.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/field_setter.h"
#include "engine/ui/ui.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

namespace ragbox::engine
{

namespace
{

// NAME#K selects the K-th live object of that name (0-based, creation order); a name whose '#' is not
// followed by digits only is a plain name. The second value is false when K is too large to be an index.
std::pair<Object*, bool> findObject(Scene& scene, const std::string& name)
{
    // The last '#' splits the name, so "a#b#2" looks for the object "a#b" with index 2.
    const auto hash = name.rfind('#');
    // Requiring a character after the '#' keeps the read of *first below in range; "Box#" is
    // looked up as a plain name.
    if (hash != std::string::npos && hash + 1 < name.size())
    {
        const char* first = name.data() + hash + 1;
        const char* last = name.data() + name.size();
        int k = 0;
        const auto [end, error] = std::from_chars(first, last, k);
        // from_chars stops at the first character it can't use, so "2x" leaves end short of last.
        // It also accepts a minus sign for an int, hence the separate sign test: "Box#-1" is a
        // plain name.
        const bool digitsOnly = *first != '-' && *first != '+' && end == last;
        // A number beyond int is reported to the caller instead of being looked up as a name, so
        // "Box#99999999999" gives an error about the index.
        if (error == std::errc::result_out_of_range && *first != '-')
        {
            return {nullptr, false};
        }
        if (error == std::errc() && digitsOnly)
        {
            return {scene.find(name.substr(0, hash), k), true};
        }
    }
    return {scene.find(name), true};
}

// Returns the first component with this type name, or nullptr. One that is already waiting to be
// destroyed is passed over, so a script can't act on it. The object keeps ownership.
Component* findComponent(Object& object, const std::string& type)
{
    for (const auto& c : object.components())
    {
        if (c->typeName() == type && !c->destroyRequested())
        {
            return c.get();
        }
    }
    return nullptr;
}

// Writes a text file; the check after closing catches a full disk too.
bool writeFile(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text << "\n";
    // Closing flushes the buffered text, and a failed flush sets the stream's fail state, so the
    // result has to be read after this.
    out.close();
    return static_cast<bool>(out);
}

} // namespace

ScriptRunner::ScriptRunner(Engine& engine, std::function<void(float)> runFrame, Renderer* renderer)
    : m_engine(engine), m_runFrame(std::move(runFrame)), m_renderer(renderer)
{
}

void ScriptRunner::run(const std::string& text, const std::string& fileName)
{
    // Parsing finishes before the first command is executed. An error raised by execute() comes
    // later, so the effects of the commands before it remain.
    for (const ScriptCommand& command : parseScript(text, fileName))
    {
        execute(command);
    }
}

void ScriptRunner::runLine(const std::string& line, int lineNumber, const std::string& fileName)
{
    if (auto command = parseScriptLine(line, lineNumber, fileName))
    {
        execute(*command);
    }
}

/// Runs each kind of command; one operator per command type.
struct ScriptRunner::Executor
{
    // Both members are references, so an Executor must not outlive the runner or the command it
    // was made for; execute() creates one for a single visit.
    ScriptRunner& runner;
    const std::string& location;

    [[noreturn]] void fail(const std::string& message) const { throw ScriptError(location + ": " + message); }
    Engine& engine() const { return runner.m_engine; }

    // Throws only for an index that is too large. An object that isn't found comes back as
    // nullptr, and callers must check for it.
    Object* object(const std::string& name) const
    {
        const auto [found, indexFits] = findObject(engine().scene(), name);
        if (!indexFits)
        {
            fail("the index in '" + name + "' is too large");
        }
        return found;
    }

    void runFrames(long long count) const
    {
        for (long long i = 0; i < count; ++i)
        {
            runner.m_runFrame(runner.m_dt);
        }
    }

    // A point of a pointer or touch line in screen pixels.
    Vec2 screenPoint(const ScriptPoint& p) const
    {
        if (p.pixels)
        {
            return p.value;
        }
        Camera* camera = engine().mainCamera();
        if (!camera)
        {
            fail("the scene has no main camera to place world coordinates");
        }
        return camera->worldToScreen(p.value);
    }

    void operator()(const script::Seed& c) const { engine().random().seed(c.value); }
    // The new frame time is stored in the runner, so it stays in force for later lines, including
    // those given through runLine(), until another dt replaces it.
    void operator()(const script::FrameTime& c) const { runner.m_dt = c.seconds; }
    void operator()(const script::Frames& c) const { runFrames(c.count); }
    // Rounds up to whole frames. The 1e-6 absorbs the float error of m_dt: 0.7 seconds at dt 0.7
    // divides to about 1.00000002, which would otherwise round up to 2 frames instead of 1.
    void operator()(const script::Seconds& c) const
    {
        // A tiny frame time would make even one second an endless run.
        const double frames = std::ceil(c.seconds / static_cast<double>(runner.m_dt) - 1e-6);
        // This test must come before the conversion to long long below: a tiny dt can give a count
        // far beyond that type, and converting it would be undefined behaviour.
        if (frames > static_cast<double>(ScriptLimits::kMaxFramesPerLine))
        {
            fail("seconds " + std::to_string(c.seconds) + " at dt " + std::to_string(runner.m_dt) +
                 " would run more than " + std::to_string(ScriptLimits::kMaxFramesPerLine) + " frames");
        }
        runFrames(static_cast<long long>(std::max(0.0, frames)));
    }
    void operator()(const script::Pointer& c) const
    {
        // World coordinates become pixels here, with the camera as it is when the line runs, so
        // later camera movement doesn't alter the point that is queued.
        const Vec2 p = screenPoint(c.at);
        Input& input = engine().input();
        switch (c.action)
        {
        case script::Pointer::Action::Down:
            input.queuePointerDown(p);
            break;
        case script::Pointer::Action::Move:
            input.queuePointerMove(p);
            break;
        case script::Pointer::Action::Up:
            input.queuePointerUp(p);
            break;
        }
    }
    void operator()(const script::TouchEvent& c) const
    {
        engine().input().queueTouch(c.id, c.phase, screenPoint(c.at));
    }
    void operator()(const script::Press& c) const
    {
        Object* o = object(c.object);
        // A missing object and an object without a Button give the same message.
        if (!o || !o->getComponent<Button>())
        {
            fail("no button named '" + c.object + "'");
        }
        if (!o->activeInHierarchy())
        {
            fail("the button '" + c.object + "' is not shown");
        }
        engine().queueButtonPress(*o);
    }
    void operator()(const script::Spawn& c) const
    {
        const Template* t = engine().assets().findTemplate(c.templateName);
        if (!t)
        {
            fail("no template named '" + c.templateName + "'");
        }
        Object& o = engine().scene().spawn(*t, c.at);
        // The copy is activated before the callback runs, so m_onSpawn receives an object already
        // switched on.
        o.setActive(true);
        if (runner.m_onSpawn)
        {
            runner.m_onSpawn(o);
        }
    }
    // Shared lookup of `set` and `call`. It either returns a live component or throws, so neither
    // caller needs a null check.
    Component& component(const std::string& objectName, const std::string& type) const
    {
        Object* o = object(objectName);
        if (!o)
        {
            fail("no object named '" + objectName + "'");
        }
        Component* c = findComponent(*o, type);
        if (!c)
        {
            fail("'" + objectName + "' has no " + type);
        }
        return *c;
    }
    void operator()(const script::Set& c) const
    {
        Component& target = component(c.object, c.component);
        TextFieldSetter setter(c.field, c.value, engine().scene(), engine().assets());
        try
        {
            // The component passes its fields to the setter through describe(), and the setter
            // keeps the outcome. That is why found() and error() are read only afterwards.
            target.describe(setter);
        }
        catch (const AssetError& e)
        {
            fail(e.what()); // a component that refuses the value it was given
        }
        // Tested before error(), so a misspelt field is reported as unknown, while a value that
        // doesn't suit an existing field gets the setter's own message.
        if (!setter.found())
        {
            fail(c.component + " has no field '" + c.field + "'");
        }
        if (!setter.error().empty())
        {
            fail(c.field + ": " + setter.error());
        }
    }
    void operator()(const script::Call& c) const
    {
        Component& target = component(c.object, c.component);
        // This check guards the static_cast below, which does no checking of its own and is valid
        // only for a Behaviour.
        if (!target.isBehaviour())
        {
            fail(c.component + " has no operations");
        }
        OperationTable ops;
        static_cast<Behaviour&>(target).operations(ops);
        auto op = ops.find(c.operation);
        if (!op)
        {
            fail(c.component + " has no operation '" + c.operation + "'");
        }
        op();
    }
    void operator()(const script::Dump& c) const
    {
        if (!writeFile(c.file, dumpStateText(engine(), 1)))
        {
            fail("cannot write " + c.file);
        }
    }
    void operator()(const script::Screenshot& c) const
    {
        if (!runner.m_renderer)
        {
            fail("this run draws nothing to take a screenshot of");
        }
        // Draws the current state first, because runFrame is not obliged to draw and the picture
        // could otherwise be missing or out of date.
        runner.m_renderer->draw(engine());
        if (!runner.m_renderer->savePng(c.file))
        {
            fail("cannot write " + c.file);
        }
    }
};

void ScriptRunner::execute(const ScriptCommand& command)
{
    // std::visit picks the operator() that matches the type held in the action. A type added to
    // ScriptAction needs its own overload in Executor, or this line won't compile.
    std::visit(Executor{*this, command.location}, command.action);
}

} // namespace ragbox::engine
