// The engine's core semantics that the game relies on: callback order, deferred destroy and weak
// references, spawning copies, scaled time and physics steps, routines, authored-data validation.
#include "engine/engine.h"
#include "engine/physics/physics.h"
#include "engine/scene/behaviour.h"
#include "tests/support/case_names.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

using namespace ragbox::engine;
using nlohmann::json;

namespace
{

// What the recorder behaviours saw, in order. Tests clear it.
std::vector<std::string>& eventLog()
{
    static std::vector<std::string> log;
    return log;
}

class recorder : public Behaviour
{
  public:
    static constexpr const char* kTypeName = "recorder";
    std::string label = "r";
    Ref<Object> other;
    int count = 0;
    void describe(FieldVisitor& f) override
    {
        f.field("label", label);
        f.field("other", other);
        f.field("count", count);
    }
    void operations(OperationTable& ops) override
    {
        ops.add("bump", [this] { ++count; });
    }
    void onCreated() override { eventLog().push_back(label + ":created"); }
    void onEnabled() override { eventLog().push_back(label + ":enabled"); }
    void onStart() override { eventLog().push_back(label + ":start"); }
    void onFixedUpdate() override { eventLog().push_back(label + ":step"); }
    void onUpdate() override { eventLog().push_back(label + ":frame"); }
    void onDestroyed() override { eventLog().push_back(label + ":destroyed"); }
};

class waiter : public Behaviour
{
  public:
    static constexpr const char* kTypeName = "waiter";
    bool done = false;
    double resumedAt = -1;
    void describe(FieldVisitor& f) override { f.field("done", done); }
    void onStart() override { routines().start(wait(), *this); }
    Routine wait()
    {
        co_await routines().seconds(1.0f);
        resumedAt = time().time();
        done = true;
    }
};

// A behaviour with a subclass, and one that also implements an interface, for lookups by type.
class gauge : public Behaviour
{
};
class fancyGauge : public gauge
{
};
class Readable
{
  public:
    virtual ~Readable() = default;
};
class readableRecorder : public recorder, public Readable
{
};

// A recorder whose frame callback has work only when the pointer goes down or comes up.
class pressRecorder : public recorder
{
  public:
    bool updatesOnlyWhenThePointerGoesDownOrUp() const override { return true; }
};

struct CoreFixture : ::testing::Test
{
    Assets assets;
    ComponentRegistry registry;
    std::unique_ptr<Engine> engine;

    CoreFixture()
    {
        registry.add<recorder>(recorder::kTypeName);
        registry.add<waiter>(waiter::kTypeName);
        registry.add<fancyGauge>("fancyGauge");
        registry.add<readableRecorder>("readableRecorder");
        registry.add<pressRecorder>("pressRecorder");
        eventLog().clear();
    }

    Engine& start()
    {
        EngineDef def;
        def.assets = &assets;
        def.registry = &registry;
        engine = std::make_unique<Engine>(def);
        return *engine;
    }

    const Template& addTemplate(const std::string& name, json data)
    {
        return assets.addTemplate(name, std::move(data), name + ".json");
    }
};

json recorderObject(const std::string& name, const std::string& label, json children = json::array())
{
    return {{"name", name},
            {"components", json::array({{{"type", "recorder"}, {"label", label}}})},
            {"children", std::move(children)}};
}

} // namespace

TEST_F(CoreFixture, CallbacksRunInFrameOrder)
{
    const Template& t = addTemplate("thing", recorderObject("thing", "a"));
    Engine& e = start();
    e.scene().spawn(t, {0, 0});
    EXPECT_EQ(eventLog(), (std::vector<std::string>{"a:created", "a:enabled"}));
    eventLog().clear();
    e.frame(0.02f); // exactly one physics step
    EXPECT_EQ(eventLog(), (std::vector<std::string>{"a:start", "a:step", "a:frame"}));
}

