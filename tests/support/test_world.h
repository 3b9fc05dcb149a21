// The one way tests and benchmarks make a world: a headless engine over a scene (the game's own, or one
// given as JSON), the game's real assets or small fixture assets, the game's behaviours plus test-only types,
// and the recording doubles. Scripts use the commands of scripted runs; the state is read through the dump.
// No world reaches the network: its downloads are answered locally (tests/support/local_http.h).
#pragma once

#include "engine/engine.h"
#include "engine/script/script.h"
#include "tests/support/local_http.h"

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace ragbox::testing
{

class TestWorld;

/// Which world hooks (device selection, advertising calls) a test world has.
enum class Hooks
{
    Game,      ///< the game's own, as the app installs them
    Recording, ///< hooks that record every call (recordingHooksOf)
    None,      ///< no hooks at all: the world runs without devices or advertising
};

/// The game's real assets, loaded once per process and shared by every world that uses them.
const engine::Assets& gameAssets();

/// Collects what a world is made of, then builds it. Defaults: the game's real assets and every behaviour
/// of the game, the game's hooks, no scene, the desktop platform, seed 1, a 1280 x 720 view, no audio device,
/// downloads answered locally with a refusal.
class TestWorldBuilder
{
  public:
    TestWorldBuilder();
    ~TestWorldBuilder();
    TestWorldBuilder(TestWorldBuilder&&) noexcept;
    TestWorldBuilder& operator=(TestWorldBuilder&&) noexcept;

    /// Loads a scene of the game's assets by name (scenes/NAME.json).
    TestWorldBuilder& gameScene(const std::string& name = "SampleScene");
    /// Loads a scene of these objects (a JSON list, as scene files have it) under a scene name.
    TestWorldBuilder& scene(nlohmann::json objects, const std::string& name = "SampleScene");

    /// Uses small fixture assets instead of the game's: only what is added to `assets()`, no files.
    TestWorldBuilder& fixtureAssets();
    /// The fixture assets, to add templates, sprites and clips to before building.
    engine::Assets& assets();

    /// Registers only the engine's built-in components, none of the game's behaviours (engine tests).
    TestWorldBuilder& engineTypesOnly();
    /// Registers a test-only component type under a name (its kTypeName by default).
    template <class T> TestWorldBuilder& type(const std::string& name = T::kTypeName)
    {
        m_types.emplace_back([name](engine::ComponentRegistry& r) { r.add<T>(name); });
        return *this;
    }
    /// Which world hooks the engine gets before the scene loads (the game's by default).
    TestWorldBuilder& hooks(Hooks hooks);

    /// The platform the game runs as.
    TestWorldBuilder& platform(engine::Platform::Kind kind);
    /// The seed of the game's random source.
    TestWorldBuilder& seed(std::uint32_t seed);
    /// The size of the view in pixels.
    TestWorldBuilder& viewPixels(engine::Vec2 pixels);
    /// Opens a real audio device (SDL's dummy driver in tests).
    TestWorldBuilder& audioDevice(bool open);
    /// Answers downloads of exactly this address with `body` (status 200).
    TestWorldBuilder& serve(const std::string& url, std::string body);
    /// Lets downloads from this machine (a local server the test started) reach the real HTTP client;
    /// every other address is still answered locally.
    TestWorldBuilder& loopbackDownloads();

    /// Builds the world. Throws engine::AssetError on broken data.
    TestWorld build();

  private:
    friend class TestWorld;
    std::unique_ptr<engine::Assets> m_fixtureAssets; // null: the game's assets
    bool m_gameTypes = true;
    Hooks m_hooks = Hooks::Game;
    std::vector<std::function<void(engine::ComponentRegistry&)>> m_types;
    std::string m_sceneName;
    nlohmann::json m_sceneObjects; // null: the scene named m_sceneName from the assets, if any
    engine::EngineDef m_def;
    std::unique_ptr<LocalHttp> m_http = std::make_unique<LocalHttp>();
};

/// One headless world. Owns its registry, its fixture assets (if any), its local network, the engine and a
/// script runner; moving it moves them all. When it goes, a download it asked of a host outside this
/// machine that nothing expected fails the test.
class TestWorld
{
  public:
    ~TestWorld();
    TestWorld(TestWorld&&) noexcept;
    TestWorld& operator=(TestWorld&&) = delete; // the assets would go before the engine on them

    /// The engine.
    engine::Engine& engine() { return *m_engine; }
    /// The scene.
    engine::Scene& scene() { return m_engine->scene(); }
    /// The physics world.
    engine::PhysicsWorld& physics() { return m_engine->physics(); }
    /// The assets the world runs on.
    const engine::Assets& assets() const { return m_engine->assets(); }
    /// The fixture assets, to add templates to while the world runs; fails the test for the game's assets.
    engine::Assets& fixtureAssets();
    /// The world's network: what its downloads asked for, and bodies to serve from now on.
    LocalHttp& http() { return *m_http; }
    /// The declared fields of one behaviour or component as the dump writes them, without dumping the
    /// whole game (private state included).
    static nlohmann::json fieldsOf(engine::Component& component);

    /// Runs script lines (the commands of scripted runs); a bad line throws engine::ScriptError.
    void run(const std::string& script);
    /// Runs `count` frames of `seconds` real time each.
    void frames(int count, float seconds);
    /// Steps the physics world alone `count` times by `dt` seconds (no behaviours, no frame).
    void steps(int count, float dt);

    /// Spawns a copy of a template by name at a position, as the game spawns (its active flag as authored).
    engine::Object& spawn(const std::string& templateName, engine::Vec2 at = {}, float degrees = 0.0f);
    /// Spawns a copy of an object description, made a fixture template "<name>#K" on the way (K counts the
    /// spawns), so each copy has a name of its own: "<name>#K(Clone)".
    engine::Object& spawnObject(const nlohmann::json& object, engine::Vec2 at = {}, float degrees = 0.0f);

    /// The state dump of the game now (as `dump` writes it).
    nlohmann::json dump();
    /// The live object of that name created last, or nullptr.
    engine::Object* find(const std::string& name);
    /// The behaviour (or component) of type T on the live object of that name created last, or nullptr.
    template <class T> T* get(const std::string& objectName)
    {
        engine::Object* o = find(objectName);
        return o ? o->getComponent<T>() : nullptr;
    }
    /// Takes the game scene's loose things away (its figures and every free body but the pointer's anchor),
    /// so that a test has the floor to itself. Runs no frame.
    void clearFloor();
    /// Number of live objects with that name that are not about to be destroyed.
    int countNamed(const std::string& name) const;
    /// The clips played on an object since the sounds were last taken (takes them all).
    std::vector<std::string> soundsOn(const engine::Object& object);

    /// The dumped object with that name created last, or nullptr.
    static const nlohmann::json* object(const nlohmann::json& dump, const std::string& name);
    /// The dumped object with that id, or nullptr.
    static const nlohmann::json* objectById(const nlohmann::json& dump, long long id);

  private:
    friend class TestWorldBuilder;
    TestWorld();

    std::unique_ptr<engine::Assets> m_fixtureAssets;
    std::unique_ptr<engine::ComponentRegistry> m_registry;
    std::unique_ptr<LocalHttp> m_http;
    std::unique_ptr<engine::Engine> m_engine;
    std::unique_ptr<engine::ScriptRunner> m_runner;
    int m_line = 0;
    int m_objectTemplates = 0;
};

} // namespace ragbox::testing
