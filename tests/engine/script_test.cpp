// Scripted runs: the commands, object selection, errors that name the line, and the dump format.
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/render.h"
#include "engine/render/renderer.h"
#include "engine/scene/behaviour.h"
#include "engine/script/script.h"
#include "engine/ui/ui.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <unistd.h>

using namespace ragbox::engine;
using nlohmann::json;

namespace
{

// Runs short script texts against a small scene and checks what changed in the engine or what the
// error says. The counter behaviour gives scripts one field of each kind to set and one operation
// to call. ScriptFixture loads a camera and two objects that share the name "c", then hands the
// engine to a ScriptRunner; errorOf turns a refused script into its message. The last tests do
// without the fixture: one parses text with no engine, the other checks output files that can't be
// written.
class counter : public Behaviour
{
  public:
    static constexpr const char* kTypeName = "counter";
    int count = 0;
    float speed = 1.5f;
    bool on = false;
    std::string label = "x";
    Vec2 where;
    Ref<Object> target;
    // The names given here are the ones a script writes after "set c counter", and the ones the
    // dump uses as keys.
    void describe(FieldVisitor& f) override
    {
        f.field("count", count);
        f.field("speed", speed);
        f.field("on", on);
        f.field("label", label);
        f.field("where", where);
        f.field("target", target);
    }
    void operations(OperationTable& ops) override
    {
        ops.add("bump", [this] { ++count; });
    }
};

// Members are destroyed in reverse order, so the runner goes before the engine it refers to, and
// the engine before the assets and registry it was given by address.
struct ScriptFixture : ::testing::Test
{
    Assets assets;
    ComponentRegistry registry;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<ScriptRunner> runner;
    std::vector<std::string> spawned;

    ScriptFixture()
    {
        // Has to come before the scene is loaded, as the scene names this type in its components.
        registry.add<counter>(counter::kTypeName);
        assets.addTemplate("thing",
                           {{"name", "thing"}, {"components", json::array({{{"type", "counter"}}})}});
        EngineDef def;
        def.assets = &assets;
        def.registry = &registry;
        engine = std::make_unique<Engine>(def);
        // Creates Cam, then c, then c again, so the dump lists the counters at places 1 and 2. The
        // shared name is deliberate: it lets tests tell "c#0" from a bare "c".
        engine->scene().load(
            {{"name", "TestScene"},
             {"objects",
              json::array({{{"name", "Cam"},
                            {"tag", "MainCamera"},
                            {"components", json::array({{{"type", "camera"}, {"orthographicSize", 5}}})}},
                           {{"name", "c"}, {"components", json::array({{{"type", "counter"}}})}},
                           {{"name", "c"}, {"components", json::array({{{"type", "counter"}}})}}})}},
            "test.json");
        Engine* e = engine.get();
        // The runner advances the game through this callback. The null stands where a renderer
        // would go, as no test on this fixture takes a screenshot.
        runner = std::make_unique<ScriptRunner>(
            *e, [e](float dt) { e->frame(dt); }, nullptr);
        // Records each spawned object's name, so tests can see both that the hook ran and how
        // often.
        runner->setOnSpawn([this](Object& o) { spawned.push_back(o.name); });
    }

    // Returns an empty string when the script is accepted, which no expected message is found in.
    // Exceptions other than ScriptError pass through and fail the test.
    std::string errorOf(const std::string& script)
    {
        try
        {
            runner->run(script, "s.txt");
        }
        catch (const ScriptError& e)
        {
            return e.what();
        }
        return "";
    }
};

} // namespace

TEST_F(ScriptFixture, FramesAndSecondsAdvanceTheGame)
{
    // At 0.02 a frame, 0.1 seconds is 5 frames; with the 3 before them that makes 8 frames and
    // 0.16 seconds. The text after # is ignored.
    runner->run("dt 0.02\nframes 3\nseconds 0.1 # five more frames\n", "s.txt");
    EXPECT_EQ(engine->time().frameCount(), 8);
    EXPECT_NEAR(engine->time().time(), 0.16, 1e-6);
}

