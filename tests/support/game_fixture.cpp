/*
 * Builds a headless game for one test and drives it with script text. The constructor makes the
 * engine, installs the hooks, loads the scene if one is named, and then creates the script runner.
 * run() feeds that runner line by line, while dump() and find() read the state that results.
 * Assets and registry are shared between fixtures unless the definition supplies its own.
 */
#include "tests/support/game_fixture.h"

#include "app/game_hooks.h"

namespace ragbox::testing
{

const engine::Assets& gameAssets()
{
    // Allocated once and never freed, so the reference stays usable even while other statics are
    // destroyed at exit.
    static const engine::Assets* assets = []
    {
        auto* a = new engine::Assets();
        a->loadAll(RAGBOX_ASSET_DIR);
        return a;
    }();
    return *assets;
}

const engine::ComponentRegistry& gameRegistry()
{
    static const engine::ComponentRegistry* registry = []
    {
        auto* r = new engine::ComponentRegistry();
        registerGameBehaviours(*r);
        return r;
    }();
    return *registry;
}

GameFixture::GameFixture(const GameFixtureDef& def)
{
    engine::EngineDef e;
    e.assets = def.assets ? def.assets : &gameAssets();
    e.registry = def.registry ? def.registry : &gameRegistry();
    e.platform = engine::Platform(def.platform);
    e.seed = def.seed;
    e.viewPixels = def.viewPixels;
    m_engine = std::make_unique<engine::Engine>(e);
    // Installed before the scene loads, so the hooks are already in place during loading.
    installGameHooks(*m_engine);
    if (!def.scene.empty())
    {
        m_engine->loadScene(def.scene);
    }
    engine::Engine* eng = m_engine.get();
    m_runner = std::make_unique<engine::ScriptRunner>(
        *eng, [eng](float dt) { eng->frame(dt); }, nullptr);
    m_runner->setOnSpawn([eng](engine::Object& o) { registerScriptSpawn(*eng, o); });
}

void GameFixture::run(const std::string& script)
{
    std::size_t start = 0;
    // With <=, a script that ends in a newline also runs a last empty line: "a\n" has size 2,
    // start becomes 2, and substr gives "". An empty script likewise runs one empty line.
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

nlohmann::json GameFixture::dump()
{
    return engine::dumpState(*m_engine);
}

engine::Object* GameFixture::find(const std::string& name)
{
    return m_engine->scene().find(name);
}

const nlohmann::json* GameFixture::object(const nlohmann::json& dump, const std::string& name)
{
    // The loop goes on after a match, so the last entry wins. The result points into the caller's
    // dump and is valid only as long as that is.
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

const nlohmann::json* GameFixture::objectById(const nlohmann::json& dump, long long id)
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
