// Asset fields (sprites, clips, materials, templates, and lists of them) load, dump and set by name through
// the one typed asset field of the field visitors.
#include "engine/scene/behaviour.h"
#include "engine/scene/field_kinds.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

using namespace ragbox;
using namespace ragbox::engine;
using nlohmann::json;
using ragbox::testing::TestWorld;
using ragbox::testing::TestWorldBuilder;

namespace
{

// Gives one component a field of every asset kind under test and sends it through loading,
// dumping, scripts and the listing of kinds. All four go through the same describe method, so a
// name given there serves as JSON key, dump key and script name alike. The helper withLooks
// prepares a world with a few named assets and one object "h" that carries the component;
// loadError builds such a world and hands back the message of a refusal.
class looks : public Behaviour
{
  public:
    static constexpr const char* kTypeName = "looks";
    const Sprite* sprite = nullptr;
    std::vector<const Sprite*> frames;
    const SoundClip* clip = nullptr;
    std::vector<const SoundClip*> clips;
    const Material* material = nullptr;
    const Template* item = nullptr;

    // The visitor picks the kind of a field from the member's type, so changing a type here also
    // changes the kind listed, the JSON accepted and the error text.
    void describe(FieldVisitor& f) override
    {
        f.field("sprite", sprite);
        f.field("frames", frames);
        f.field("clip", clip);
        f.field("clips", clips);
        f.field("material", material);
        f.field("item", item);
    }
};

TestWorldBuilder withLooks(json fields)
{
    // The fields are taken by value, so the caller's JSON does not gain this key. The load test
    // relies on that when it compares the dump, which has no "type", with what it passed in.
    fields["type"] = "looks";
    TestWorldBuilder builder;
    builder.fixtureAssets().engineTypesOnly().type<looks>();
    // The refusal tests use "tail", "boom" and "Barrel" as unknown names, so adding assets with
    // those names here would break them.
    builder.assets().addSprite({.name = "head"});
    builder.assets().addSprite({.name = "arm"});
    builder.assets().addClip({.name = "bang"});
    builder.assets().addMaterial({.name = "glow", .additive = true});
    builder.assets().addTemplate("Crate", {{"name", "Crate"}});
    // The object and its component both stand first in their lists, which gives the
    // "/objects/0/components/0/" at the start of the expected paths.
    builder.scene(json::array({{{"name", "h"}, {"components", json::array({fields})}}}));
    return builder;
}

std::string loadError(json fields)
{
    try
    {
        // Only an AssetError becomes text; another exception would leave the function and fail the
        // test. A build that succeeds gives "", in which no expected message can be found.
        withLooks(std::move(fields)).build();
    }
    catch (const AssetError& e)
    {
        return e.what();
    }
    return "";
}

TEST(AssetFields, LoadByNameAndDumpTheSameNames)
{
    // The null between two frames must keep its place: the list loads with three entries, entry 1
    // being null, and is dumped with the null again.
    const json authored = {{"sprite", "head"},   {"frames", {"arm", nullptr, "head"}},
                           {"clip", "bang"},     {"clips", {"bang"}},
                           {"material", "glow"}, {"item", "Crate"}};
    TestWorld world = withLooks(authored).build();
    const looks* l = world.get<looks>("h");
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->sprite, world.assets().sprite("head"));
    ASSERT_EQ(l->frames.size(), 3u);
    EXPECT_EQ(l->frames[1], nullptr);
    EXPECT_EQ(l->material, world.assets().material("glow"));
    EXPECT_EQ(l->item, world.assets().findTemplate("Crate"));

    const json state = world.dump();
    const json* dumped = TestWorld::object(state, "h");
    ASSERT_NE(dumped, nullptr);
    // The whole JSON value is compared, so a field that is missing, added or renamed in the dump
    // fails here.
    EXPECT_EQ((*dumped)["behaviours"]["looks"], authored);
}

TEST(AssetFields, UnknownNamesAndWrongTypesAreRefusedNamingTheField)
{
    struct Case
    {
        json fields;
        const char* expected;
    };
    // Entries of a list are counted from 0 in the message: "bang" is entry 0 and is known, so the
    // fault is reported at entry 1.
    const Case cases[] = {
        {{{"sprite", "tail"}}, "/objects/0/components/0/sprite: no sprite named 'tail'"},
        {{{"clip", 3}}, "/objects/0/components/0/clip: expected the name of a sound clip or null"},
        {{{"frames", "head"}}, "/objects/0/components/0/frames: expected a list of sprite names"},
        {{{"clips", {"bang", "boom"}}}, "/objects/0/components/0/clips: entry 1: no sound clip named 'boom'"},
        {{{"item", "Barrel"}}, "/objects/0/components/0/item: no template named 'Barrel'"},
    };
    for (const Case& c : cases)
    {
        const std::string error = loadError(c.fields);
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.fields.dump() << ": " << error;
    }
}

TEST(AssetFields, ScriptsSetSingleAssetsByNameButNoLists)
{
    TestWorld world = withLooks({{"sprite", "head"}, {"frames", {"head"}}}).build();
    const looks* l = world.get<looks>("h");
    world.run("set h looks sprite arm\nset h looks material glow");
    EXPECT_EQ(l->sprite, world.assets().sprite("arm"));
    EXPECT_EQ(l->material, world.assets().material("glow"));
    // In a script the word "none" clears an asset field.
    world.run("set h looks sprite none");
    EXPECT_EQ(l->sprite, nullptr);
    EXPECT_THROW(world.run("set h looks clip boom"), ScriptError);
    EXPECT_THROW(world.run("set h looks frames arm"), ScriptError);
    // The refused command must leave the list as it was loaded, with neither "arm" added nor
    // "head" removed.
    ASSERT_EQ(l->frames.size(), 1u);
    EXPECT_EQ(l->frames[0], world.assets().sprite("head"));
}

TEST(AssetFields, KindsNameEachAssetField)
{
    // This component belongs to no object, and its pointers are null and its lists empty, so the
    // kinds can only come from the types of the members.
    looks l;
    FieldKindLister kinds;
    l.describe(kinds);
    const json expected = {{"sprite", {{"kind", "sprite"}}},     {"frames", {{"kind", "spriteList"}}},
                           {"clip", {{"kind", "clip"}}},         {"clips", {{"kind", "clipList"}}},
                           {"material", {{"kind", "material"}}}, {"item", {{"kind", "template"}}}};
    EXPECT_EQ(kinds.result(), expected);
}

} // namespace
