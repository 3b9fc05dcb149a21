// A running game for tests: the real assets and scene, driven by scripted commands, read through the dump.
#pragma once

#include "app/game_registry.h"
#include "engine/engine.h"
#include "engine/script.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace ragbox::testing
{

/// The game's real assets, loaded once per test process.
const engine::Assets& gameAssets();

/// The game's registry (built-ins and every behaviour), made once per test process.
const engine::ComponentRegistry& gameRegistry();

/// Settings for a GameFixture.
struct GameFixtureDef
{
    std::string scene = "SampleScene"; ///< scene to load; empty loads none
    engine::Platform::Kind platform = engine::Platform::Kind::Desktop;
    std::uint32_t seed = 1;
    engine::Vec2 viewPixels{1280.0f, 720.0f};
    const engine::Assets* assets = nullptr;              ///< defaults to gameAssets()
    const engine::ComponentRegistry* registry = nullptr; ///< defaults to gameRegistry()
};

/// One headless game. Scripts use the commands of scripted runs (frames, pointer, press, spawn, set, ...).
class GameFixture
{
  public:
    explicit GameFixture(const GameFixtureDef& def = {});

    /// The engine.
    engine::Engine& engine() { return *m_engine; }
    /// Runs script lines; a bad line throws engine::ScriptError.
    void run(const std::string& script);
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

    /// The dumped object with that name created last, or nullptr.
    static const nlohmann::json* object(const nlohmann::json& dump, const std::string& name);
    /// The dumped object with that id, or nullptr.
    static const nlohmann::json* objectById(const nlohmann::json& dump, long long id);

  private:
    std::unique_ptr<engine::Engine> m_engine;
    std::unique_ptr<engine::ScriptRunner> m_runner;
    int m_line = 0;
};

} // namespace ragbox::testing
