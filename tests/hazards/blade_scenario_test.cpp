// The blades and contact hazards in the real game: a figure dragged into a saw, dropped into the mower, onto
// the lava or the cactus; a disc dropped on a standing figure, the bulldozer driven into one, the keyboard
// flung at one; and the page-3 cells that spawn them, each a grabbable item.
#include "engine/physics/physics.h"
#include "engine/platform/audio.h"
#include "engine/render/render.h"
#include "engine/scene/scene.h"
#include "hazards/nuncake.h"
#include "tests/support/figure_play.h"
#include "tests/support/floor_world.h"
#include "world/stick_press.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

using namespace ragbox;
using ragbox::testing::WeaponWorld;

namespace
{

// Queries skip the objects on layer 2.
constexpr int kLayerQueriesSkip = 2;

// Keeps the object that played the clip as well as its name, so that a test can tell a cry of the
// figure from a cry of the hazard.
struct Played
{
    long long object;
    std::string clip;
};

// Sounds played since the last look (each dump starts the sound log afresh).
std::vector<Played> played(WeaponWorld& world)
{
    std::vector<Played> sounds;
    const nlohmann::json dump = world.game.dump();
    for (const auto& s : dump["sounds"])
    {
        sounds.push_back({s["object"].get<long long>(), s["clip"].get<std::string>()});
    }
    return sounds;
}

// A negative object means any source; otherwise only the clips played by the object with that id
// are counted.
int count(const std::vector<Played>& sounds, const std::string& clip, long long object = -1)
{
    int n = 0;
    for (const Played& s : sounds)
    {
        n += (s.clip == clip && (object < 0 || s.object == object)) ? 1 : 0;
    }
    return n;
}

int cries(const std::vector<Played>& sounds, long long object = -1)
{
    int n = 0;
    for (const Played& s : sounds)
    {
        n += (ragbox::testing::isDeathCry(s.clip) && (object < 0 || s.object == object)) ? 1 : 0;
    }
    return n;
}

// Runs frames one by one, gathering the sounds and the most blood seen at once, until `done` or `frames`.
template <class Done>
void runUntil(WeaponWorld& world, int frames, std::vector<Played>& sounds, int& blood, const Done& done)
{
    // The condition is asked before each frame, so if it already holds nothing runs. Sounds and
    // blood are added to what the caller passes in and not reset, which lets a test gather over
    // several calls.
    for (int i = 0; i < frames && !done(); ++i)
    {
        world.game.run("frames 1");
        for (Played& p : played(world))
        {
            sounds.push_back(std::move(p));
        }
        // A blood effect may be gone again by the end of the run, so the highest count is kept and
        // not the last.
        blood = std::max(blood, world.count("blood(Clone)"));
    }
}

// A figure spawned at a point; it falls from there.
stick& figureAt(WeaponWorld& world, float x, float y)
{
    // The frame in the script lets the figure appear before it is looked up. The reference
    // returned is good only while that figure is in the scene.
    std::ostringstream s;
    s << "spawn Stick " << x << " " << y << "\nframes 1";
    world.game.run(s.str());
    return *world.game.get<stick>("Stick(Clone)");
}

float farthestPartFrom(const stick& figure, engine::Vec2 point)
{
    // Measures to the centre of each part and gives 0 for a figure without parts.
    float farthest = 0.0f;
    for (const engine::Object* part : figure.object().children())
    {
        farthest = std::max(farthest, (part->position() - point).length());
    }
    return farthest;
}

} // namespace

