// What the blades and contact hazards do when a body part touches them or comes into their area: who takes a
// figure apart and who only shoves, the speeds at which the disc, the bulldozer and the nunchaku hurt, the
// nunchaku's cooldown and the keyboard's keys, the cactus's pricks and the lava. Contacts and entries are
// delivered straight to the behaviour, with a figure standing in the real scene and the hazard far from it.
#include "engine/physics/physics.h"
#include "engine/platform/audio.h"
#include "engine/scene/scene.h"
#include "hazards/cactus.h"
#include "hazards/cirkular.h"
#include "hazards/disk.h"
#include "hazards/kosacica.h"
#include "hazards/lava_bucket.h"
#include "hazards/nuncake.h"
#include "hazards/tank.h"
#include "tests/support/case_names.h"
#include "tests/support/figure_play.h"
#include "tests/support/floor_world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace ragbox;
using ragbox::testing::isDeathCry;
using ragbox::testing::torsoOf;
using ragbox::testing::touching;
using ragbox::testing::WeaponWorld;

namespace
{

// Clips played since the last look, by name (each dump starts the sound log afresh).
std::map<std::string, int> heard(WeaponWorld& world)
{
    // A clip that did not play has no key here, so callers holding a const map ask count() before
    // at(). A call whose result is dropped serves to empty the log before the event under test.
    std::map<std::string, int> clips;
    const nlohmann::json dump = world.game.dump();
    for (const auto& s : dump["sounds"])
    {
        ++clips[s["clip"].get<std::string>()];
    }
    return clips;
}

// Adds up whatever names isDeathCry accepts, so a test need not know which of the cries was
// picked. The same cry played twice counts as 2.
int cries(const std::map<std::string, int>& clips)
{
    int n = 0;
    for (const auto& [clip, times] : clips)
    {
        n += isDeathCry(clip) ? times : 0;
    }
    return n;
}

// The figure falls apart and its joints are gone by the next frame.
void inPieces(WeaponWorld& world, stick& figure)
{
    figure.deleteJoints();
    world.game.run("frames 1");
}

// Runs frames until at least one physics step has run.
void oneStep(WeaponWorld& world)
{
    // A single frame can pass without a physics step when it is shorter than the 0.02 s step. A
    // force given by hand shows in a body's velocity only after a step, so tests that read a shove
    // call this first.
    world.game.run("frames 2");
}

// How a hazard meets a body part.
enum class Meets
{
    Contact,      // a contact begins with the hazard's collider
    TriggerEntry, // the part enters the hazard's trigger area
};

// Delivers the meeting to the hazard behaviour on `hazard`.
template <class Hazard> void meet(engine::Object& hazard, engine::Object& part, Meets how)
{
    auto* behaviour = hazard.getComponent<Hazard>();
    // A failed ASSERT leaves this function but not the test that called it, so the test runs on
    // and its later checks fail too.
    ASSERT_NE(behaviour, nullptr) << hazard.name;
    if (how == Meets::Contact)
    {
        // The hazard stands far off, so there is no real point of touching; the part's own centre
        // stands in for it. Tests that care about the point build the contact themselves.
        behaviour->onCollisionEnter(touching(hazard, part, part.position()));
    }
    else
    {
        // The behaviour is handed the collider of the part that enters, not its own. The part must
        // have one, since the pointer is used unchecked.
        behaviour->onTriggerEnter(*part.getComponent<engine::Collider>());
    }
}

void meetAny(engine::Object& hazard, engine::Object& part, Meets how)
{
    // The first behaviour found decides the type, and nuncake is the fallback. A new hazard needs
    // a branch of its own, or it lands in the last one and fails on the null check in meet.
    if (hazard.getComponent<cirkular>())
    {
        meet<cirkular>(hazard, part, how);
    }
    else if (hazard.getComponent<kosacica>())
    {
        meet<kosacica>(hazard, part, how);
    }
    else if (hazard.getComponent<lavaBucket>())
    {
        meet<lavaBucket>(hazard, part, how);
    }
    else if (hazard.getComponent<cactus>())
    {
        meet<cactus>(hazard, part, how);
    }
    else if (hazard.getComponent<Disk>())
    {
        meet<Disk>(hazard, part, how);
    }
    else if (hazard.getComponent<tank>())
    {
        meet<tank>(hazard, part, how);
    }
    else
    {
        meet<nuncake>(hazard, part, how);
    }
}

} // namespace