TEST_F(CoreFixture, ABehaviourThatWaitsForPressesUpdatesInFramesWithAPressOrARelease)
{
    const Template& t = addTemplate("thing", recorderObject("thing", "a"));
    const Template& p =
        addTemplate("waiting", {{"name", "waiting"},
                                {"components", json::array({{{"type", "pressRecorder"}, {"label", "p"}}})}});
    Engine& e = start();
    e.scene().spawn(t, {0, 0});
    e.scene().spawn(p, {0, 0});
    eventLog().clear();
    e.frame(0.0f); // no step: the frame callback starts it, and this once it is called
    EXPECT_EQ(eventLog(), (std::vector<std::string>{"a:start", "a:frame", "p:start", "p:frame"}));
    eventLog().clear();
    e.frame(0.0f);
    EXPECT_EQ(eventLog(), (std::vector<std::string>{"a:frame"})) << "nothing pressed or released";

    const Template& later = addTemplate("later", recorderObject("later", "c"));
    e.scene().spawn(later, {0, 0});
    for (const auto& [queue, what] :
         {std::pair{&Input::queuePointerDown, "down"}, {&Input::queuePointerUp, "up"}})
    {
        eventLog().clear();
        (e.input().*queue)({10.0f, 10.0f});
        e.frame(0.0f);
        const std::vector<std::string> inOrder =
            std::string(what) == "down" ? std::vector<std::string>{"a:frame", "p:frame", "c:start", "c:frame"}
                                        : std::vector<std::string>{"a:frame", "p:frame", "c:frame"};
        EXPECT_EQ(eventLog(), inOrder) << "pointer " << what << ": every behaviour, in creation order";
        eventLog().clear();
        e.frame(0.0f);
        EXPECT_EQ(eventLog(), (std::vector<std::string>{"a:frame", "c:frame"})) << "after pointer " << what;
    }
}

TEST_F(CoreFixture, InactiveObjectsGetNoCallbacksUntilActivated)
{
    json data = recorderObject("thing", "a");
    data["active"] = false;
    const Template& t = addTemplate("thing", data);
    Engine& e = start();
    Object& o = e.scene().spawn(t, {0, 0});
    e.frame(0.02f);
    EXPECT_TRUE(eventLog().empty());
    o.setActive(true);
    e.frame(0.02f);
    EXPECT_EQ(eventLog(),
              (std::vector<std::string>{"a:created", "a:enabled", "a:start", "a:step", "a:frame"}));
    eventLog().clear();
    o.setActive(false);
    o.setActive(true);
    EXPECT_EQ(eventLog(), (std::vector<std::string>{"a:enabled"})) << "created runs once, enabled each time";
}

TEST_F(CoreFixture, DestroyIsDeferredToTheEndOfTheFrameAndTakesChildren)
{
    const Template& t =
        addTemplate("parent", recorderObject("parent", "p", json::array({recorderObject("kid", "k")})));
    Engine& e = start();
    Object& o = e.scene().spawn(t, {0, 0});
    Ref<Object> parent(&o);
    Ref<Object> kid(o.child(0));
    e.scene().destroy(o);
    EXPECT_TRUE(parent) << "still there until the frame ends";
    EXPECT_EQ(e.scene().find("parent(Clone)"), &o);
    eventLog().clear();
    e.frame(0.02f);
    EXPECT_FALSE(parent);
    EXPECT_FALSE(kid);
    EXPECT_EQ(e.scene().find("parent(Clone)"), nullptr);
    EXPECT_EQ(eventLog(), (std::vector<std::string>{"p:destroyed", "k:destroyed"}))
        << "destroyed objects get no more frame callbacks";
}

TEST_F(CoreFixture, DelayedDestroyCountsGameTime)
{
    const Template& t = addTemplate("thing", recorderObject("thing", "a"));
    Engine& e = start();
    Ref<Object> o(&e.scene().spawn(t, {0, 0}));
    e.time().setTimeScale(0.5f);
    e.scene().destroy(*o, 1.0f);
    for (int i = 0; i < 99; ++i)
    {
        e.frame(0.02f); // 0.01 s of game time each
    }
    EXPECT_TRUE(o) << "0.99 s of game time have passed";
    e.frame(0.02f);
    e.frame(0.02f);
    EXPECT_FALSE(o);
}

TEST_F(CoreFixture, DestroyingOneComponentLeavesTheObject)
{
    const Template& t = addTemplate("thing", recorderObject("thing", "a"));
    Engine& e = start();
    Object& o = e.scene().spawn(t, {0, 0});
    Ref<recorder> r(o.getComponent<recorder>());
    e.scene().destroy(*r);
    EXPECT_EQ(o.getComponent<recorder>(), nullptr) << "a component asked to go is no longer found";
    e.frame(0.02f);
    EXPECT_FALSE(r);
    EXPECT_EQ(e.scene().find("thing(Clone)"), &o);
}