TEST(BladeScenario, FigureDraggedIntoASawFallsApartBleedsAndGoes)
{
    WeaponWorld world;
    engine::Object& saw = world.spawn("cirkular1", 3.0f, -5.1f);
    stick& figure = world.standingFigure(0.0f);
    world.game.run("seconds 0.5");
    played(world);

    // The player takes the figure by the chest and walks it into the blade.
    const engine::Vec2 chest = figure.object().child(1)->position();
    std::ostringstream grab;
    grab << "pointer down " << chest.x << " " << chest.y << "\nframes 1";
    world.game.run(grab.str());
    ASSERT_EQ(world.controller().pressedInst.get(), figure.object().child(1));
    std::vector<Played> sounds;
    int blood = 0;
    engine::Vec2 at = chest;
    // Ninety moves of 0.04 carry the chest up to 3.6 units to the right, more than the 3 between
    // the figure and the saw. The loop ends as soon as the figure comes apart.
    for (int i = 0; i < 90 && figure.joint; ++i)
    {
        at = at + engine::Vec2{0.04f, -0.005f};
        std::ostringstream move;
        move << "pointer move " << at.x << " " << at.y;
        world.game.run(move.str());
        // The condition is never true, so exactly one frame runs for each move of the pointer.
        runUntil(world, 1, sounds, blood, [] { return false; });
    }
    EXPECT_FALSE(figure.joint) << "the blade takes the figure apart";
    EXPECT_FALSE(figure.stay);
    runUntil(world, 10, sounds, blood, [] { return false; });
    // Filtered by the saw's id: one cut sound from the blade, whichever of the two, although many
    // parts may touch it. The splash is allowed more than once, since loose parts cause it too.
    EXPECT_EQ(count(sounds, "sawCut1", saw.id()) + count(sounds, "sawCut2", saw.id()), 1);
    EXPECT_GE(count(sounds, "bloodSplat"), 1);
    EXPECT_GE(blood, 1);
    // The pointer lets go first, then a little more than the 2 s passes after which a figure in
    // pieces is removed.
    world.game.run("pointer up 0 0\nseconds 2.2");
    EXPECT_EQ(world.game.find("Stick(Clone)"), nullptr) << "a figure in pieces removes itself";
}

TEST(BladeScenario, FigureDroppedIntoTheMowerFallsApartAtTheFirstPartAndIsFlungAbout)
{
    WeaponWorld world;
    engine::Object& mower = world.spawn("kosacica1", 2.0f, -5.2f);
    world.game.run("seconds 0.5");
    played(world);
    stick& figure = figureAt(world, 2.0f, -2.6f);
    std::vector<Played> sounds;
    int blood = 0;
    // The run has to end before the figure removes itself, 2 s after the cut, because its parts
    // are measured below.
    runUntil(world, 90, sounds, blood, [] { return false; });

    EXPECT_FALSE(figure.joint);
    // The cry is played by the mower's own object and the figure stays silent. In the lava it is
    // the other way round: the bucket sizzles and the figure cries.
    EXPECT_EQ(cries(sounds, mower.id()), 1) << "the mower screams once, at the first part";
    EXPECT_EQ(cries(sounds, figure.object().id()), 0);
    EXPECT_GE(count(sounds, "bloodSplat"), 1);
    EXPECT_GE(blood, 1);
    // Each entering part is shoved with 1000 N for a step: parts of 8 to 24 kg go about a unit and more.
    EXPECT_GT(farthestPartFrom(figure, mower.position()), 1.0f) << "the parts are shoved out of the mower";
}

TEST(BladeScenario, FigureFallingIntoTheLavaComesApartOnceWithASizzle)
{
    WeaponWorld world;
    engine::Object& bucket = world.spawn("lava1", 2.0f, -5.0f);
    world.game.run("seconds 0.5");
    played(world);
    stick& figure = figureAt(world, 2.0f, -2.4f);
    std::vector<Played> sounds;
    int blood = 0;
    runUntil(world, 90, sounds, blood, [] { return false; });

    EXPECT_FALSE(figure.joint);
    EXPECT_EQ(count(sounds, "lavaSizzle", bucket.id()), 1);
    EXPECT_EQ(cries(sounds, figure.object().id()), 1) << "one cry, however many parts sink in";
    EXPECT_EQ(blood, 0) << "lava spills no blood";
    // The lava gives no shove, so the parts stay near the bucket's centre, whereas the mower must
    // throw at least one farther than 1 unit.
    EXPECT_LT(farthestPartFrom(figure, bucket.position()), 1.5f) << "the parts stay in the bucket";
}

TEST(BladeScenario, FigureDroppedOntoTheCactusIsPrickedAndThrownOff)
{
    WeaponWorld world;
    engine::Object& plant = world.spawn("kaktus1", 2.0f, -4.9f);
    world.game.run("seconds 0.5");
    played(world);
    stick& figure = figureAt(world, 2.0f, -2.2f);
    std::vector<Played> sounds;
    int blood = 0;
    float farthest = 0.0f;
    // The distance is taken after each frame, because a part may fly out and come back or stop
    // before the run ends. It is measured only while the figure is still in the scene.
    for (int i = 0; i < 60; ++i)
    {
        runUntil(world, 1, sounds, blood, [] { return false; });
        if (world.game.find("Stick(Clone)"))
        {
            farthest = std::max(farthest, farthestPartFrom(figure, plant.position()));
        }
    }
    EXPECT_LT(figure.health, 10);
    EXPECT_GE(cries(sounds), 1);
    EXPECT_GT(farthest, 3.0f) << "the spines throw the parts far away";
}