// ---------------------------------------------------------------------------------------------------------
// The hazards that take a figure apart: the saw, the crusher's wheels, the mower and the lava.

struct CutCase
{
    // Two names are kept because the behaviour need not sit on the spawned root: drobilica is
    // spawned but drobilica1 or drobilica2 is met, while cirkular1 is met as cirkular1(Clone).
    const char* item;   // template
    const char* hazard; // object that carries the behaviour
    Meets meets;
    std::set<std::string> cutSounds; // one of these plays when the figure is taken apart
    bool screams;                    // the figure itself cries
    bool splashes;                   // the blood sound plays
    bool bleeds;                     // a blood effect appears at the part
    bool shoves;                     // the part is pushed sideways
};

// GoogleTest finds this by the argument's type and uses it to show the row in failure messages;
// without it the row would be printed as raw bytes.
void PrintTo(const CutCase& c, std::ostream* os)
{
    *os << c.hazard;
}

// Holds nothing of its own. Each row runs through both tests below, once with a whole figure and
// once with one already in pieces.
class TakesApart : public ::testing::TestWithParam<CutCase>
{
};

TEST_P(TakesApart, AWholeFigure)
{
    const CutCase& row = GetParam();
    WeaponWorld world;
    stick& figure = world.standingFigure(-2.0f);
    world.spawn(row.item, 8.0f, -4.0f);
    engine::Object& hazard = *world.game.find(row.hazard);
    // Drops the sounds of spawning and settling, so that the clips read below come from the
    // meeting alone.
    heard(world);

    meetAny(hazard, torsoOf(figure), row.meets);
    const auto clips = heard(world);

    // The flags are read before another frame runs, because they change within the call itself.
    // The joints are looked at only after the frame further down.
    EXPECT_FALSE(figure.joint);
    EXPECT_FALSE(figure.stay);
    EXPECT_TRUE(figure.timer) << "the figure removes itself 2 s later";
    int cut = 0;
    for (const std::string& name : row.cutSounds)
    {
        // at() throws for a missing name, hence the count() first. The sum must be 1: one of the
        // alternative sounds, once, and not both.
        cut += clips.count(name) ? clips.at(name) : 0;
    }
    EXPECT_EQ(cut, 1);
    // The || binds tighter than the ?:, so this reads (screams or stickDead1 is a cut sound) ? 1 :
    // 0. The saw gives 0 and the lava 1; the mower also gives 1, although its screams flag is
    // false, because its cut sounds are themselves death cries.
    EXPECT_EQ(cries(clips), row.screams || row.cutSounds.count("stickDead1") ? 1 : 0);
    EXPECT_EQ(clips.count("bloodSplat") ? clips.at("bloodSplat") : 0, row.splashes ? 1 : 0);
    EXPECT_EQ(world.count("blood(Clone)"), row.bleeds ? 1 : 0);
    world.game.run("frames 1");
    for (const auto& c : figure.childrens)
    {
        EXPECT_EQ(c->object().getComponent<engine::HingeJoint>(), nullptr) << c->object().name;
    }
    // A little over the 2 s of the figure's timer. The reference to the figure must not be used
    // after this, as its object is gone.
    world.game.run("seconds 2.1");
    EXPECT_EQ(world.game.find("Stick(Clone)"), nullptr);
}

