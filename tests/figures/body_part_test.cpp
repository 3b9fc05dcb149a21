// Telling a figure's body parts from other things: the three tests that hazards use, and the death cry.
#include "figures/body_part.h"
#include "figures/death_cry.h"
#include "tests/figures/figure_world.h"

#include <gtest/gtest.h>

#include <string>

using namespace ragbox;
using ragbox::figtest::controllerOf;
using ragbox::figtest::figureWorld;
using ragbox::figtest::spawnFigure;
using ragbox::testing::TestWorld;

namespace
{

// Selects which of the three lookups find runs, so that one table row can state what each of them
// returns for the same touched object.
enum class Variant
{
    Touched,      // own tag "telo1", "stick" or "glava"
    ParentTag,    // parent tagged "stick"
    SpawnedParent // parent named "Stick(Clone)", "Stick2(Clone)" or "Stick3(Clone)"
};

// One row describes a touched object and its parent, then which lookups should return the parent's
// stick. The three flags matter only when parentHasStick is true: without a stick the expected
// value is nullptr whatever they say.
struct BodyPartCase
{
    const char* name;
    const char* parentName; // nullptr: the touched object has no parent
    const char* parentTag;
    bool parentHasStick;
    const char* ownTag;
    bool touched; // whether each variant finds the figure
    // An expected result, unlike parentTag above, which is the tag given to the parent.
    bool parentTag_;
    bool spawnedParent;
};

class BodyPartTest : public ::testing::TestWithParam<BodyPartCase>
{
};

stick* find(Variant v, const engine::Object& o)
{
    switch (v)
    {
    case Variant::Touched:
        return figureOfTouched(o);
    case Variant::ParentTag:
        return figureByParentTag(o);
    case Variant::SpawnedParent:
        return spawnedFigureByParentName(o);
    }
    // Reached only by a value outside the enumerators, since each case returns.
    return nullptr;
}

} // namespace

TEST_P(BodyPartTest, FindsTheFigureOnlyWhereItsVariantSays)
{
    const BodyPartCase& c = GetParam();
    TestWorld world = figureWorld();
    engine::Scene& scene = world.engine().scene();
    engine::Object* parent = nullptr;
    stick* figure = nullptr;
    // With no parent name, both parent and figure stay null, and the touched object is created at
    // the root of the scene.
    if (c.parentName)
    {
        parent = &scene.createObject(c.parentName);
        parent->tag = c.parentTag;
        if (c.parentHasStick)
        {
            figure = &scene.addComponent<stick>(*parent);
        }
    }
    engine::Object& touched = scene.createObject("part", parent);
    touched.tag = c.ownTag;

    EXPECT_EQ(find(Variant::Touched, touched), c.touched ? figure : nullptr);
    EXPECT_EQ(find(Variant::ParentTag, touched), c.parentTag_ ? figure : nullptr);
    EXPECT_EQ(find(Variant::SpawnedParent, touched), c.spawnedParent ? figure : nullptr);
    // figureOf goes by neither tag nor name here: in the UntaggedPart row the Touched lookup finds
    // nothing, yet figureOf must still return the stick on the parent.
    EXPECT_EQ(figureOf(touched), figure);
}

// Rows mostly differ from the first in one respect, which shows what each lookup depends on.
// SceneFigure drops "(Clone)" from the parent's name and loses only the spawned lookup;
// UntaggedParent clears the parent's tag and loses only the tag lookup.
INSTANTIATE_TEST_SUITE_P(
    Variants, BodyPartTest,
    ::testing::Values(
        // name                parent           tag      stick  own tag   touched ptag  spawned
        BodyPartCase{"Part", "Stick(Clone)", "stick", true, "telo1", true, true, true},
        BodyPartCase{"Head", "Stick2(Clone)", "stick", true, "glava", true, true, true},
        BodyPartCase{"RootTagged", "Stick3(Clone)", "stick", true, "stick", true, true, true},
        BodyPartCase{"UntaggedPart", "Stick(Clone)", "stick", true, "", false, true, true},
        BodyPartCase{"SceneFigure", "Stick", "stick", true, "telo1", true, true, false},
        BodyPartCase{"ZombieTemplateCopy", "zombie1(Clone)", "stick", true, "telo1", true, true, false},
        BodyPartCase{"UntaggedParent", "Stick(Clone)", "", true, "telo1", true, false, true},
        BodyPartCase{"NoStickOnParent", "Stick(Clone)", "stick", false, "telo1", false, false, false},
        BodyPartCase{"NoParent", nullptr, "", false, "telo1", false, false, false},
        BodyPartCase{"OtherTag", "crate(Clone)", "", false, "Untagged", false, false, false},
        BodyPartCase{"NameIsCaseSensitive", "stick(Clone)", "stick", true, "telo1", true, true, false}),
    [](const ::testing::TestParamInfo<BodyPartCase>& info) { return std::string(info.param.name); });

TEST(DeathCry, PlaysOneOfTheFirstTwoCriesOnTheFigureAndReplacesThePlayingClip)
{
    TestWorld world = figureWorld();
    controllerOf(world).stickDead.push_back(
        &world.fixtureAssets().addClip({"cry2", "", 0.5f})); // never chosen
    stick& figure = spawnFigure(world);
    bool heard[2] = {false, false};
    // If both cries are equally likely, 40 rounds miss one of them with a chance of about 2 in
    // 2^40, so the final check does not fail by bad luck.
    for (int i = 0; i < 40; ++i)
    {
        deathCry(figure);
        const std::vector<std::string> cries = world.soundsOn(figure.object());
        // No frame runs between the calls, so the previous cry cannot have ended by itself. A
        // single sound means that the new cry took its place.
        ASSERT_EQ(cries.size(), 1u);
        ASSERT_TRUE(cries[0] == "cry0" || cries[0] == "cry1") << cries[0];
        // Whatever is not "cry1" counts as slot 0, which holds only because the assertion above
        // has ruled out other clips.
        heard[cries[0] == "cry1" ? 1 : 0] = true;
    }
    EXPECT_TRUE(heard[0] && heard[1]);
}

TEST(DeathCry, FigureWithoutASoundSourceStaysSilent)
{
    TestWorld world = figureWorld();
    engine::Object& root = world.engine().scene().createObject("mute");
    // Adding the component by hand instead of spawning the template leaves the root without the
    // sound source that the template would give it.
    stick& figure = world.engine().scene().addComponent<stick>(root);
    deathCry(figure);
    EXPECT_TRUE(world.soundsOn(root).empty());
}