TEST_F(ScriptFixture, SetAndCallReachTheNamedObject)
{
    // The value of a set runs to the end of the line, which is how a label can hold a space.
    runner->run("set c counter count 7\nset c#0 counter on true\nset c counter label two words\n"
                "set c counter where 1.5,-2\nset c counter target c#0\ncall c#0 counter bump\n",
                "s.txt");
    auto* first = engine->scene().find("c", 0)->getComponent<counter>();
    auto* last = engine->scene().find("c")->getComponent<counter>();
    EXPECT_EQ(last->count, 7) << "a bare name means the one created last";
    EXPECT_TRUE(first->on);
    // Only the bump counts here, because the 7 went to the other object.
    EXPECT_EQ(first->count, 1);
    EXPECT_EQ(last->label, "two words");
    EXPECT_EQ(last->where, Vec2(1.5f, -2.0f));
    EXPECT_EQ(last->target.get(), engine->scene().find("c", 0));
    // The word none clears a reference.
    runner->run("set c counter target none", "s.txt");
    EXPECT_FALSE(last->target);
}

TEST_F(ScriptFixture, SpawnActivatesTheCopyAndHandsItToTheGame)
{
    runner->run("spawn thing 2 3", "s.txt");
    Object* o = engine->scene().find("thing(Clone)");
    ASSERT_NE(o, nullptr);
    // The copy must be active in the scene, not merely created.
    EXPECT_TRUE(o->activeInHierarchy());
    EXPECT_FLOAT_EQ(o->position().x, 2.0f);
    EXPECT_EQ(spawned, std::vector<std::string>{"thing(Clone)"});
}

TEST_F(ScriptFixture, BadLinesAreReportedWithTheirNumber)
{
    // Each expected text is only the part of the message that matters, always with the file and
    // line. The first case fails on its second line, which shows that lines are counted and not
    // just reported as 1.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"frames 1\nfly away", "s.txt:2: unknown command 'fly'"},
        {"frames -3", "s.txt:1:"},
        {"frames two", "s.txt:1: expected a frame count"},
        {"set c counter count lots", "s.txt:1: count: expected a whole number"},
        {"set c counter nothing 1", "s.txt:1: counter has no field 'nothing'"},
        {"set nobody counter count 1", "s.txt:1: no object named 'nobody'"},
        {"call c counter explode", "s.txt:1: counter has no operation 'explode'"},
        {"spawn ghost 0 0", "s.txt:1: no template named 'ghost'"},
        {"pointer sideways 0 0", "s.txt:1: pointer takes down, move or up"},
        {"pointer down 1 2 cm", "s.txt:1: expected 'px'"},
        {"press c", "s.txt:1: no button named 'c'"},
        {"dt 0", "s.txt:1: dt must be above 0"},
    };
    for (const auto& [script, expected] : cases)
    {
        // The script runs a second time only when the check fails, to print what it gave.
        EXPECT_NE(errorOf(script).find(expected), std::string::npos) << script << " gave " << errorOf(script);
    }
}

TEST_F(ScriptFixture, PointerCommandsTakeEffectNextFrameAtTheWorldPoint)
{
    runner->run("pointer down 2 1\n", "s.txt");
    // The command only queues the press; the frame run next delivers it to the input.
    EXPECT_FALSE(engine->input().pointerDown());
    runner->run("frames 1", "s.txt");
    EXPECT_TRUE(engine->input().pointerDown());
    // The script gave world units, as it had no px, while the input holds screen pixels, so the
    // position is mapped back before comparing.
    const Vec2 world = engine->mainCamera()->screenToWorld(engine->input().pointerPosition());
    EXPECT_NEAR(world.x, 2.0f, 1e-3);
    EXPECT_NEAR(world.y, 1.0f, 1e-3);
}

