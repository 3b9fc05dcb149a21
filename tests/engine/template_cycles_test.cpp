// Data that would fill the world: a template that spawns itself through its template fields is refused at
// start, and beyond a ceiling of live objects a spawn is refused with one line in the log; a text that is
// not UTF-8 never stops the dump.
#include "engine/engine.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/dump.h"
#include "engine/script/script.h"

#include <SDL_log.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

using namespace ragbox::engine;
using nlohmann::json;

namespace
{

// Spawns what its fields name (as a barrel puffs smoke); `copyOf` names what it is a copy of.
class spawner : public Behaviour
{
  public:
    // The same name is written as the component's type by withSpawner, so the two must stay equal
    // for the data to find this class.
    static constexpr const char* kTypeName = "spawner";
    const Template* spawns = nullptr;
    std::vector<const Template*> many;
    const Template* copyOf = nullptr;
    std::string label;
    void describe(FieldVisitor& f) override
    {
        // Templates read through field() count as spawned when the engine looks for rounds at
        // start. The one read through namingField() does not, which lets a template name itself in
        // copyOf and still start.
        f.field("spawns", spawns);
        f.field("many", many);
        f.namingField("copyOf", copyOf);
        f.field("label", label);
    }
};

struct World : ::testing::Test
{
    // Declared before the engine, and so destroyed after it: the engine is given the addresses of
    // both the assets and the registry.
    Assets assets;
    ComponentRegistry registry;
    std::unique_ptr<Engine> engine;

    World() { registry.add<spawner>(spawner::kTypeName); }

    void add(const std::string& name, json data)
    {
        // The file name given here is what a refusal message opens with, as in "a.json: ...".
        assets.addTemplate(name, std::move(data), name + ".json");
    }
    Engine& start()
    {
        EngineDef def;
        def.assets = &assets;
        def.registry = &registry;
        // A refusal is thrown while the new engine is being built, so `engine` then keeps what it
        // held before. The reference returned is good until the next successful start.
        engine = std::make_unique<Engine>(def);
        return *engine;
    }
};

json withSpawner(const std::string& name, json fields, json children = json::array())
{
    // The fields were passed by value, so adding the type leaves the caller's data alone.
    fields["type"] = "spawner";
    return {{"name", name}, {"components", json::array({fields})}, {"children", children}};
}

struct CycleCase
{
    const char* name;
    std::vector<std::pair<std::string, json>> templates;
    const char* refused; // the start of the message, or nullptr for a start
};

TEST_F(World, ATemplateThatReachesItselfThroughItsTemplateFieldsIsRefusedAtStart)
{
    const json plain = {{"name", "crate"}};
    // The refused cases reach "a" again by each route in turn: a single field, a second template,
    // a list, a child's component and a placed template. The last two cases must start: one chain
    // ends at a crate that spawns nothing, and copyOf only names.
    const CycleCase cases[] = {
        {"its own field names it",
         {{"a", withSpawner("a", {{"spawns", "a"}})}},
         "a.json: the template spawns"},
        {"a round of two",
         {{"a", withSpawner("a", {{"spawns", "b"}})}, {"b", withSpawner("b", {{"spawns", "a"}})}},
         "a.json: the template spawns itself through its template fields (a -> b -> a)"},
        {"a list that names it",
         {{"a", withSpawner("a", {{"many", {"crate", "a"}}})}, {"crate", plain}},
         "a.json: the template spawns itself"},
        {"a child's field",
         {{"a", {{"name", "a"}, {"children", json::array({withSpawner("fuse", {{"spawns", "a"}})})}}}},
         "a.json: the template spawns itself"},
        {"a placed template's field",
         {{"a", {{"name", "a"}, {"children", json::array({{{"template", "b"}}})}}},
          {"b", withSpawner("b", {{"spawns", "a"}})}},
         "a.json: the template spawns itself"},
        {"a chain without a round",
         {{"a", withSpawner("a", {{"spawns", "b"}})},
          {"b", withSpawner("b", {{"spawns", "crate"}})},
          {"crate", plain}},
         nullptr},
        {"what a figure is a copy of", {{"a", withSpawner("a", {{"copyOf", "a"}})}}, nullptr},
    };
    for (const CycleCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Most cases define their own "a", so each begins with no templates left from the one
        // before.
        assets = Assets();
        for (const auto& [name, data] : c.templates)
        {
            add(name, data);
        }
        if (!c.refused)
        {
            EXPECT_NO_THROW(start());
            continue;
        }
        try
        {
            start();
            // Reached only when nothing was thrown. The failure is recorded without leaving the
            // loop, so the remaining cases still run.
            ADD_FAILURE() << "the game started";
        }
        catch (const AssetError& e)
        {
            // Searching backwards from position 0 can match only at the start, so this asks
            // whether the message begins with the expected text.
            EXPECT_EQ(std::string(e.what()).rfind(c.refused, 0), 0u) << e.what();
        }
    }
}

// Counts the lines SDL logs while it lives.
struct LogLines
{
    LogLines()
    {
        // The previous function and its data are saved before they are replaced, so that the
        // destructor can put them back.
        SDL_LogGetOutputFunction(&m_previous, &m_previousData);
        // SDL takes a plain function pointer, so the lambda captures nothing and gets the object
        // back through the user data. The object must therefore stay at one address while it
        // lives.
        SDL_LogSetOutputFunction([](void* self, int, SDL_LogPriority, const char* message)
                                 { static_cast<LogLines*>(self)->lines.emplace_back(message); },
                                 this);
    }
    ~LogLines() { SDL_LogSetOutputFunction(m_previous, m_previousData); }
    std::vector<std::string> lines;

