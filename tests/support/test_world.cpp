#include "tests/support/test_world.h"
#include "engine/render/camera.h"
#include "engine/scene/dump.h"

#include "app/game_hooks.h"
#include "app/game_registry.h"
#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "engine/scene/field_dumper.h"
#include "tests/support/recording_hooks.h"
#include "world/display.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace ragbox::testing
{

const engine::Assets& gameAssets()
{
    // Loaded on the first call and never deleted, so the reference stays valid until the process
    // ends. Worlds share it, hence the const.
    static const engine::Assets* assets = []
    {
        auto* a = new engine::Assets();
        a->loadAll(RAGBOX_ASSET_DIR);
        return a;
    }();
    return *assets;
}

TestWorldBuilder::TestWorldBuilder() = default;
TestWorldBuilder::~TestWorldBuilder() = default;
TestWorldBuilder::TestWorldBuilder(TestWorldBuilder&&) noexcept = default;
TestWorldBuilder& TestWorldBuilder::operator=(TestWorldBuilder&&) noexcept = default;

TestWorldBuilder& TestWorldBuilder::gameScene(const std::string& name)
{
    m_sceneName = name;
    // Null objects tell build() to load the scene by name from the assets. Of gameScene() and
    // scene(), the later call wins.
    m_sceneObjects = nullptr;
    return *this;
}

TestWorldBuilder& TestWorldBuilder::scene(nlohmann::json objects, const std::string& name)
{
    m_sceneName = name;
    m_sceneObjects = std::move(objects);
    return *this;
}

TestWorldBuilder& TestWorldBuilder::fixtureAssets()
{
    // Repeated calls keep the same set, so what a test has already added through assets() is not
    // lost.
    if (!m_fixtureAssets)
    {
        m_fixtureAssets = std::make_unique<engine::Assets>();
    }
    return *this;
}

engine::Assets& TestWorldBuilder::assets()
{
    fixtureAssets();
    return *m_fixtureAssets;
}

TestWorldBuilder& TestWorldBuilder::engineTypesOnly()
{
    m_gameTypes = false;
    return *this;
}

TestWorldBuilder& TestWorldBuilder::hooks(Hooks hooks)
{
    m_hooks = hooks;
    return *this;
}

TestWorldBuilder& TestWorldBuilder::platform(engine::Platform::Kind kind)
{
    m_def.platform = engine::Platform(kind);
    return *this;
}

TestWorldBuilder& TestWorldBuilder::seed(std::uint32_t seed)
{
    m_def.seed = seed;
    return *this;
}

TestWorldBuilder& TestWorldBuilder::viewPixels(engine::Vec2 pixels)
{
    m_def.viewPixels = pixels;
    return *this;
}

TestWorldBuilder& TestWorldBuilder::audioDevice(bool open)
{
    m_def.audioDevice = open;
    return *this;
}

TestWorldBuilder& TestWorldBuilder::serve(const std::string& url, std::string body)
{
    m_http->serve(url, std::move(body));
    return *this;
}

TestWorldBuilder& TestWorldBuilder::loopbackDownloads()
{
    m_http->allowLoopback(true);
    return *this;
}

// Uses the builder up: its own assets and its network move into the world. A second build() would
// start on the game's assets with nothing served and loopback downloads off.
TestWorld TestWorldBuilder::build()
{
    // Returning may move this object, so the callbacks set below must not keep its address. They
    // hold only the engine and the network, which live on the heap and stay in place when their
    // owners move.
    TestWorld built;
    TestWorld* world = &built;
    world->m_registry = std::make_unique<engine::ComponentRegistry>();
    if (m_gameTypes)
    {
        registerGameBehaviours(*world->m_registry);
    }
    for (const auto& add : m_types)
    {
        add(*world->m_registry);
    }
    world->m_fixtureAssets = std::move(m_fixtureAssets);

    engine::EngineDef def = m_def;
    def.assets = world->m_fixtureAssets ? world->m_fixtureAssets.get() : &gameAssets();
    def.registry = world->m_registry.get();
    world->m_engine = std::make_unique<engine::Engine>(def);
    engine::Engine& eng = *world->m_engine;
    // Before the scene loads, so that no download of its start goes out.
    world->m_http = std::move(m_http);
    m_http = std::make_unique<LocalHttp>();
    eng.http().setResponder([http = world->m_http.get()](const engine::HttpRequest& request)
                            { return http->answer(request); });
    // The hooks go in before the scene loads, so that whatever the loading sets off already finds
    // them.
    if (m_hooks == Hooks::Game)
    {
        installGameHooks(eng);
    }
    else if (m_hooks == Hooks::Recording)
    {
        installRecordingHooks(eng);
    }

    // A name without objects loads from the assets, a name with objects loads those objects, and
    // an empty name loads no scene at all, even if objects were given.
    const bool fromAssets = !m_sceneName.empty() && m_sceneObjects.is_null();
    if (fromAssets)
    {
        eng.loadScene(m_sceneName);
    }
    else if (!m_sceneName.empty())
    {
        eng.scene().load({{"name", m_sceneName}, {"objects", m_sceneObjects}}, "test scene");
    }

    world->m_runner = std::make_unique<engine::ScriptRunner>(
        eng, [&eng](float dt) { eng.frame(dt); }, nullptr);
    world->m_runner->setOnSpawn([&eng](engine::Object& o) { registerScriptSpawn(eng, o); });
    return built;
}

TestWorld::TestWorld() = default;
TestWorld::TestWorld(TestWorld&&) noexcept = default;

// The runner goes first because it refers to the engine. The unexpected addresses are read only
// after the engine is gone, so requests made during its shutdown count as well. A world that was
// moved from has no network left and reports nothing, so each address is reported by one world
// only.
TestWorld::~TestWorld()
{
    m_runner.reset();
    m_engine.reset(); // before the registry, the assets and the network it uses
    if (m_http)
    {
        for (const std::string& url : m_http->unexpected())
        {
            ADD_FAILURE() << "a test world asked the network for " << url
                          << "; serve it (TestWorldBuilder::serve) or keep the download on this machine";
        }
    }
}

engine::Assets& TestWorld::fixtureAssets()
{
    if (!m_fixtureAssets)
    {
        throw std::logic_error("this world runs on the game's assets, which tests do not change");
    }
    return *m_fixtureAssets;
}

void TestWorld::run(const std::string& script)
{
    std::size_t start = 0;
    while (start <= script.size())
    {
        const std::size_t end = script.find('\n', start);
        m_runner->runLine(script.substr(start, end == std::string::npos ? std::string::npos : end - start),
                          ++m_line, "test script");
        if (end == std::string::npos)
        {
            break;
        }
        start = end + 1;
    }
}

void TestWorld::frames(int count, float seconds)
{
    for (int i = 0; i < count; ++i)
    {
        m_engine->frame(seconds);
    }
}

// Steps the physics alone, without the rest of a frame that frames() runs.
void TestWorld::steps(int count, float dt)
{
    for (int i = 0; i < count; ++i)
    {
        m_engine->physics().step(dt);
    }
}

engine::Object& TestWorld::spawn(const std::string& templateName, engine::Vec2 at, float degrees)
{
    const engine::Template* t = assets().findTemplate(templateName);
    if (!t)
    {
        throw std::invalid_argument("no template named '" + templateName + "'");
    }
    return scene().spawn(*t, at, degrees);
}

engine::Object& TestWorld::spawnObject(const nlohmann::json& object, engine::Vec2 at, float degrees)
{
    // A template of its own for each copy, under a unique key; the copy is named "<key>(Clone)".
    const std::string key = object.at("name").get<std::string>() + "#" + std::to_string(m_objectTemplates++);
    // fixtureAssets() throws for a world on the game's assets, so this works only in a world with
    // assets of its own. The counter is shared by all names: "box" and then "ball" become "box#0"
    // and "ball#1".
    return scene().spawn(fixtureAssets().addTemplate(key, object, key + ".json"), at, degrees);
}

nlohmann::json TestWorld::fieldsOf(engine::Component& component)
{
    // Starts as an empty object, so a component that describes no fields gives {} and not null.
    nlohmann::json fields = nlohmann::json::object();
    engine::JsonFieldDumper dumper(fields);
    component.describe(dumper);
    return fields;
}

nlohmann::json TestWorld::dump()
{
    return engine::dumpState(*m_engine);
}

engine::Object* TestWorld::find(const std::string& name)
{
    return scene().find(name);
}

void TestWorld::clearFloor()
{
    engine::Scene& scene = m_engine->scene();
    const display* world =
        m_engine->mainCamera() ? m_engine->mainCamera()->object().getComponent<display>() : nullptr;
    // The mouse hinge may have a body too, but the controller refers to it for dragging, so it
    // must survive the clearing.
    const engine::Object* anchor = world ? world->mouseHinge.get() : nullptr;
    for (const auto& o : scene.objects())
    {
        const bool loose = o->getComponent<engine::RigidBody>() && o.get() != anchor;
        // Figures are known by their tag, so one whose root has no body is found as well. An
        // inactive one without a body stays.
        const bool figure = o->tag == "stick" && o->activeInHierarchy();
        if (!o->parent() && (loose || figure))
        {
            // The loop is still walking the scene's list here, so it relies on destroy() leaving
            // the entries in place until later.
            scene.destroy(*o);
        }
    }
}

int TestWorld::countNamed(const std::string& name) const
{
    int n = 0;
    for (const auto& o : m_engine->scene().objects())
    {
        // An object already marked for destruction may still be in the list, so it is left out; a
        // count taken right after a destroy is thus correct.
        n += (o->alive() && o->name == name && !o->destroyRequested()) ? 1 : 0;
    }
    return n;
}

std::vector<std::string> TestWorld::soundsOn(const engine::Object& object)
{
    std::vector<std::string> clips;
    for (const engine::PlayedSound& p : m_engine->audio().takePlayed())
    {
        if (p.objectId == object.id())
        {
            clips.push_back(p.clip);
        }
    }
    return clips;
}

const nlohmann::json* TestWorld::object(const nlohmann::json& dump, const std::string& name)
{
    // Keeps the last match, taking the list to be in order of creation. The result points into
    // `dump` and is valid only as long as that is.
    const nlohmann::json* found = nullptr;
    for (const auto& o : dump["objects"])
    {
        if (o["name"] == name)
        {
            found = &o;
        }
    }
    return found;
}

const nlohmann::json* TestWorld::objectById(const nlohmann::json& dump, long long id)
{
    for (const auto& o : dump["objects"])
    {
        if (o["id"] == id)
        {
            return &o;
        }
    }
    return nullptr;
}

} // namespace ragbox::testing