TEST_P(TakesApart, NoFigureTwice)
{
    // Parts of a figure already in pieces: no cut, no blood; the saws and the mower still splash and shove.
    const CutCase& row = GetParam();
    WeaponWorld world;
    stick& figure = world.standingFigure(-2.0f);
    world.spawn(row.item, -10.0f, -4.0f);
    engine::Object& hazard = *world.game.find(row.hazard);
    inPieces(world, figure);
    // Losing the joints does not take the parts out of the figure's children, so child 0 is still
    // the head and can be met alone.
    engine::Object& head = *figure.object().child(0);
    heard(world);

    meetAny(hazard, head, row.meets);
    const auto clips = heard(world);
    // The clips were read before this, so they hold the meeting's sounds and nothing from the
    // step. The step is needed for the shove to become a velocity.
    oneStep(world);

    EXPECT_EQ(cries(clips), 0);
    for (const std::string& name : row.cutSounds)
    {
        EXPECT_EQ(clips.count(name), 0u) << name;
    }
    EXPECT_EQ(clips.count("bloodSplat") ? clips.at("bloodSplat") : 0, row.splashes ? 1 : 0);
    EXPECT_EQ(clips.count("lavaSizzle"), 0u);
    EXPECT_EQ(world.count("blood(Clone)"), 0);
    // 1000 N for one 0.02 s step on the 12 kg head: 1.7 units a second sideways, less what the floor takes.
    const engine::Vec2 v = head.getComponent<engine::RigidBody>()->velocity();
    // Sizes are compared without their sign, because the shove may go to either side. The bound of
    // 1.2 leaves nearly 0.5 of the expected 1.7 for friction.
    if (row.shoves)
    {
        EXPECT_GT(std::fabs(v.x), 1.2f);
        EXPECT_LT(std::fabs(v.y), std::fabs(v.x) / 2.0f) << "the shove is sideways";
    }
    else
    {
        EXPECT_LT(std::fabs(v.x), 0.5f);
    }
}

// After the cut sounds the flags run screams, splashes, bleeds, shoves. The mower has screams
// false because its cry comes from the mower and not from the figure. The crusher has two rows,
// since each wheel is met by itself.
INSTANTIATE_TEST_SUITE_P(
    BladesAndLava, TakesApart,
    ::testing::Values(
        CutCase{
            "cirkular1", "cirkular1(Clone)", Meets::Contact, {"sawCut1", "sawCut2"}, false, true, true, true},
        CutCase{"drobilica",
                "drobilica1",
                Meets::Contact,
                {"crushGrind1", "crushGrind2"},
                false,
                true,
                true,
                true},
        CutCase{"drobilica",
                "drobilica2",
                Meets::Contact,
                {"crushGrind1", "crushGrind2"},
                false,
                true,
                true,
                true},
        CutCase{"kosacica1",
                "kosacica1(Clone)",
                Meets::TriggerEntry,
                {"stickDead1", "stickDead2"},
                false,
                true,
                true,
                true},
        CutCase{"lava1", "lava1(Clone)", Meets::TriggerEntry, {"lavaSizzle"}, true, false, false, false}),
    [](const ::testing::TestParamInfo<CutCase>& info)
    {
        // Test names may hold only letters, digits and underscores, so the bracket is cut off:
        // cirkular1(Clone) becomes cirkular1. For drobilica1 find gives npos and substr keeps the
        // whole name. The item would not do as a name, since drobilica occurs twice and names must
        // differ.
        std::string name = info.param.hazard;
        return name.substr(0, name.find('('));
    });

TEST(Saw, CutsWithEitherOfItsTwoSoundsAndShovesEitherWay)
{
    std::set<std::string> sounds;
    std::set<int> sides;
    // Each seed gets a new world, because a figure already cut gives no second cut sound. The
    // seeds are fixed, so a run can be repeated; a change in the order of random draws can change
    // which seed gives which sound or side.
    for (std::uint32_t seed = 1; seed <= 12; ++seed)
    {
        WeaponWorld world;
        // The seed is set before anything is spawned, so the draws made while spawning are
        // repeatable as well.
        world.game.run("seed " + std::to_string(seed));
        stick& figure = world.standingFigure(-2.0f);
        engine::Object& saw = world.spawn("cirkular1", 8.0f, -4.0f);
        heard(world);
        engine::Object& torso = torsoOf(figure);
        meet<cirkular>(saw, torso, Meets::Contact);
        for (const auto& [clip, n] : heard(world))
        {
            // The blood sound lands in this set too, so the check at the end asks for the two cut
            // sounds by name and not for the size of the set.
            sounds.insert(clip);
        }
        oneStep(world);
        // Only the sign matters here: 1 for a shove to the right, -1 for anything else. Two
        // entries in the set mean both sides were seen.
        sides.insert(torso.getComponent<engine::RigidBody>()->velocity().x > 0.0f ? 1 : -1);
    }
    EXPECT_TRUE(sounds.count("sawCut1") && sounds.count("sawCut2"));
    EXPECT_EQ(sides.size(), 2u);
}

