// Syringes: each number's injection and the figure states that refuse it, the injection sound, loose
// syringes and things that are not figures, and aiming while held.
#include "engine/platform/audio.h"
#include "figures/spric.h"
#include "tests/figures/figure_world.h"
#include "world/stick_press.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace ragbox;
using ragbox::figtest::figureWorld;
using ragbox::figtest::frames;
using ragbox::figtest::spawnFigure;
using ragbox::testing::TestWorld;

namespace
{

// The syringes' numbers as their templates carry them: 1 kills, 5 takes the figure apart, 6 poisons.
constexpr int kKillingSyringe = 1;
constexpr int kDismemberingSyringe = 5;
constexpr int kPoisoningSyringe = 6;

// The condition a figure is put in before the needle touches it. Each value corresponds to one
// case of bringInto, and the table pairs it with a syringe number.
enum class State
{
    Standing,
    Dead,
    InPieces,
    Poisoned,
    Skin1,
    Skin2,
    Skin3
};

// Uses the figure's own methods where it can, so that its flags change together as they do in
// play. It expects a freshly spawned figure, since nothing here undoes an earlier state.
void bringInto(stick& s, State state)
{
    switch (state)
    {
    case State::Standing:
        break;
    case State::Dead:
        // Clears stay but leaves the joints whole, which is why the table's rows for the dead
        // expect joint to stay true unless number 5 is injected.
        s.stayOff();
        break;
    case State::InPieces:
        // Ends both stay and joint: the row Zombie1OnPieces expects both to be false although its
        // injection changes nothing but the skin.
        s.deleteJoints();
        break;
    case State::Poisoned:
        // The flag alone is enough, because the table test runs no frames after this and so no
        // poison tick can happen.
        s.deathing = true;
        break;
    case State::Skin1:
        s.changeZombie1();
        break;
    case State::Skin2:
        s.changeZombie2();
        break;
    case State::Skin3:
        s.changeZombie3();
        break;
    }
}

// A syringe object in the test world: `spric`, a grab and a sound source.
struct Syringe
{
    // These point at things that live in the world's scene, so a Syringe must not be used after
    // its TestWorld is gone.
    engine::Object* object;
    spric* behaviour;
    stickPress* grab;
};

// The default place, x = 5, lies well clear of the figure's parts, which end at x = 1.5. Contacts
// therefore come from the tests' own calls to onCollisionEnter.
Syringe makeSyringe(TestWorld& world, int number, engine::Vec2 at = {5.0f, 0.0f})
{
    engine::Scene& scene = world.engine().scene();
    engine::Object& o = scene.createObject("spric(Clone)");
    o.tag = "spric";
    o.setPosition(at);
    scene.addComponent<engine::SoundSource>(o);
    auto& grab = scene.addComponent<stickPress>(o);
    auto& s = scene.addComponent<spric>(o);
    s.spricNumber = number;
    // The clip name carries the number, for example "inject3", so a test can tell this syringe's
    // sound from any other.
    s.spricSound = &world.fixtureAssets().addClip({"inject" + std::to_string(number), "", 0.3f});
    return {&o, &s, &grab};
}

// A contact that began between the syringe and an object, at a point.
engine::Collision touching(engine::Object& other, engine::Vec2 at)
{
    engine::Collision c;
    c.otherObject = &other;
    c.contactPoints = {at};
    return c;
}

struct InjectionCase
{
    const char* name;
    int number;
    State before;
    // What the figure shows afterwards.
    bool stay;
    bool joint;
    int skin;
    bool deathing;
    // Counted as a difference, so blood spilled while setting up the state is left out.
    int blood; // blood effects spawned
    // Counts any sound played on the figure's own object, whatever its clip.
    int cries; // death cries on the figure
};

class SyringeInjection : public ::testing::TestWithParam<InjectionCase>
{
};

} // namespace