TEST_F(CoreFixture, ComponentsAreFoundByClassFamilyAndBaseClass)
{
    const Template& t =
        addTemplate("thing", {{"name", "thing"},
                              {"components", json::array({{{"type", "rigidbody"}},
                                                          {{"type", "readableRecorder"}},
                                                          {{"type", "circle"}, {"radius", 0.5}},
                                                          {{"type", "triggerArea"}},
                                                          {{"type", "fancyGauge"}}})}});
    Engine& e = start();
    Object& o = e.scene().spawn(t, {0, 0});
    const auto& c = o.components();
    struct Case
    {
        const char* what;
        Component* found;
        Component* expected;
    };
    const Case cases[] = {
        {"its own class", o.getComponent<RigidBody>(), c[0].get()},
        {"a class in a family", o.getComponent<CircleCollider>(), c[2].get()},
        {"a family", o.getComponent<Collider>(), c[2].get()},
        {"the behaviours' family", o.getComponent<Behaviour>(), c[1].get()},
        {"a behaviour through its base class", o.getComponent<recorder>(), c[1].get()},
        {"a behaviour's own class", o.getComponent<readableRecorder>(), c[1].get()},
        {"a game base class", o.getComponent<gauge>(), c[4].get()},
        {"a family with no member here", o.getComponent<Joint>(), nullptr},
        {"a class not on the object", o.getComponent<BoxCollider>(), nullptr},
        {"a behaviour not on the object", o.getComponent<waiter>(), nullptr},
    };
    for (const Case& k : cases)
    {
        EXPECT_EQ(k.found, k.expected) << k.what;
    }
    EXPECT_EQ(o.getComponents<Collider>().size(), 2u);
    EXPECT_EQ(o.getComponents<Behaviour>().size(), 2u);
    EXPECT_TRUE(c[1]->is<Readable>()) << "an interface of a behaviour";
    EXPECT_FALSE(c[4]->is<Readable>());

    // One made in code is found the same way.
    auto& added = e.scene().addComponent<fancyGauge>(o, "fancyGauge");
    EXPECT_EQ(o.getComponents<gauge>(), (std::vector<gauge*>{static_cast<gauge*>(c[4].get()), &added}));
    e.scene().destroy(*c[2]);
    EXPECT_EQ(o.getComponent<Collider>(), c[3].get()) << "one asked to go is skipped";
}

TEST_F(CoreFixture, SpawnedCopiesAreNamedAndReferenceTheirOwnParts)
{
    json data = recorderObject("box", "a", json::array({recorderObject("lid", "b")}));
    data["components"][0]["other"] = "lid";
    const Template& t = addTemplate("box", data);
    Engine& e = start();
    Object& first = e.scene().spawn(t, {1, 2}, 30.0f);
    Object& second = e.scene().spawn(t, {5, 6});
    EXPECT_EQ(first.name, "box(Clone)");
    EXPECT_EQ(first.child(0)->name, "lid");
    EXPECT_EQ(first.getComponent<recorder>()->other.get(), first.child(0));
    EXPECT_EQ(second.getComponent<recorder>()->other.get(), second.child(0));
    EXPECT_FLOAT_EQ(first.position().x, 1.0f);
    EXPECT_FLOAT_EQ(first.rotation(), 30.0f);
    EXPECT_LT(first.id(), second.id());
}

TEST_F(CoreFixture, TagSearchReturnsActiveObjectsInCreationOrder)
{
    json a = recorderObject("a", "a");
    a["tag"] = "stick";
    json hidden = a;
    hidden["active"] = false;
    const Template& ta = addTemplate("a", a);
    const Template& th = addTemplate("hidden", hidden);
    Engine& e = start();
    Object& first = e.scene().spawn(ta, {0, 0});
    e.scene().spawn(th, {0, 0});
    Object& third = e.scene().spawn(ta, {0, 0});
    EXPECT_EQ(e.scene().findWithTag("stick"), (std::vector<Object*>{&first, &third}));
}