TEST_F(ScriptFixture, TheDumpHasTheDocumentedShape)
{
    // The process id keeps test runs at the same time from writing over each other's file.
    const std::string file = ::testing::TempDir() + "dump_shape_" + std::to_string(::getpid()) + ".json";
    runner->run("frames 2\nset c counter count 4\ndump " + file, "s.txt");
    std::ifstream in(file);
    const json d = json::parse(in);
    std::remove(file.c_str());
    for (const char* key : {"frame", "time", "unscaledTime", "timeScale", "fixedDeltaTime", "camera",
                            "pointer", "objects", "sounds"})
    {
        EXPECT_TRUE(d.contains(key)) << key;
    }
    EXPECT_EQ(d["frame"], 2);
    EXPECT_EQ(d["camera"]["orthographicSize"], 5.0);
    // The second "c", after Cam and the first one, and so the object the bare name in the script
    // changed.
    const json& c = d["objects"][2];
    for (const char* key : {"id", "name", "tag", "layer", "active", "parent", "x", "y", "rotation", "scaleX",
                            "scaleY", "behaviours"})
    {
        EXPECT_TRUE(c.contains(key)) << key;
    }
    EXPECT_EQ(c["behaviours"]["counter"]["count"], 4);
    // A reference that was never set is written as null, and its key stays.
    EXPECT_EQ(c["behaviours"]["counter"]["target"], nullptr);
}

TEST_F(ScriptFixture, NumbersOutsideWhatTheirTypeHoldsAreErrorsNamingTheLine)
{
    // The inputs go wrong in different ways: 1e-300 is above 0 but becomes 0 as a float, 1e39 is
    // beyond the largest float (about 3.4e38), 99999999999 doesn't fit 32 bits, and 4294967296 is
    // one more than the largest seed. A step of 1e-9 makes one second a billion frames. In
    // "c#1e12" the part after # isn't plain digits, so the whole text is taken as a name.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"seconds 10000000", "s.txt:1: seconds"},
        {"dt 1e-9\nseconds 1", "s.txt:2: seconds 1"},
        {"dt 1e-300", "s.txt:1: dt must be above 0"},
        {"dt -1e300", "s.txt:1: dt must be above 0"},
        {"frames 1e12", "s.txt:1: a frame count is a whole number"},
        {"touch begin 1e12 1 2", "s.txt:1: a touch id is a whole number"},
        {"touch begin -1 1 2", "s.txt:1: a touch id is a whole number"},
        {"touch begin 0 1e39 1e39", "s.txt:1: x 1e39 does not fit a float"},
        {"touch move 0 1 -4e38 px", "s.txt:1: y -4e38 does not fit a float"},
        {"pointer down 1e300 0", "s.txt:1: x 1e300 does not fit a float"},
        {"pointer down nan 0", "s.txt:1: expected a number for x"},
        {"spawn thing 1e39 1e39", "s.txt:1: x 1e39 does not fit a float"},
        {"spawn thing 0 -3.5e38", "s.txt:1: y -3.5e38 does not fit a float"},
        {"press c#1e12", "s.txt:1: no button named 'c#1e12'"},
        {"press c#99999999999", "s.txt:1: the index in 'c#99999999999' is too large"},
        {"set c counter speed 1e39", "s.txt:1: speed: expected 1 numbers"},
        {"set c counter where 1e39,0", "s.txt:1: where: expected 2 numbers"},
        {"set c counter count 99999999999", "s.txt:1: count: expected a whole number"},
        {"seed 4294967296", "s.txt:1: a seed is a whole number from 0 to 4294967295"},
    };
    for (const auto& [script, expected] : cases)
    {
        const std::string error = errorOf(script);
        EXPECT_NE(error.find(expected), std::string::npos) << script << " gave " << error;
    }
    EXPECT_EQ(engine->time().frameCount(), 0) << "no refused line runs a frame";
    EXPECT_TRUE(spawned.empty());
}

TEST_F(ScriptFixture, ValuesAtTheLimitsAreAccepted)
{
    // 2147483647 is the largest 32-bit int and 3e38 still fits a float. A written inf is accepted
    // for a float field, though 1e39, which would overflow to it, is refused.
    runner->run("dt 1\nseconds 2\ntouch begin 2147483647 3e38 -3e38 px\nspawn thing -1e30 1e8\n"
                "set c counter speed inf\nset c counter where -1e9,1e9\n",
                "s.txt");
    EXPECT_EQ(engine->time().frameCount(), 2);
    EXPECT_EQ(spawned.size(), 1u);
    EXPECT_EQ(engine->scene().find("c")->getComponent<counter>()->where, Vec2(-1e9f, 1e9f));
}