TEST_P(SyringeInjection, RunsItsBranchWhenTheFigureAllowsAndAlwaysSoundsWhenHeld)
{
    const InjectionCase& c = GetParam();
    TestWorld world = figureWorld();
    stick& figure = spawnFigure(world);
    bringInto(figure, c.before);
    // Empties the list of played sounds, so that a cry made while spawning the figure or bringing
    // it into its state isn't counted as the injection's.
    world.engine().audio().takePlayed();
    const int bloodBefore = world.countNamed("krv(Clone)");
    Syringe syringe = makeSyringe(world, c.number);
    // Stands for a hand holding the syringe. Without it the contact would be ignored and even the
    // sound would be missing.
    syringe.grab->press = true;

    // The contact is with a body part, not with the figure's own object, so the syringe has to
    // find its way from the part to the stick.
    engine::Object& torso = figure.childrens[1]->object();
    syringe.behaviour->onCollisionEnter(touching(torso, {0.1f, 0.4f}));

    EXPECT_EQ(figure.stay, c.stay);
    EXPECT_EQ(figure.joint, c.joint);
    EXPECT_EQ(figure.stickSkin, c.skin);
    EXPECT_EQ(figure.deathing, c.deathing);
    EXPECT_EQ(world.countNamed("krv(Clone)") - bloodBefore, c.blood);
    int cries = 0;
    int injections = 0;
    for (const engine::PlayedSound& p : world.engine().audio().takePlayed())
    {
        cries += p.objectId == figure.object().id() ? 1 : 0;
        injections +=
            (p.objectId == syringe.object->id() && p.clip == "inject" + std::to_string(c.number)) ? 1 : 0;
    }
    EXPECT_EQ(cries, c.cries);
    // Holds for refused injections too: number 7 on a standing figure changes nothing, yet is
    // still heard exactly once.
    EXPECT_EQ(injections, 1);
    if (c.blood > 0)
    {
        // Blood comes out where the needle went in.
        engine::Object* krv = nullptr;
        for (const auto& o : world.engine().scene().objects())
        {
            // There is no early exit, so the last krv in the list is the one checked, not one from
            // the set-up that stands earlier in it.
            krv = o->name == "krv(Clone)" ? o.get() : krv;
        }
        ASSERT_NE(krv, nullptr);
        EXPECT_NEAR(krv->position().x, 0.1f, 1e-4f);
        EXPECT_NEAR(krv->position().y, 0.4f, 1e-4f);
    }
}

// The rows pin down when each number is refused. Killing needs stay; a skin is refused just when
// that same skin is already worn, so it works on the dead and on pieces without reviving them;
// dismembering needs whole joints, so it works on the dead; poisoning needs stay and no poison
// already running. Numbers 0 and 7 lie outside the range and have no effect but the sound.
INSTANTIATE_TEST_SUITE_P(
    Table, SyringeInjection,
    ::testing::Values(
        // name                     no  before            stay   joint  skin deathing blood cries
        InjectionCase{"KillStanding", 1, State::Standing, false, true, 0, false, 1, 1},
        InjectionCase{"KillDead", 1, State::Dead, false, true, 0, false, 0, 0},
        InjectionCase{"KillPoisoned", 1, State::Poisoned, false, true, 0, true, 1, 1},
        InjectionCase{"Zombie1Standing", 2, State::Standing, true, true, 1, false, 1, 0},
        InjectionCase{"Zombie1AlreadyWorn", 2, State::Skin1, true, true, 1, false, 0, 0},
        InjectionCase{"Zombie1OnTheDead", 2, State::Dead, false, true, 1, false, 1, 0},
        InjectionCase{"Zombie1OnPieces", 2, State::InPieces, false, false, 1, false, 1, 0},
        InjectionCase{"Zombie2OverZombie1", 3, State::Skin1, true, true, 2, false, 1, 0},
        InjectionCase{"Zombie2AlreadyWorn", 3, State::Skin2, true, true, 2, false, 0, 0},
        InjectionCase{"Zombie3Standing", 4, State::Standing, true, true, 3, false, 1, 0},
        InjectionCase{"Zombie3AlreadyWorn", 4, State::Skin3, true, true, 3, false, 0, 0},
        InjectionCase{"DismemberStanding", 5, State::Standing, false, false, 0, false, 1, 1},
        InjectionCase{"DismemberTheDead", 5, State::Dead, false, false, 0, false, 1, 1},
        InjectionCase{"DismemberPieces", 5, State::InPieces, false, false, 0, false, 0, 0},
        InjectionCase{"PoisonStanding", 6, State::Standing, true, true, 0, true, 1, 0},
        InjectionCase{"PoisonPoisoned", 6, State::Poisoned, true, true, 0, true, 0, 0},
        InjectionCase{"PoisonTheDead", 6, State::Dead, false, true, 0, false, 0, 0},
        InjectionCase{"NumberZero", 0, State::Standing, true, true, 0, false, 0, 0},
        InjectionCase{"NumberSeven", 7, State::Standing, true, true, 0, false, 0, 0}),
    [](const ::testing::TestParamInfo<InjectionCase>& info) { return std::string(info.param.name); });