TEST(BladeScenario, DiscDroppedOnAStandingFigureKnocksItDown)
{
    WeaponWorld world;
    stick& figure = world.standingFigure(0.0f);
    played(world);
    // Starts well above the figure, so that the fall alone takes the disc past the 4 units a
    // second that do no harm.
    world.spawn("disk1", 0.0f, 0.5f);
    std::vector<Played> sounds;
    int blood = 0;
    runUntil(world, 90, sounds, blood, [&] { return !figure.stay; });
    EXPECT_FALSE(figure.stay);
    EXPECT_EQ(figure.health, 0);
    EXPECT_GE(cries(sounds, figure.object().id()), 1);
    EXPECT_GE(blood, 1);
}

TEST(BladeScenario, BulldozerDrivenFastIntoAFigureKnocksItDown)
{
    WeaponWorld world;
    stick& figure = world.standingFigure(0.0f);
    engine::Object& dozer = world.spawn("buldozer1", -4.5f, -4.8f);
    world.game.run("seconds 0.5");
    // Set after the bulldozer has settled, so that landing does not use it up. The 11 leaves room
    // for what is lost on the way, as the blow must still be faster than 6.
    dozer.getComponent<engine::RigidBody>()->setVelocity({11.0f, 0.0f});
    std::vector<Played> sounds;
    int blood = 0;
    runUntil(world, 60, sounds, blood, [&] { return !figure.stay; });
    EXPECT_FALSE(figure.stay);
    EXPECT_GE(cries(sounds, figure.object().id()), 1);
    EXPECT_GE(blood, 1);
}

TEST(BladeScenario, KeyboardFlungAtAFigureHurtsItAndShedsKeysThatDeleteAllRemoves)
{
    WeaponWorld world;
    stick& figure = world.standingFigure(0.0f);
    world.spawn("tastatura1", 1.6f, -3.4f);
    // Both bodies get the same speed, so that neither holds the other back on the way to the
    // figure.
    for (const char* part : {"tastatura1(Clone)", "Tastatura"})
    {
        world.game.find(part)->getComponent<engine::RigidBody>()->setVelocity({-16.0f, 0.0f});
    }
    std::vector<Played> sounds;
    int blood = 0;
    runUntil(world, 40, sounds, blood, [] { return false; });

    // Works back from the health: 6 left means (10 - 6) / 4 = 1 blow. The division drops a
    // remainder, so the equality below checks that the loss is a whole number of fours. That holds
    // for one or two blows, since a third kills and sets the health to 0.
    const int blows = (10 - figure.health) / 4;
    EXPECT_GE(blows, 1);
    EXPECT_EQ(10 - figure.health, 4 * blows);
    const int keys = world.count("tastaturaDugme(Clone)");
    // Four or five keys for each blow, so two blows must leave between 8 and 10.
    EXPECT_GE(keys, 4 * blows);
    EXPECT_LE(keys, 5 * blows);
    EXPECT_GE(blood, 1);

    world.game.run("press deleteAllButton\nframes 1");
    EXPECT_EQ(world.count("tastaturaDugme(Clone)"), 0);
    EXPECT_EQ(world.count("tastatura1(Clone)"), 0);
}

TEST(BladeScenario, NunchakuWhirledByItsHandleStrikesAFigure)
{
    WeaponWorld world;
    stick& figure = world.standingFigure(0.0f);
    engine::Object& handle = world.spawn("nuncake1", 1.2f, -3.0f);
    world.game.run("seconds 0.5");
    // The player grabs the handle and whirls it in tight, fast circles beside the figure's chest.
    const engine::Vec2 grip = handle.position();
    std::ostringstream s;
    s << "pointer down " << grip.x << " " << grip.y << "\nframes 1\n";
    const engine::Vec2 centre{0.9f, -3.6f};
    for (int i = 0; i < 120; ++i)
    {
        // A step of 0.45 radians a frame makes a full circle in about 14 frames, so the 120 frames
        // give between eight and nine turns.
        const float a = 0.45f * static_cast<float>(i);
        s << "pointer move " << centre.x + 0.5f * std::cos(a) << " " << centre.y + 0.5f * std::sin(a)
          << "\nframes 1\n";
    }
    world.game.run(s.str());
    EXPECT_LT(figure.health, 10) << "a whirled nunchaku lands at least one fast blow";
    // Each blow takes 4; the third kills, and death sets the health to 0.
    EXPECT_TRUE(figure.health == 6 || figure.health == 2 || (figure.health == 0 && !figure.stay))
        << figure.health;
    EXPECT_EQ(world.count("tastaturaDugme(Clone)"), 0);
    world.game.run("pointer up 0 0\nframes 1");
}