TEST(Saw, BloodSoundWaitsUntilItsSourceIsIdle)
{
    WeaponWorld world;
    stick& figure = world.standingFigure(-2.0f);
    engine::Object& saw = world.spawn("cirkular1", 8.0f, -4.0f);
    inPieces(world, figure);
    heard(world);
    auto* blade = saw.getComponent<cirkular>();
    // No frame runs between the three contacts, so the first splash is still playing when the
    // second and third arrive: three contacts, one sound.
    for (int i = 0; i < 3; ++i)
    {
        meet<cirkular>(saw, *figure.object().child(static_cast<std::size_t>(i)), Meets::Contact);
    }
    EXPECT_EQ(heard(world)["bloodSplat"], 1) << "the splash plays once while it lasts";
    ASSERT_TRUE(blade->aSource2->isPlaying());
    world.game.run("seconds 0.5"); // longer than the splash
    EXPECT_FALSE(blade->aSource2->isPlaying());
    // The same kind of contact is heard again once the source is idle, which shows that the splash
    // was held back by the playing source and not used up for good.
    meet<cirkular>(saw, *figure.object().child(3), Meets::Contact);
    EXPECT_EQ(heard(world)["bloodSplat"], 1);
}

TEST(CrusherWheels, TurnTowardsEachOtherAndTheSawDoesNotTurn)
{
    WeaponWorld world;
    world.spawn("drobilica", 0.0f, -4.0f);
    engine::Object& saw = world.spawn("cirkular1", 6.0f, -5.1f);
    // Lets both items drop and settle first, so that a tilt on landing does not enter the measured
    // turn.
    world.game.run("seconds 1");
    engine::Object& left = *world.game.find("drobilica1");
    engine::Object& right = *world.game.find("drobilica2");
    const float left0 = left.rotation();
    const float right0 = right.rotation();
    const float saw0 = saw.rotation();
    // The time must stay below 0.6 s. Half a second gives 150 degrees, but 0.7 s would give 210,
    // which the remainder folds to -150, and the wheel would seem to turn the other way.
    world.game.run("seconds 0.5");
    // Half a second at 300 degrees a second, measured on the way round (the frame's own tilt aside).
    const auto turned = [](float from, float to) { return std::remainder(to - from, 360.0f); };
    EXPECT_NEAR(turned(left0, left.rotation()), -150.0f, 10.0f) << "the left wheel turns clockwise";
    EXPECT_NEAR(turned(right0, right.rotation()), 150.0f, 10.0f) << "the right wheel counter-clockwise";
    EXPECT_NEAR(turned(saw0, saw.rotation()), 0.0f, 5.0f);
}

// ---------------------------------------------------------------------------------------------------------
// Things that are not a figure's body parts.

class IgnoresWhatIsNoFigure : public ::testing::TestWithParam<const char*>
{
};

TEST_P(IgnoresWhatIsNoFigure, CratesTheFloorAndLooseTaggedThings)
{
    const std::string item = GetParam();
    WeaponWorld world;
    stick& figure = world.standingFigure(-2.0f);
    world.spawn(item, 8.0f, -4.0f);
    // The crusher and the nunchaku carry the behaviour on a named part, here a wheel and the end
    // called Kraj; the other items carry it on the spawned root.
    engine::Object* hazard = world.game.find(item == "drobilica" ? "drobilica1" : item + "(Clone)");
    if (item == "nuncake1")
    {
        hazard = world.game.find("Kraj");
    }
    ASSERT_NE(hazard, nullptr);
    // The search goes up through the parents, because a hazard may sit on an object whose body
    // belongs to one above it.
    if (auto* body = hazard->getComponentInParent<engine::RigidBody>())
    {
        body->setVelocity({20.0f, 0.0f}); // fast enough for the hazards that test speed
    }
    if (auto* end = hazard->getComponent<nuncake>())
    {
        // The nunchaku and the disc judge a blow by the speed they noted in their fixed update. It
        // is called by hand so that they note the 20 just set, before a real step can alter it.
        end->onFixedUpdate();
    }
    if (auto* disc = hazard->getComponent<Disk>())
    {
        disc->onFixedUpdate();
    }
    engine::Object& crate = world.spawn("crate", -6.0f, -4.0f);
    // A body part's tag on something that is no figure's part.
    engine::Object& loose = world.spawn("crate", -8.0f, -4.0f);
    // The crate now passes a test of the tag, yet no figure stands above it. A hazard that went by
    // the tag alone would make a sound, spill blood or shove it, and the checks below would fail.
    loose.tag = "telo1";
    heard(world);
    for (engine::Object* thing : {&crate, &loose})
    {
        // Both kinds of meeting are delivered, so the result does not depend on which one the
        // hazard answers to.
        meetAny(*hazard, *thing, Meets::Contact);
        meetAny(*hazard, *thing, Meets::TriggerEntry);
    }
    oneStep(world);
    EXPECT_TRUE(heard(world).empty());
    EXPECT_EQ(world.count("blood(Clone)"), 0);
    EXPECT_EQ(world.count("tastaturaDugme(Clone)"), 0);
    EXPECT_LT(std::fabs(loose.getComponent<engine::RigidBody>()->velocity().x), 1.0f);
    // The bystander must come through untouched: still standing, still jointed and at its full
    // health of 10.
    EXPECT_TRUE(figure.stay && figure.joint);
    EXPECT_EQ(figure.health, 10);
}