TEST_F(CoreFixture, PhysicsStepsFollowScaledTime)
{
    const Template& t = addTemplate("thing", recorderObject("thing", "a"));
    Engine& e = start();
    e.scene().spawn(t, {0, 0});
    e.time().setTimeScale(0.25f);
    e.time().setFixedDeltaTime(0.005f);
    eventLog().clear();
    for (int i = 0; i < 60; ++i)
    {
        e.frame(1.0f / 60.0f); // one real second: a quarter second of game time
    }
    const auto steps = std::count(eventLog().begin(), eventLog().end(), "a:step");
    EXPECT_NEAR(static_cast<double>(steps), 50.0, 1.0);
    EXPECT_NEAR(e.time().time(), 0.25, 1e-5);
    EXPECT_NEAR(e.time().unscaledTime(), 1.0, 1e-5);
}

TEST_F(CoreFixture, ASlowFrameRunsAtMostTheCappedNumberOfSteps)
{
    Engine& e = start();
    EXPECT_EQ(e.time().beginFrame(5.0f), e.time().maxStepsPerFrame);
    EXPECT_EQ(e.time().beginFrame(0.02f), 1) << "the time a slow frame could not simulate is dropped";
}

TEST_F(CoreFixture, RoutineWaitsScaledSecondsAndStopsWithItsOwner)
{
    const Template& t =
        addTemplate("w", {{"name", "w"}, {"components", json::array({{{"type", "waiter"}}})}});
    Engine& e = start();
    Object& o = e.scene().spawn(t, {0, 0});
    Object& gone = e.scene().spawn(t, {0, 0});
    e.time().setTimeScale(0.5f);
    e.frame(0.02f); // starts both
    e.scene().destroy(gone);
    for (int i = 0; i < 98; ++i)
    {
        e.frame(0.02f);
    }
    EXPECT_FALSE(o.getComponent<waiter>()->done) << "0.98 s of game time since the wait began";
    for (int i = 0; i < 4; ++i)
    {
        e.frame(0.02f);
    }
    EXPECT_TRUE(o.getComponent<waiter>()->done);
    EXPECT_NEAR(o.getComponent<waiter>()->resumedAt, 1.01, 0.011);
    EXPECT_EQ(e.routines().count(), 0u);
}

TEST(Random, IntegerDrawsExcludeTheUpperBoundAndRealDrawsStayInside)
{
    Random r(7);
    bool saw0 = false, saw1 = false;
    for (int i = 0; i < 1000; ++i)
    {
        const int v = r.range(0, 2);
        ASSERT_TRUE(v == 0 || v == 1);
        saw0 |= v == 0;
        saw1 |= v == 1;
        const float f = r.range(-150.0f, 150.0f);
        ASSERT_GE(f, -150.0f);
        ASSERT_LE(f, 150.0f);
    }
    EXPECT_TRUE(saw0 && saw1);
    EXPECT_EQ(r.range(3, 3), 3);
    EXPECT_FLOAT_EQ(r.range(2.0f, 2.0f), 2.0f) << "a range of one value returns it";
}

TEST(Random, TheSameSeedGivesTheSameDraws)
{
    Random a(42), b(42);
    for (int i = 0; i < 20; ++i)
    {
        EXPECT_EQ(a.range(0, 1000), b.range(0, 1000));
    }
}

// Broken authored data is refused with the file and the path of the bad value.
struct BadData
{
    const char* what;
    json data;
    const char* expected;
};

class AuthoredDataIsValidated : public CoreFixture, public ::testing::WithParamInterface<BadData>
{
};

