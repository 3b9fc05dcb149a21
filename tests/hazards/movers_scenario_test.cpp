// Machines and movers in the real game: the spinner bats figures and loose weapons away, the jump pad throws
// a figure up, the roller keeps turning, the ball sounds only off the walls, the flying robot rests, flies
// and stings, and the electric coil electrocutes spawned figures with sparks.
#include "engine/platform/audio.h"
#include "engine/render/render.h"
#include "hazards/basketball.h"
#include "hazards/fly_robot.h"
#include "hazards/skakaonica.h"
#include "hazards/tesla.h"
#include "hazards/traka.h"
#include "hazards/vrteska.h"
#include "tests/support/figure_play.h"
#include "tests/support/floor_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

using namespace ragbox;
using ragbox::testing::deathCriesIn;
using ragbox::testing::playedIn;
using ragbox::testing::WeaponWorld;

namespace
{

// The spinner throws a figure's part sideways with a force of 50000, a loose item with 10000.
constexpr float kSpinnerFigurePush = 50000.0f;
constexpr float kSpinnerItemPush = 10000.0f;
// The conveyor roller turns at -2000 degrees a second (clockwise on screen).
constexpr float kRollerSpin = -2000.0f;
// The flying robot is drawn at 0.8 of its size, and a sting takes 2 health.
constexpr float kRobotScale = 0.8f;
constexpr int kStingHealth = 2;

// Where an item's lowest point rests on the floor: the floor's top is at -5.75.
constexpr float kFloorTop = -5.75f;

// Gives an empty name both when there is no renderer and when the renderer has no picture, so a
// comparison simply fails instead of following a null pointer.
std::string pictureOf(const engine::Object& o)
{
    const auto* renderer = o.getComponent<engine::SpriteRenderer>();
    return renderer && renderer->sprite ? renderer->sprite->name : "";
}

// A contact with `other` as the engine reports it to the behaviours of `self`.
engine::Collision contactWith(engine::Object& other)
{
    // Fills in the other object, its collider and one contact point at its centre. With it a test
    // can call a behaviour's contact method directly, without steering two bodies into each other.
    engine::Collision c;
    c.otherObject = &other;
    c.otherCollider = other.getComponent<engine::Collider>();
    c.contactPoints = {other.position()};
    return c;
}

// The momentum of all of a figure's parts, kg·u/s: a push on one part of a figure in one piece is shared
// with the parts jointed to it, but adds to this in full.
engine::Vec2 momentumOf(const stick& figure)
{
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

// A figure spawned high above the floor, limp or standing, that a test moves by hand.
stick& figureInTheAir(WeaponWorld& world, float x)
{
    // A fresh figure counts as standing even in the air; a test that wants a limp one calls
    // stayOff itself.
    std::ostringstream s;
    s << "spawn Stick " << x << " 5\nframes 1";
    world.game.run(s.str());
    return *world.game.get<stick>("Stick(Clone)");
}

} // namespace

// ---------------------------------------------------------------------------------------------------------
// Spinner.

TEST(Spinner, PaddleKnocksDownAStandingFigureBesideIt)
{
    WeaponWorld world;
    stick& figure = world.standingFigure(1.0f);
    world.game.run("spawn vrteska1 0 -4.9\nseconds 2");
    const nlohmann::json dump = world.game.dump();
    EXPECT_FALSE(figure.stay) << "the whack kills a standing figure";
    EXPECT_GE(playedIn(dump, "whackSpinner"), 1);
    EXPECT_GE(deathCriesIn(dump), 1);
}

// The paddle's motor pushes back on the stand whenever the paddle meets something: a figure dropped onto
// the spinner must not tip the stand over, leaving it on its side with the paddle turning against the floor.
TEST(Spinner, StandStaysUprightWhenAFigureFallsOntoThePaddle)
{
    WeaponWorld world;
    engine::Object& spinner = world.spawn("vrteska1", 0.0f, -4.9f);
    const engine::Object& stand = *spinner.children()[0];
    ASSERT_EQ(stand.name, "Stand");
    world.game.run("seconds 0.5\nspawn Stick 0.3 1.5");
    float worstTilt = 0.0f;
    for (int frame = 0; frame < 240; ++frame)
    {
        world.game.run("frames 1");
        worstTilt = std::max(worstTilt, std::abs(std::remainder(stand.rotation(), 360.0f)));
    }
    EXPECT_LT(worstTilt, 5.0f) << "degrees";
    // A figure of 140 kg, nearly three times the stand's 50 kg, shoves it about 2 units along the floor.
    EXPECT_NEAR(stand.position().x, 0.0f, 2.5f) << "the stand stays about where it was put";
}

// One row of the contact table: what the paddle touches and what must follow from it in sound and
// push.
struct SpinnerCase
{
    const char* what; // the touched thing: a template, or "limp figure"
    const char* tag;  // the tag it is given, "" to keep its own
    bool whacks;      // the whack plays
    bool cries;       // a figure cries
    float push;       // the sideways push, newtons
};

class SpinnerContacts : public ::testing::TestWithParam<SpinnerCase>
{
};

TEST_P(SpinnerContacts, PushAndSoundByWhatIsHit)
{
    const SpinnerCase c = GetParam();
    WeaponWorld world;
    // Clear of the scene's own figure (x -6) and of the right wall (x 5.5).
    engine::Object& spinner = world.spawn("vrteska1", -11.0f, -4.9f);
    engine::Object& rotor = *spinner.child(1);
    auto* paddle = rotor.getComponent<vrteska>();
    ASSERT_NE(paddle, nullptr);

    engine::Object* touched = nullptr;
    stick* figure = nullptr;
    if (std::string(c.what) == "limp figure")
    {
        figure = &figureInTheAir(world, -2.0f);
        figure->stayOff();
        touched = figure->object().child(1);
    }
    else
    {
        touched = &world.spawn(c.what, -2.0f, 2.0f);
    }
    if (*c.tag)
    {
        touched->tag = c.tag;
    }
    auto* body = touched->getComponent<engine::RigidBody>();
    ASSERT_NE(body, nullptr);
    body->setVelocity({0.0f, 0.0f});
    const float momentumBefore = figure ? momentumOf(*figure).x : 0.0f;
    world.game.dump(); // forget the sounds so far

    paddle->onCollisionEnter(contactWith(*touched));
    world.game.run("frames 1");
    const nlohmann::json dump = world.game.dump();
    EXPECT_EQ(playedIn(dump, "whackSpinner") > 0, c.whacks);
    EXPECT_EQ(deathCriesIn(dump) > 0, c.cries);
    if (figure)
    {
        // One 0.02 s step of the push, shared by the parts that are jointed together.
        const float expected = c.push * 0.02f;
        EXPECT_NEAR(std::fabs(momentumOf(*figure).x - momentumBefore), expected, 0.05f * expected) << c.what;
        EXPECT_FALSE(figure->stay);
    }
    else
    {
        // One 0.02 s step of the push; Box2D caps a body's speed at 100 units per second.
        const float expected = std::min(c.push * 0.02f / body->getMass(), 100.0f);
        EXPECT_NEAR(std::fabs(body->velocity().x), expected, 0.2f + 0.05f * expected) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, SpinnerContacts,
                         ::testing::Values(SpinnerCase{"limp figure", "", true, true, kSpinnerFigurePush},
                                           SpinnerCase{"puska1", "", true, false, kSpinnerItemPush},
                                           SpinnerCase{"noz1", "", true, false, kSpinnerItemPush},
                                           SpinnerCase{"spric1", "", true, false, kSpinnerItemPush},
                                           SpinnerCase{"soker1", "", true, false, kSpinnerItemPush},
                                           SpinnerCase{"busilica1", "", true, false, kSpinnerItemPush},
                                           SpinnerCase{"crate", "bomb", true, false, kSpinnerItemPush},
                                           SpinnerCase{"crate", "", false, false, 0.0f},
                                           SpinnerCase{"hat1", "", false, false, 0.0f}),
                         [](const auto& info) {
                             return std::to_string(info.index) + "_" +
                                    (*info.param.tag ? info.param.tag : "own") + "Tag";
                         });

// ---------------------------------------------------------------------------------------------------------
// Jump pad.

TEST(JumpPad, FigureDroppedOnThePadIsThrownUpAndThePadShowsItsPressedPicture)
{
    WeaponWorld world;
    engine::Object& pad = world.spawn("skakaonica1", 0.0f, kFloorTop + 0.3f);
    world.game.run("seconds 1");
    EXPECT_EQ(pictureOf(pad), "skakaonica1");
    world.game.run("spawn Stick 0 -2.5");
    stick& figure = *world.game.get<stick>("Stick(Clone)");

    // Falls, lands on the pad, goes up.
    float highest = -100.0f;
    bool pressed = false;
    float pressedFor = 0.0f;
    for (int frame = 0; frame < 120; ++frame)
    {
        world.game.run("frames 1");
        highest = std::max(highest, figure.object().child(1)->position().y);
        if (pictureOf(pad) == "skakaonica1Pressed")
        {
            pressed = true;
            pressedFor += 1.0f / 60.0f;
        }
    }
    EXPECT_TRUE(pressed);
    EXPECT_GT(pressedFor, 0.09f);
    EXPECT_LT(pressedFor, 0.5f) << "the pressed picture goes back soon after each landing";
    // Dropped with its torso at -2.5, a figure of 140 kg is thrown up to about -1.7.
    EXPECT_GT(highest, -2.3f) << "thrown above where it was dropped";
    EXPECT_EQ(pictureOf(pad), "skakaonica1");
}

TEST(JumpPad, EachEnteringPartGetsItsOwnPushAndTheCountRunsFromTheFirst)
{
    WeaponWorld world;
    engine::Object& pad = world.spawn("skakaonica1", 0.0f, kFloorTop + 0.3f);
    auto* jumper = pad.getComponent<skakaonica>();
    stick& figure = figureInTheAir(world, 5.0f);
    engine::Object& legA = *figure.object().child(8);
    engine::Object& legB = *figure.object().child(10);
    for (engine::Object* leg : {&legA, &legB})
    {
        leg->getComponent<engine::RigidBody>()->setVelocity({0.0f, 0.0f});
    }
    // Each push of 30000 N for one 0.02 s step adds 600 kg·u/s to the figure, less what gravity takes
    // from its 140 kg in a 0.05 s frame (69).
    const float before = momentumOf(figure).y;
    jumper->onTriggerEnter(*legA.getComponent<engine::Collider>());
    world.game.run("dt 0.05\nframes 1");
    const float afterFirst = momentumOf(figure).y;
    EXPECT_GT(afterFirst - before, 450.0f);
    jumper->onTriggerEnter(*legB.getComponent<engine::Collider>()); // while pressed: pushes, no restart
    world.game.run("frames 1");
    EXPECT_GT(momentumOf(figure).y - afterFirst, 450.0f);
    EXPECT_GT(legA.getComponent<engine::RigidBody>()->velocity().y, 5.0f) << "the figure goes up";
    world.game.run("frames 1");
    EXPECT_EQ(pictureOf(pad), "skakaonica1") << "back 0.1 s after the first entry, not the last";
}

TEST(JumpPad, OnlyFiguresJump)
{
    WeaponWorld world;
    world.spawn("skakaonica1", 0.0f, kFloorTop + 0.3f);
    engine::Object& crate = world.spawn("crate", 0.0f, -3.0f);
    // Two seconds leave time to fall and come to rest, so the height below is that of a crate
    // lying on the pad and not one passing by.
    world.game.run("seconds 2");
    EXPECT_LT(crate.position().y, -4.0f) << "a crate just lands on the pad";
    EXPECT_EQ(crate.getComponent<engine::SpriteRenderer>()->sprite->name, "crate");
}

// ---------------------------------------------------------------------------------------------------------
// Conveyor roller.

TEST(Roller, KeepsItsSpinAndRollsAlongTheFloorUnderALoad)
{
    WeaponWorld world;
    engine::Object& roller = world.spawn("traka1", -5.0f, kFloorTop + 0.5f);
    world.game.run("seconds 1");
    auto* body = roller.getComponent<engine::RigidBody>();
    // Set before every step; the floor's friction takes a little during the step itself.
    constexpr float kWithinAStep = 0.05f * -kRollerSpin;
    EXPECT_NEAR(body->angularVelocity(), kRollerSpin, kWithinAStep);
    EXPECT_GT(roller.position().x, -4.0f) << "clockwise on the floor: it rolls to the right";

    // A crate dropped on it does not slow it down either.
    world.spawn("crate", roller.position().x, kFloorTop + 1.5f);
    world.game.run("seconds 0.5");
    EXPECT_NEAR(body->angularVelocity(), kRollerSpin, kWithinAStep);
}

// ---------------------------------------------------------------------------------------------------------
// Ball.

TEST(Ball, SoundsOffTheFloorButNotOffFiguresOrItems)
{
    WeaponWorld world;
    engine::Object& ball = world.spawn("basketball1", 3.0f, -2.0f);
    auto* bouncer = ball.getComponent<basketball>();
    ASSERT_NE(bouncer, nullptr);
    EXPECT_EQ(bouncer->aSource.get(), ball.getComponent<engine::SoundSource>());
    world.game.dump();
    world.game.run("seconds 1.5");
    EXPECT_GE(playedIn(world.game.dump(), "ballBounce"), 1) << "it bounced off the floor";

    stick& figure = figureInTheAir(world, -4.0f);
    engine::Object& crate = world.spawn("crate", -8.0f, 3.0f);
    engine::Object& ball2 = world.spawn("basketball1", -10.0f, 3.0f);
    world.game.dump();
    for (engine::Object* other : {figure.object().child(0), figure.object().child(1), &crate, &ball2})
    {
        bouncer->onCollisionEnter(contactWith(*other));
    }
    world.game.run("frames 1");
    EXPECT_EQ(playedIn(world.game.dump(), "ballBounce"), 0);
}

// ---------------------------------------------------------------------------------------------------------
// Flying robot.

TEST(FlyRobot, RestsAndFliesByTurnsOfTwoToFourSecondsFacingANewSideEachTime)
{
    WeaponWorld world;
    engine::Object& robot = world.spawn("flyRobot1", 0.0f, -4.0f);
    // The phase is private: read it from the robot's declared fields, as the dump writes them.
    FlyRobot& flyer = *robot.getComponent<FlyRobot>();
    auto walking = [&] { return ragbox::testing::TestWorld::fieldsOf(flyer)["walk"].get<bool>(); };
    world.game.run("seconds 1.9");
    EXPECT_FALSE(walking()) << "rests for at least 2 s";
    int changes = 0;
    bool was = false;
    float lowest = robot.position().y;
    float highestWhileFlying = -100.0f;
    for (int frame = 0; frame < 60 * 10; ++frame)
    {
        world.game.run("frames 1");
        const bool now = walking();
        if (now != was)
        {
            ++changes;
            EXPECT_NEAR(std::fabs(robot.localScale().x), kRobotScale, 1e-6f);
            EXPECT_NEAR(robot.localScale().y, kRobotScale, 1e-6f);
        }
        if (now)
        {
            highestWhileFlying = std::max(highestWhileFlying, robot.position().y);
        }
        lowest = std::min(lowest, robot.position().y);
        was = now;
    }
    EXPECT_GE(changes, 3) << "12 s hold three to six turns";
    EXPECT_LE(changes, 6);
    EXPECT_GT(highestWhileFlying, lowest + 1.0f) << "it rises while it flies";
}

TEST(FlyRobot, StingsEachEnteringPartOfAStandingFigureButNotALimpOne)
{
    WeaponWorld world;
    engine::Object& robot = world.spawn("flyRobot1", 8.0f, -4.0f);
    auto* flyer = robot.getComponent<FlyRobot>();
    stick& standing = figureInTheAir(world, -4.0f);
    world.game.dump();
    flyer->onTriggerEnter(*standing.object().child(1)->getComponent<engine::Collider>());
    flyer->onTriggerEnter(*standing.object().child(0)->getComponent<engine::Collider>());
    world.game.run("frames 1");
    EXPECT_EQ(standing.health, 10 - 2 * kStingHealth) << "no cooldown between two parts";
    const nlohmann::json dump = world.game.dump();
    EXPECT_EQ(deathCriesIn(dump), 2);

    standing.stayOff();
    standing.health = 5;
    flyer->onTriggerEnter(*standing.object().child(2)->getComponent<engine::Collider>());
    EXPECT_EQ(standing.health, 5) << "a limp figure is not hurt";
    flyer->onTriggerEnter(*world.spawn("crate", 0.0f, 3.0f).getComponent<engine::Collider>());
}

// ---------------------------------------------------------------------------------------------------------
// Electric coil.

namespace
{

// Counts the spark objects in the scene. They are short-lived, so a test must look soon after the
// shock.
int sparks(WeaponWorld& world)
{
    return world.count("struja(Clone)");
}

} // namespace

TEST(TeslaCoil, ElectrocutesASpawnedFigureDroppedIntoItsReach)
{
    WeaponWorld world;
    world.spawn("tesla1", 0.0f, kFloorTop + 0.85f);
    world.game.run("seconds 0.5");
    world.game.dump();
    world.game.run("spawn Stick 0.8 -2.5");
    stick& figure = *world.game.get<stick>("Stick(Clone)");
    int mostSparks = 0;
    for (int frame = 0; frame < 90 && mostSparks == 0; ++frame)
    {
        world.game.run("frames 1");
        mostSparks = std::max(mostSparks, sparks(world));
    }
    EXPECT_GE(mostSparks, 5) << "four about the coil and one at the part";
    EXPECT_EQ(mostSparks % 5, 0);
    EXPECT_LE(figure.health, 0);
    EXPECT_FALSE(figure.stay);
    const nlohmann::json dump = world.game.dump();
    EXPECT_GE(playedIn(dump, "teslaBuzz"), 1);
    EXPECT_GE(playedIn(dump, "teslaCry1") + playedIn(dump, "teslaCry2"), 1);
    world.game.run("seconds 3");
    EXPECT_EQ(sparks(world), 0) << "sparks go after a tenth of a second";
}

TEST(TeslaCoil, SparksLandAroundTheCoilTopAndThePartWithTheControllersPictures)
{
    WeaponWorld world;
    engine::Object& coil = world.spawn("tesla1", -8.0f, kFloorTop + 0.85f);
    auto* zapper = coil.getComponent<tesla>();
    // The figure is 14 units away, so sparks at the coil and sparks at the part cannot be mistaken
    // for each other.
    stick& figure = figureInTheAir(world, 6.0f);
    figure.stayOff();
    figure.health = 4;
    engine::Object& part = *figure.object().child(1);
    // No frame runs between reading this position and counting the sparks, so the part has not
    // moved and its spark can be matched closely.
    const engine::Vec2 partAt = part.position();
    zapper->onTriggerEnter(*part.getComponent<engine::Collider>());
    EXPECT_EQ(figure.health, 0) << "also a limp figure";

    const auto& pictures = world.controller().strujaEffects;
    ASSERT_EQ(pictures.size(), 4u);
    int nearCoil = 0;
    int nearPart = 0;
    for (const auto& o : world.game.engine().scene().objects())
    {
        if (o->name != "struja(Clone)")
        {
            continue;
        }
        EXPECT_TRUE(o->activeInHierarchy());
        // The picture of every spark must be one of the controller's four; which one is left open.
        EXPECT_NE(
            std::find(pictures.begin(), pictures.end(), o->getComponent<engine::SpriteRenderer>()->sprite),
            pictures.end());
        const engine::Vec2 at = o->position();
        // The window lies around a point 1 unit above the coil's centre, 1.5 to either side and
        // 0.4 up or down. With the coil placed at (-8, -4.9) that is x from -9.5 to -6.5 and y
        // from -4.3 to -3.5.
        if (std::fabs(at.x - coil.position().x) <= 1.5f && std::fabs(at.y - coil.position().y - 1.0f) <= 0.4f)
        {
            ++nearCoil;
        }
        else if (std::fabs(at.x - partAt.x) <= 0.5f && std::fabs(at.y - partAt.y) < 1e-4f)
        {
            ++nearPart;
        }
    }
    EXPECT_EQ(nearCoil, 4);
    EXPECT_EQ(nearPart, 1);
}

TEST(TeslaCoil, IgnoresTheScenesOwnFigureAndEverythingElse)
{
    WeaponWorld world;
    engine::Object& coil = world.spawn("tesla1", -8.0f, kFloorTop + 0.85f);
    auto* zapper = coil.getComponent<tesla>();
    stick& figure = figureInTheAir(world, 6.0f);
    // A spawned figure is called "Stick(Clone)". Only the name changes here, so the chest that
    // would otherwise be shocked must now be left alone.
    figure.object().name = "Stick"; // as the figures placed in the scene are named
    zapper->onTriggerEnter(*figure.object().child(1)->getComponent<engine::Collider>());
    zapper->onTriggerEnter(*world.spawn("crate", 0.0f, 3.0f).getComponent<engine::Collider>());
    EXPECT_EQ(figure.health, 10);
    EXPECT_TRUE(figure.stay);
    // No frame has run since the calls, so a spark made by either of them would still be in the
    // scene.
    EXPECT_EQ(sparks(world), 0);
}