INSTANTIATE_TEST_SUITE_P(EveryHazard, IgnoresWhatIsNoFigure,
                         ::testing::Values("cirkular1", "drobilica", "kosacica1", "disk1", "nuncake1",
                                           "kaktus1", "lava1", "buldozer1"),
                         ::ragbox::testing::PrintedCaseName());

// ---------------------------------------------------------------------------------------------------------
// The heavy disc and the bulldozer: fast enough, a standing figure dies.

struct ImpactCase
{
    const char* item;
    engine::Vec2 velocity;
    bool knocksDown;
};

// A failing row then reads, for example, disk1 at (4.5, 0).
void PrintTo(const ImpactCase& c, std::ostream* os)
{
    *os << c.item << " at (" << c.velocity.x << ", " << c.velocity.y << ")";
}

class ImpactSpeed : public ::testing::TestWithParam<ImpactCase>
{
};

TEST_P(ImpactSpeed, DecidesWhetherAStandingFigureDies)
{
    const ImpactCase& row = GetParam();
    WeaponWorld world;
    stick& figure = world.standingFigure(-2.0f);
    engine::Object& hazard = world.spawn(row.item, 8.0f, -4.0f);
    hazard.getComponent<engine::RigidBody>()->setVelocity(row.velocity);
    heard(world);
    engine::Object& head = *figure.object().child(0);
    // No frame runs between setting the speed and the contact, so gravity and the floor cannot
    // change the row's numbers. The fixed update called by hand is what makes the hazard take note
    // of them.
    if (auto* disc = hazard.getComponent<Disk>())
    {
        disc->onFixedUpdate(); // the speed it strikes with is taken before the step
    }
    else
    {
        hazard.getComponent<tank>()->onFixedUpdate();
    }
    meetAny(hazard, head, Meets::Contact);

    EXPECT_EQ(figure.stay, !row.knocksDown);
    // Death sets the health to 0 at once instead of taking a few points off, so a row ends at
    // either 10 or 0.
    EXPECT_EQ(figure.health, row.knocksDown ? 0 : 10);
    EXPECT_TRUE(figure.joint) << "it kills but does not take apart";
    EXPECT_EQ(cries(heard(world)), row.knocksDown ? 1 : 0);
    EXPECT_EQ(world.count("blood(Clone)"), row.knocksDown ? 1 : 0);
    if (row.knocksDown)
    {
        const engine::Vec2 at = world.game.find("blood(Clone)")->position();
        EXPECT_NEAR(at.x, head.position().x, 1e-4f) << "blood at the struck part";
        EXPECT_NEAR(at.y, head.position().y, 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    DiscAndBulldozer, ImpactSpeed,
    ::testing::Values(ImpactCase{"disk1", {0.0f, 0.0f}, false}, ImpactCase{"disk1", {4.0f, -4.0f}, false},
                      ImpactCase{"disk1", {-4.0f, 4.0f}, false}, ImpactCase{"disk1", {4.5f, 0.0f}, true},
                      ImpactCase{"disk1", {-4.5f, 0.0f}, true}, ImpactCase{"disk1", {0.0f, -4.5f}, true},
                      ImpactCase{"buldozer1", {5.0f, 0.0f}, false},
                      ImpactCase{"buldozer1", {-6.0f, 4.0f}, false},
                      ImpactCase{"buldozer1", {6.5f, 0.0f}, true},
                      ImpactCase{"buldozer1", {-6.5f, 0.0f}, true},
                      ImpactCase{"buldozer1", {0.0f, 4.5f}, true}),
    ::ragbox::testing::PrintedCaseName());

TEST(ImpactSpeed, ALimpFigureIsNotHurtAgain)
{
    for (const char* item : {"disk1", "buldozer1"})
    {
        SCOPED_TRACE(item);
        WeaponWorld world;
        stick& figure = world.standingFigure(-2.0f);
        figure.stayOff();
        engine::Object& hazard = world.spawn(item, 8.0f, -4.0f);
        hazard.getComponent<engine::RigidBody>()->setVelocity({0.0f, -12.0f});
        world.game.run("frames 2");
        // The two frames may have changed the speed, so it is set again. At 12 downwards both
        // hazards are well past the 4.5 that kills a standing figure, so it is the limp state that
        // keeps this one from harm.
        hazard.getComponent<engine::RigidBody>()->setVelocity({0.0f, -12.0f});
        if (auto* disc = hazard.getComponent<Disk>())
        {
            disc->onFixedUpdate();
        }
        else
        {
            hazard.getComponent<tank>()->onFixedUpdate();
        }
        heard(world);
        meetAny(hazard, torsoOf(figure), Meets::Contact);
        EXPECT_EQ(cries(heard(world)), 0);
        EXPECT_EQ(world.count("blood(Clone)"), 0);
    }
}

// ---------------------------------------------------------------------------------------------------------
// The nunchaku and the keyboard.

// The striking end of a swung item, given a velocity that it strikes with.
engine::Object& swingAt(WeaponWorld& world, const char* item, const char* end, engine::Vec2 velocity)
{
    world.spawn(item, 8.0f, -3.0f);
    // The end is looked up by name, so the world should hold only one such item. It has a body of
    // its own, and the speed goes to that body and not to the root.
    engine::Object& striker = *world.game.find(end);
    striker.getComponent<engine::RigidBody>()->setVelocity(velocity);
    // Makes the striker note the speed it was just given; a blow delivered before the next frame
    // is judged by it.
    striker.getComponent<nuncake>()->onFixedUpdate();
    return striker;
}

TEST(Nunchaku, AFastBlowHurtsAStandingFigureOncePerCooldown)
{
    WeaponWorld world;
    stick& figure = world.standingFigure(-2.0f);
    // Just above the limit: the next test shows that 10 along an axis does not count.
    engine::Object& end = swingAt(world, "nuncake1", "Kraj", {0.0f, -10.5f});
    heard(world);
    const engine::Vec2 point{-2.0f, -4.2f};
    const auto blow = [&]
    { end.getComponent<nuncake>()->onCollisionEnter(touching(end, torsoOf(figure), point)); };

    blow();
    // A blow takes 4, so the health goes from 10 to 6 here and to 2 after the second blow that
    // counts.
    EXPECT_EQ(figure.health, 6);
    EXPECT_EQ(cries(heard(world)), 1);
    ASSERT_EQ(world.count("blood(Clone)"), 1);
    EXPECT_NEAR(world.game.find("blood(Clone)")->position().x, point.x, 1e-4f)
        << "blood at the contact point";
    EXPECT_EQ(world.count("tastaturaDugme(Clone)"), 0) << "only the keyboard sheds keys";

    blow(); // cooling down
    EXPECT_EQ(figure.health, 6);
    world.game.run("seconds 0.2");
    blow();
    EXPECT_EQ(figure.health, 6) << "0.25 s have not passed";
    // Brings the time since the first blow to about 0.3 s. The refused blow at 0.2 s must not
    // start the cooldown afresh, or only 0.1 s would have passed and the last blow would be
    // refused too.
    world.game.run("seconds 0.1");
    // The end has swung and slowed during the frames, so it gets a new speed, this time sideways,
    // which must count as well as a downward one.
    end.getComponent<engine::RigidBody>()->setVelocity({11.0f, 0.0f});
    end.getComponent<nuncake>()->onFixedUpdate();
    blow();
    EXPECT_EQ(figure.health, 2);
}

TEST(Nunchaku, SlowBlowsAndLimpFiguresCountForNothing)
{
    struct Case
    {
        engine::Vec2 velocity;
        bool limp;
    };
    // The first row moves at about 14 overall but at no more than 10 along either axis, so it
    // shows that the axes are judged apart. The last is twice as fast as that limit and fails only
    // because the figure is limp.
    for (const Case& c :
         {Case{{10.0f, -10.0f}, false}, Case{{-3.0f, 0.0f}, false}, Case{{0.0f, -20.0f}, true}})
    {
        WeaponWorld world;
        stick& figure = world.standingFigure(-2.0f);
        if (c.limp)
        {
            figure.stayOff();
        }
        // Read after the figure may have gone limp, since that alone takes its health from 10 to
        // 0.
        const int before = figure.health;
        engine::Object& end = swingAt(world, "nuncake1", "Kraj", c.velocity);
        heard(world);
        end.getComponent<nuncake>()->onCollisionEnter(touching(end, torsoOf(figure), {-2.0f, -4.2f}));
        EXPECT_EQ(figure.health, before);
        EXPECT_EQ(cries(heard(world)), 0);
        EXPECT_EQ(world.count("blood(Clone)"), 0);
    }
}

TEST(Keyboard, EachBlowThrowsFourOrFiveKeysThatDeleteAllRemoves)
{
    std::set<int> counts;
    for (std::uint32_t seed = 1; seed <= 10; ++seed)
    {
        WeaponWorld world;
        world.game.run("seed " + std::to_string(seed));
        stick& figure = world.standingFigure(-2.0f);
        engine::Object& board = swingAt(world, "tastatura1", "Tastatura", {-14.0f, 0.0f});
        // Taken after the figure and the keyboard are in the list, so the growth measured below
        // comes from the keys alone, one entry for each.
        const std::size_t listed = world.controller().globalList.size();
        const engine::Vec2 point{-1.9f, -4.4f};
        board.getComponent<nuncake>()->onCollisionEnter(touching(board, torsoOf(figure), point));
        EXPECT_EQ(figure.health, 6);
        const int keys = world.count("tastaturaDugme(Clone)");
        counts.insert(keys);
        EXPECT_EQ(world.controller().globalList.size(), listed + static_cast<std::size_t>(keys));
        // Checked before any frame runs, while the keys are still at the contact point; after a
        // frame they would have moved.
        EXPECT_NEAR(world.game.find("tastaturaDugme(Clone)")->position().x, point.x, 1e-4f);

        world.game.run("frames 1\npress deleteAllButton\nframes 1");
        EXPECT_EQ(world.count("tastaturaDugme(Clone)"), 0);
    }
    // Both counts must turn up among the ten seeds and no other may, so this fails for a fixed
    // number of keys as well as for a 3 or a 6.
    EXPECT_EQ(counts, (std::set<int>{4, 5}));
}

TEST(SwungItems, DeletingTheStrikingEndDeletesTheWholeItem)
{
    for (const auto& [item, end] : {std::pair{"nuncake1", "Kraj"}, std::pair{"tastatura1", "Tastatura"}})
    {
        WeaponWorld world;
        world.spawn(item, 0.0f, -3.0f);
        world.game.engine().scene().destroy(*world.game.find(end));
        // The rest of the item is looked for only after a frame, which gives it time to follow its
        // end.
        world.game.run("frames 1");
        EXPECT_EQ(world.game.find(std::string(item) + "(Clone)"), nullptr) << item;
    }
}

// ---------------------------------------------------------------------------------------------------------
// The cactus and the lava.

namespace
{

// The momentum of all of a figure's parts, kg·u/s.
engine::Vec2 momentumOf(const stick& figure)
{
    // Momentum is summed and not speed, because a push on one jointed part spreads to the others.
    // Forces between the parts cancel out in the sum, so its change shows the push from outside,
    // however it was shared.
    engine::Vec2 sum{0.0f, 0.0f};
    for (const auto& child : figure.object().children())
    {
        if (const auto* body = child->getComponent<engine::RigidBody>())
        {
            sum = sum + body->velocity() * body->getMass();
        }
    }
    return sum;
}

} // namespace

struct PrickCase
{
    // Serves both as the printed row and as the test's name, so it must be unique and made of
    // letters, digits or underscores.
    const char* what;
    bool limp;
    bool inPieces;
    int healthAfter;
    int cries;
};

void PrintTo(const PrickCase& c, std::ostream* os)
{
    *os << c.what;
}

class CactusPrick : public ::testing::TestWithParam<PrickCase>
{
};

TEST_P(CactusPrick, HurtsAFigureInOnePieceAndAlwaysThrowsThePartAway)
{
    const PrickCase& row = GetParam();
    WeaponWorld world;
    stick& figure = world.standingFigure(-2.0f);
    if (row.limp)
    {
        figure.stayOff(); // health 0
    }
    if (row.inPieces)
    {
        inPieces(world, figure);
    }
    engine::Object& plant = world.spawn("kaktus1", -4.0f, -4.5f);
    heard(world);
    engine::Object& head = *figure.object().child(0);
    meet<cactus>(plant, head, Meets::TriggerEntry);
    EXPECT_EQ(figure.health, row.healthAfter);
    EXPECT_EQ(cries(heard(world)), row.cries);

    // The direction is taken before the step, from where the head was when it was pricked, because
    // the step moves it.
    const engine::Vec2 away = head.position() - plant.position();
    const engine::Vec2 before = momentumOf(figure);
    oneStep(world);
    // 10000 N for one 0.02 s step: 200 kg·u/s straight away, shared with the parts still jointed to the
    // head (less what the floor's friction takes from a standing figure, at most 22 in a step).
    const engine::Vec2 gained = momentumOf(figure) - before;
    // The dot product divided by the length gives the part of the gain that points straight away
    // from the plant. Of the 200 given, at least 178 is left after friction, so 160 leaves some
    // slack.
    EXPECT_GT((gained.x * away.x + gained.y * away.y) / away.length(), 160.0f)
        << "thrown hard, straight away";
    if (row.inPieces)
    {
        // The head alone, 12 kg: about 16 units a second.
        const engine::Vec2 v = head.getComponent<engine::RigidBody>()->velocity();
        EXPECT_GT((v.x * away.x + v.y * away.y) / away.length(), 12.0f) << "the loose head flies off";
    }
}

// A prick takes 1 point. Going limp sets the health to 0, and a limp figure in one piece is still
// hurt, down to -1, and cries. The row in pieces also starts limp at 0 and stays there without a
// cry.
INSTANTIATE_TEST_SUITE_P(FigureStates, CactusPrick,
                         ::testing::Values(PrickCase{"standing", false, false, 9, 1},
                                           PrickCase{"limp", true, false, -1, 1},
                                           PrickCase{"inPieces", true, true, 0, 0}),
                         [](const ::testing::TestParamInfo<PrickCase>& info) { return info.param.what; });

TEST(Cactus, EveryEnteringPartOfAWholeFigurePricks)
{
    WeaponWorld world;
    stick& figure = world.standingFigure(-2.0f);
    engine::Object& plant = world.spawn("kaktus1", 6.0f, -4.5f);
    // No time passes between the three entries, so there is no cooldown as with the nunchaku: each
    // part takes its own point, 10 - 3 = 7.
    for (std::size_t i = 0; i < 3; ++i)
    {
        meet<cactus>(plant, *figure.object().child(i), Meets::TriggerEntry);
    }
    EXPECT_EQ(figure.health, 7);
}

TEST(Lava, TakesAFigureApartOnceAndAFallenFigureToo)
{
    // Being in one piece is what counts for the lava, not standing: a limp figure still has its
    // joints and is taken apart, whereas the disc and the bulldozer leave it alone.
    for (const bool limp : {false, true})
    {
        SCOPED_TRACE(limp ? "limp" : "standing");
        WeaponWorld world;
        stick& figure = world.standingFigure(-2.0f);
        if (limp)
        {
            figure.stayOff();
        }
        engine::Object& bucket = world.spawn("lava1", 6.0f, -4.5f);
        heard(world);
        meet<lavaBucket>(bucket, torsoOf(figure), Meets::TriggerEntry);
        EXPECT_FALSE(figure.joint);
        auto clips = heard(world);
        EXPECT_EQ(cries(clips), 1);
        EXPECT_EQ(clips["lavaSizzle"], 1);

        for (std::size_t i = 2; i < 6; ++i)
        {
            meet<lavaBucket>(bucket, *figure.object().child(i), Meets::TriggerEntry);
        }
        clips = heard(world);
        EXPECT_EQ(cries(clips), 0) << "later parts of the same figure cause nothing";
        EXPECT_EQ(clips.count("lavaSizzle"), 0u);
    }
}