TEST_P(AuthoredDataIsValidated, NamingFileAndPath)
{
    addTemplate("bad", GetParam().data);
    try
    {
        start();
        FAIL() << "accepted: " << GetParam().what;
    }
    catch (const AssetError& e)
    {
        EXPECT_NE(std::string(e.what()).find("bad.json"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find(GetParam().expected), std::string::npos) << e.what();
    }
}

void PrintTo(const BadData& c, std::ostream* os)
{
    *os << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Core, AuthoredDataIsValidated,
    ::testing::Values(
        BadData{"a text for a number",
                {{"name", "x"}, {"components", json::array({{{"type", "rigidbody"}, {"mass", "heavy"}}})}},
                "/components/0/mass"},
        BadData{"an unknown component",
                {{"name", "x"}, {"components", json::array({{{"type", "nope"}}})}},
                "/components/0/type"},
        BadData{"an unknown field",
                {{"name", "x"}, {"components", json::array({{{"type", "recorder"}, {"colour", 1}}})}},
                "/components/0/colour"},
        BadData{"a reference to nothing",
                {{"name", "x"}, {"components", json::array({{{"type", "recorder"}, {"other", "missing"}}})}},
                "/components/0/other"},
        BadData{
            "a bad enum",
            {{"name", "x"}, {"components", json::array({{{"type", "rigidbody"}, {"bodyType", "floaty"}}})}},
            "/components/0/bodyType"},
        BadData{"a layer out of range", {{"name", "x"}, {"layer", 40}}, "/layer"},
        BadData{"a child without a name",
                {{"name", "x"}, {"children", json::array({json::object()})}},
                "/children/0"},
        BadData{
            "an unknown sprite",
            {{"name", "x"}, {"components", json::array({{{"type", "spriteRenderer"}, {"sprite", "ghost"}}})}},
            "/components/0/sprite"}),
    ::ragbox::testing::PrintedCaseName());

TEST(Http, OnlyHttpsIsFetchedAndFailuresAreReported)
{
    const HttpResponse plain = Http::fetch({"http://127.0.0.1:9/list.txt"});
    EXPECT_FALSE(plain.ok);
    EXPECT_EQ(plain.status, 0);
    EXPECT_TRUE(plain.body.empty());
    const HttpResponse refused = Http::fetch({"https://127.0.0.1:9/list.txt", {}, 5});
    EXPECT_FALSE(refused.ok);
    EXPECT_FALSE(refused.error.empty());
}

namespace
{
class downloader : public Behaviour
{
  public:
    static constexpr const char* kTypeName = "downloader";
    bool finished = false;
    bool ok = true;
    void onStart() override { routines().start(fetch(), *this); }
    Routine fetch()
    {
        auto download = engine().http().get({"https://127.0.0.1:9/promo.txt", {{"Accept", "text/plain"}}, 5});
        co_await Http::wait(download);
        ok = download->result().ok;
        finished = true;
    }
};
} // namespace

TEST_F(CoreFixture, ARoutineResumesOnTheGameThreadWhenItsDownloadEnds)
{
    registry.add<downloader>(downloader::kTypeName);
    const Template& t =
        addTemplate("d", {{"name", "d"}, {"components", json::array({{{"type", "downloader"}}})}});
    Engine& e = start();
    auto* d = e.scene().spawn(t, {0, 0}).getComponent<downloader>();
    for (int i = 0; i < 600 && !d->finished; ++i)
    {
        e.frame(0.02f);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(d->finished);
    EXPECT_FALSE(d->ok) << "nothing listens there";
}

TEST(Assets, SpriteSizesComeFromTheSvgAndBrokenFilesAreRefused)
{
    namespace fs = std::filesystem;
    const fs::path dir =
        fs::path(::testing::TempDir()) / ("ragbox_assets_sizes_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "sprites");
    auto write = [&](const std::string& name, const std::string& text)
    { std::ofstream(dir / "sprites" / name) << text; };
    write("a.svg",
          R"(<?xml version="1.0"?><svg xmlns="http://www.w3.org/2000/svg" width="120" height="60px">)"
          R"(<rect stroke-width="3" width="5" height="5"/></svg>)");
    write("b.svg", R"(<svg viewBox="0 0 40 80" xmlns="http://www.w3.org/2000/svg"><circle r="9"/></svg>)");
    std::ofstream(dir / "sprites" / "sprites.json") << R"({"b": {"pixelsPerUnit": 40, "pivot": [0.5, 0]}})";
    Assets assets;
    assets.loadAll(dir.string());
    EXPECT_EQ(assets.sprite("a")->pixelSize, Vec2(120, 60));
    EXPECT_EQ(assets.sprite("a")->worldSize(), Vec2(1.2f, 0.6f));
    EXPECT_EQ(assets.sprite("b")->worldSize(), Vec2(1, 2));
    EXPECT_EQ(assets.sprite("b")->pivot, Vec2(0.5f, 0));

    write("c.svg", R"(<svg xmlns="http://www.w3.org/2000/svg"></svg>)");
    Assets broken;
    try
    {
        broken.loadAll(dir.string());
        FAIL() << "an SVG without a size was accepted";
    }
    catch (const AssetError& e)
    {
        EXPECT_NE(std::string(e.what()).find("c.svg"), std::string::npos) << e.what();
    }
    fs::remove_all(dir);
}