  private:
    SDL_LogOutputFunction m_previous = nullptr;
    void* m_previousData = nullptr;
};

TEST_F(World, BeyondTwentyThousandLiveObjectsASpawnIsRefusedWithOneLineInTheLog)
{
    // 5000 objects a copy: four copies fill the world to 20000.
    json parts = json::array();
    // 4999 children and their root make the 5000 objects of one copy.
    for (int i = 0; i < 4999; ++i)
    {
        parts.push_back({{"name", "part"}});
    }
    add("heap", {{"name", "heap"}, {"children", parts}});
    Engine& game = start();
    const Template& heap = *assets.findTemplate("heap");
    // Created after the start, so lines logged while starting are not counted.
    LogLines log;
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(game.scene().spawn(heap, {0.0f, 0.0f}).name, "heap(Clone)");
    }
    // The fourth copy lands exactly on the ceiling and is still allowed; only what would go past
    // it is refused.
    EXPECT_EQ(game.scene().objects().size(), 20000u);
    for (int i = 0; i < 3; ++i)
    {
        Object& refused = game.scene().spawn(heap, {0.0f, 0.0f});
        EXPECT_EQ(refused.name, "heap(Refused)");
        EXPECT_TRUE(refused.children().empty());
        refused.setActive(true); // what callers do with a copy: harmless
    }
    // Every refusal is counted, but only the first of the three writes to the log.
    EXPECT_EQ(game.scene().refusedSpawns(), 3u);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("a copy of heap was not spawned"), std::string::npos) << log.lines[0];
    game.frame(0.02f);
    EXPECT_EQ(game.scene().objects().size(), 20000u) << "the stand-ins go at the end of the frame";
    EXPECT_EQ(game.scene().find("heap(Refused)"), nullptr);
}

TEST_F(World, ADumpCompletesWhatEverBytesATextHolds)
{
    add("labelled", withSpawner("labelled", {{"label", "fine"}}));
    Engine& game = start();
    Object& o = game.scene().spawn(*assets.findTemplate("labelled"), {0.0f, 0.0f});
    // The byte E9 opens a three-byte sequence in UTF-8, and nothing follows it here, so it is
    // invalid by itself.
    o.getComponent<spawner>()->label = "caf\xe9";
    // Neither byte can begin a UTF-8 character. Each is replaced separately, which is why two
    // replacement characters in a row are looked for below.
    o.name = std::string("\x80\xff", 2);
    const std::string text = dumpStateText(game);
    // The parser throws on invalid UTF-8, so getting past this line shows that the whole dump is
    // well formed.
    const json state = json::parse(text);
    EXPECT_NE(text.find("caf\xEF\xBF\xBD"), std::string::npos) << "an invalid byte is written as U+FFFD";
    EXPECT_NE(text.find("\xEF\xBF\xBD\xEF\xBF\xBD"), std::string::npos);
}

} // namespace