TEST(BladeScenario, ThePointerPassesThroughTheLavaToWhatLiesInIt)
{
    WeaponWorld world;
    engine::Object& bucket = world.spawn("lava1", 2.0f, -5.0f);
    world.game.run("seconds 0.5");
    // Inside the bucket, clear of its walls and bottom: only the lava's area is there.
    const engine::Vec2 lava = bucket.position() + engine::Vec2{0.0f, 0.1f};
    std::ostringstream s;
    s << "pointer down " << lava.x << " " << lava.y << "\nframes 1";
    world.game.run(s.str());
    // The lava's area is a trigger on the layer that queries skip, so a press there finds nothing
    // to take hold of.
    EXPECT_EQ(world.controller().pressedInst.get(), nullptr);
    world.game.run("pointer up 0 0\nframes 1");
    // The bucket itself is taken by its bottom.
    const engine::Vec2 rim = bucket.position() + engine::Vec2{0.0f, -0.36f};
    std::ostringstream t;
    t << "pointer down " << rim.x << " " << rim.y << "\nframes 1";
    world.game.run(t.str());
    EXPECT_EQ(world.controller().pressedInst.get(), &bucket);
}

// ---------------------------------------------------------------------------------------------------------
// The page-3 cells.

struct CellCase
{
    // The name is used twice: with Cell added it is the button to press, with (Clone) added it is
    // the object that appears.
    const char* item;
    const char* sound;
};

class Page3Cell : public ::testing::TestWithParam<CellCase>
{
};

TEST_P(Page3Cell, SpawnsAGrabbableItemWithItsSound)
{
    const CellCase& row = GetParam();
    WeaponWorld world;
    world.game.run("press page3Button\nframes 1");
    // Drops whatever opening the page played, so that the count below covers the press on the cell
    // alone.
    played(world);
    world.game.run(std::string("press ") + row.item + "Cell\nframes 1");
    engine::Object* item = world.game.find(std::string(row.item) + "(Clone)");
    ASSERT_NE(item, nullptr);
    // The new item must be the latest entry in the controller's list.
    EXPECT_EQ(world.controller().globalList.back().get(), item);
    EXPECT_EQ(count(played(world), row.sound), 1);

    // Every part with a picture can be taken by the pointer, and deleting it deletes the whole item.
    int parts = 0;
    std::vector<engine::Object*> tree{item};
    // The list grows while it is walked, which gathers children of children too. It goes by index
    // because push_back may move the storage and leave iterators dangling.
    for (std::size_t i = 0; i < tree.size(); ++i)
    {
        for (engine::Object* child : tree[i]->children())
        {
            tree.push_back(child);
        }
    }
    for (engine::Object* o : tree)
    {
        if (const auto* area = o->getComponent<engine::Collider>(); area && area->isTrigger)
        {
            EXPECT_EQ(o->layer, kLayerQueriesSkip) << o->name << ": the pointer passes";
        }
        if (!o->getComponent<engine::SpriteRenderer>())
        {
            continue;
        }
        ++parts;
        SCOPED_TRACE(o->name);
        EXPECT_NE(o->getComponent<engine::RigidBody>(), nullptr);
        EXPECT_NE(o->getComponent<engine::Collider>(), nullptr);
        const auto* grip = o->getComponent<stickPress>();
        ASSERT_NE(grip, nullptr);
        // A part other than the root must name the root as its father, which ties the part to the
        // whole item.
        EXPECT_TRUE(o == item || grip->father.get() == item);
    }
    // Without this an item that has no pictures would pass, because the loop would have checked
    // nothing.
    EXPECT_GE(parts, 1);
}

INSTANTIATE_TEST_SUITE_P(
    BladesAndContactHazards, Page3Cell,
    ::testing::Values(CellCase{"cirkular1", "sawSpin"}, CellCase{"drobilica", "crusherRumble"},
                      CellCase{"kosacica1", "mowerEngine"}, CellCase{"disk1", "diskClang"},
                      CellCase{"nuncake1", "nunchakuWhirl"}, CellCase{"tastatura1", "keyboardClatter"},
                      CellCase{"kaktus1", "cactusDrop"}, CellCase{"lava1", "lavaBubble"},
                      CellCase{"buldozer1", "bulldozerEngine"}),
    [](const ::testing::TestParamInfo<CellCase>& info) { return std::string(info.param.item); });