TEST(Syringe, DismemberingStartsTheFiguresRemoval)
{
    TestWorld world = figureWorld();
    stick& figure = spawnFigure(world);
    Syringe syringe = makeSyringe(world, kDismemberingSyringe);
    syringe.grab->press = true;
    syringe.behaviour->onCollisionEnter(touching(figure.childrens[3]->object(), {0.0f, 0.0f}));
    EXPECT_TRUE(figure.timer);
    // The hinge is gone at once, before any frame has run.
    EXPECT_EQ(figure.childrens[3]->object().getComponent<engine::HingeJoint>(), nullptr);
    // Longer than the 2 s a figure in pieces is left lying, so the whole object must have been
    // removed.
    frames(world, 9); // 2.25 s
    EXPECT_EQ(world.countNamed("stick(Clone)"), 0);
}

TEST(Syringe, LooseOrTouchingSomethingElseItDoesNothingAndStaysSilent)
{
    TestWorld world = figureWorld();
    stick& figure = spawnFigure(world);
    Syringe syringe = makeSyringe(world, kKillingSyringe);
    engine::Object& crate = world.engine().scene().createObject("crate(Clone)");
    world.engine().audio().takePlayed();

    // Lying loose against a figure.
    syringe.behaviour->onCollisionEnter(touching(figure.childrens[1]->object(), {0.0f, 0.0f}));
    // Held against a crate.
    syringe.grab->press = true;
    // Both contacts share one world and are checked together below, so either of them acting would
    // fail the test.
    syringe.behaviour->onCollisionEnter(touching(crate, {0.0f, 0.0f}));

    EXPECT_TRUE(figure.stay);
    EXPECT_EQ(world.countNamed("krv(Clone)"), 0);
    EXPECT_TRUE(world.engine().audio().takePlayed().empty());
}

TEST(Syringe, ABodyPartTagWithoutAFigureOnlySounds)
{
    TestWorld world = figureWorld();
    Syringe syringe = makeSyringe(world, kKillingSyringe);
    engine::Object& stray = world.engine().scene().createObject("stray");
    // The tag makes the object look like a body part, but no stick stands behind it. The syringe
    // has to cope with finding no figure.
    stray.tag = "telo1";
    syringe.grab->press = true;
    world.engine().audio().takePlayed();
    syringe.behaviour->onCollisionEnter(touching(stray, {0.0f, 0.0f}));
    const auto played = world.engine().audio().takePlayed();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].objectId, syringe.object->id());
    EXPECT_EQ(world.countNamed("krv(Clone)"), 0);
}

TEST(Syringe, APoisoningThatRanOutCanBeGivenAgain)
{
    TestWorld world = figureWorld();
    stick& figure = spawnFigure(world);
    Syringe syringe = makeSyringe(world, kPoisoningSyringe);
    syringe.grab->press = true;
    syringe.behaviour->onCollisionEnter(touching(figure.childrens[1]->object(), {0.0f, 0.0f}));
    ASSERT_TRUE(figure.deathing);
    frames(world, 22); // four ticks, one every five frames of 0.25 s
    ASSERT_FALSE(figure.deathing);
    ASSERT_EQ(figure.health, 2);
    // Poison is refused on the dead, so the second dose proves something only if the figure
    // survived the first.
    ASSERT_TRUE(figure.stay);
    syringe.behaviour->onCollisionEnter(touching(figure.childrens[1]->object(), {0.0f, 0.0f}));
    EXPECT_TRUE(figure.deathing);
}

TEST(Syringe, TurnsItsNeedleToTheNearestBodyPartOnlyWhileHeld)
{
    TestWorld world = figureWorld();
    spawnFigure(world); // parts on y = 0 from x -1.5 to 1.5; the nearest from the right is at (1.5, 0)
    Syringe syringe = makeSyringe(world, kKillingSyringe, {5.0f, 0.0f});
    frames(world, 1);
    // Checked before the grab, so the turn below can come only from being held.
    EXPECT_FLOAT_EQ(syringe.object->rotation(), 0.0f); // loose: left alone

    syringe.grab->press = true;
    frames(world, 1);
    // The needle (local -y) points left, at the figure: rotation 180 + 90.
    const float r = std::fmod(syringe.object->rotation() + 360.0f, 360.0f);
    // Adding 360 before the remainder makes equal angles compare equal: a rotation of -90 and one
    // of 270 both give 270.
    EXPECT_NEAR(r, 270.0f, 0.01f);
}