TEST_F(ScriptFixture, AScriptWithABadLineRunsNoneOfIt)
{
    // The first two lines are valid, yet neither may take effect: the bad third line is found
    // before the first one runs.
    EXPECT_NE(errorOf("frames 5\nspawn thing 0 0\nfly away\n").find("s.txt:3:"), std::string::npos);
    EXPECT_EQ(engine->time().frameCount(), 0);
    EXPECT_TRUE(spawned.empty());
}

TEST_F(ScriptFixture, AByteOrderMarkBeforeTheFirstCommandIsSkipped)
{
    // The literal is split because a hex escape takes as many hex digits as follow, and the f of
    // "frames" would be read as part of \xBF.
    runner->run("\xEF\xBB\xBF"
                "frames 2\n",
                "s.txt");
    EXPECT_EQ(engine->time().frameCount(), 2);
    // On a later line the three bytes count as part of the word, so the command is unknown.
    EXPECT_NE(errorOf("frames 1\n\xEF\xBB\xBF"
                      "frames 1\n")
                  .find("s.txt:2: unknown command"),
              std::string::npos)
        << "only the start of the text may carry one";
}

TEST(ScriptParser, ParsesTextWithoutAnEngine)
{
    const auto commands = parseScript("# a run\ndt 0.5\n\nspawn crate 1 -2 # where\npointer down 10 20 px\n"
                                      "set A#2 counter label two words\n",
                                      "p.txt");
    ASSERT_EQ(commands.size(), 4u);
    EXPECT_EQ(commands[0].location, "p.txt:2");
    // std::get throws if the action is of another kind, so these lines check the command's type as
    // well as its contents.
    EXPECT_FLOAT_EQ(std::get<script::FrameTime>(commands[0].action).seconds, 0.5f);
    EXPECT_EQ(std::get<script::Spawn>(commands[1].action).templateName, "crate");
    EXPECT_EQ(std::get<script::Spawn>(commands[1].action).at, Vec2(1.0f, -2.0f));
    const auto& pointer = std::get<script::Pointer>(commands[2].action);
    EXPECT_EQ(pointer.action, script::Pointer::Action::Down);
    EXPECT_TRUE(pointer.at.pixels);
    // Kept as written, index included, since there is no scene here to look the object up in.
    EXPECT_EQ(std::get<script::Set>(commands[3].action).object, "A#2");
    EXPECT_EQ(std::get<script::Set>(commands[3].action).value, "two words");
    EXPECT_THROW(parseScript("frames 1\nframes x", "p.txt"), ScriptError);
}

TEST(ScriptFiles, DumpsAndScreenshotsThatCannotBeWrittenFailNamingTheLine)
{
    Assets assets;
    ComponentRegistry registry;
    EngineDef def;
    def.assets = &assets;
    def.registry = &registry;
    Engine engine(def);
    HeadlessCanvas canvas(64, 48);
    ScriptRunner runner(
        engine, [&](float dt) { engine.frame(dt); }, &canvas.renderer());
    for (const std::string command : {"dump", "screenshot"})
    {
        // Three ways to fail: /dev/full opens but refuses the data when it is written, the second
        // path has no folder to create the file in, and "/" is a folder itself. The first one is
        // caught only if the result of writing is checked, not just that of opening.
        for (const std::string path : {"/dev/full", "/nonexistent-folder/x", "/"})
        {
            try
            {
                runner.run("frames 1\n" + command + " " + path + "\n", "w.txt");
                // Reached only if nothing was thrown. It records the failure and lets the
                // remaining paths run.
                ADD_FAILURE() << command << " " << path << " was accepted";
            }
            catch (const ScriptError& e)
            {
                EXPECT_NE(std::string(e.what()).find("w.txt:2: cannot write " + path), std::string::npos)
                    << e.what();
            }
        }
    }
}
