// Scripted runs: the commands, object selection, errors that name the line, and the dump format.
#include "engine/behaviour.h"
#include "engine/engine.h"
#include "engine/render.h"
#include "engine/script.h"
#include "engine/ui.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <unistd.h>

using namespace ragbox::engine;
using nlohmann::json;

namespace
{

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

struct ScriptFixture : ::testing::Test
{
    Assets assets;
    ComponentRegistry registry;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<ScriptRunner> runner;
    std::vector<std::string> spawned;

    ScriptFixture()
    {
        registry.add<counter>(counter::kTypeName);
        assets.addTemplate("thing",
                           {{"name", "thing"}, {"components", json::array({{{"type", "counter"}}})}});
        EngineDef def;
        def.assets = &assets;
        def.registry = &registry;
        engine = std::make_unique<Engine>(def);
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
        runner = std::make_unique<ScriptRunner>(
            *e, [e](float dt) { e->frame(dt); }, nullptr);
        runner->setOnSpawn([this](Object& o) { spawned.push_back(o.name); });
    }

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
    runner->run("dt 0.02\nframes 3\nseconds 0.1 # five more frames\n", "s.txt");
    EXPECT_EQ(engine->time().frameCount(), 8);
    EXPECT_NEAR(engine->time().time(), 0.16, 1e-6);
}

TEST_F(ScriptFixture, SetAndCallReachTheNamedObject)
{
    runner->run("set c counter count 7\nset c#0 counter on true\nset c counter label two words\n"
                "set c counter where 1.5,-2\nset c counter target c#0\ncall c#0 counter bump\n",
                "s.txt");
    auto* first = engine->scene().find("c", 0)->getComponent<counter>();
    auto* last = engine->scene().find("c")->getComponent<counter>();
    EXPECT_EQ(last->count, 7) << "a bare name means the one created last";
    EXPECT_TRUE(first->on);
    EXPECT_EQ(first->count, 1);
    EXPECT_EQ(last->label, "two words");
    EXPECT_EQ(last->where, Vec2(1.5f, -2.0f));
    EXPECT_EQ(last->target.get(), engine->scene().find("c", 0));
    runner->run("set c counter target none", "s.txt");
    EXPECT_FALSE(last->target);
}

TEST_F(ScriptFixture, SpawnActivatesTheCopyAndHandsItToTheGame)
{
    runner->run("spawn thing 2 3", "s.txt");
    Object* o = engine->scene().find("thing(Clone)");
    ASSERT_NE(o, nullptr);
    EXPECT_TRUE(o->activeInHierarchy());
    EXPECT_FLOAT_EQ(o->position().x, 2.0f);
    EXPECT_EQ(spawned, std::vector<std::string>{"thing(Clone)"});
}

TEST_F(ScriptFixture, BadLinesAreReportedWithTheirNumber)
{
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
        EXPECT_NE(errorOf(script).find(expected), std::string::npos) << script << " gave " << errorOf(script);
    }
}

TEST_F(ScriptFixture, PointerCommandsTakeEffectNextFrameAtTheWorldPoint)
{
    runner->run("pointer down 2 1\n", "s.txt");
    EXPECT_FALSE(engine->input().pointerDown());
    runner->run("frames 1", "s.txt");
    EXPECT_TRUE(engine->input().pointerDown());
    const Vec2 world = engine->mainCamera()->screenToWorld(engine->input().pointerPosition());
    EXPECT_NEAR(world.x, 2.0f, 1e-3);
    EXPECT_NEAR(world.y, 1.0f, 1e-3);
}

TEST_F(ScriptFixture, TheDumpHasTheDocumentedShape)
{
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
    const json& c = d["objects"][2];
    for (const char* key : {"id", "name", "tag", "layer", "active", "parent", "x", "y", "rotation", "scaleX",
                            "scaleY", "behaviours"})
    {
        EXPECT_TRUE(c.contains(key)) << key;
    }
    EXPECT_EQ(c["behaviours"]["counter"]["count"], 4);
    EXPECT_EQ(c["behaviours"]["counter"]["target"], nullptr);
}
