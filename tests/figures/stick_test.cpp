// The stick figure's operations and states: health and its bar, death, falling apart and removal, poison,
// zombie skins, and joints breaking.
#include "figures/joint_broke_detect.h"
#include "tests/figures/figure_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

using namespace ragbox;
using ragbox::figtest::controllerOf;
using ragbox::figtest::figureWorld;
using ragbox::figtest::spawnFigure;
using ragbox::testing::TestWorld;

namespace
{

// Calls a figure's operations directly in a test world and checks its flags, health, bar, sounds
// and body parts. Time advances in frames of 0.25 s, which add up exactly in floating point, so
// tests can pin both the frame where a timer reaches its limit and the next, where it passes it.
// Health, skin and poison cases run as tables through one test body per topic. Tests that wait for
// a removal hold a Ref to the figure, because a plain reference would dangle once it is gone.
engine::Object& barOf(stick& s)
{
    return *s.healthBar.get();
}

engine::Object& part(stick& s, int i)
{
    return s.childrens[static_cast<std::size_t>(i)]->object();
}

struct HealthStep
{
    bool take; // minusHealth when true, addHealth otherwise
    int points;
};

struct HealthCase
{
    const char* name;
    std::vector<HealthStep> steps;
    int health;
    bool standing;
};

// The bar's x scale after the steps, computed the way the figure must: in single precision, from 1.75.
float expectedBar(const std::vector<HealthStep>& steps)
{
    // Damage is subtracted from the bar, while healing recomputes it from health, so the order of
    // steps matters. Taking 3 gives 1.75 - 3 / 5.7, about 1.224; giving 5 then caps health at 10
    // and sets the bar to 10 * 0.175 = 1.75.
    float bar = 1.75f;
    int health = 10;
    for (const HealthStep& s : steps)
    {
        if (s.take)
        {
            health -= s.points;
            // The divisor takes slightly more than the bar holds: a hit of 10 removes about 1.754
            // and leaves about -0.004, with no clamp at zero.
            bar = bar - static_cast<float>(s.points) / 5.7f;
        }
        else
        {
            // Only the upper end is capped: after 10 and 4 points of damage health is -4, and 5
            // points of food give 1, so the bar becomes 0.175.
            health = std::min(health + s.points, 10);
            bar = static_cast<float>(health) * 0.175f;
        }
    }
    return bar;
}

class StickHealth : public ::testing::TestWithParam<HealthCase>
{
};

} // namespace

TEST_P(StickHealth, HealthAndBar)
{
    const HealthCase& c = GetParam();
    TestWorld world = figureWorld();
    stick& s = spawnFigure(world);
    for (const HealthStep& step : c.steps)
    {
        if (step.take)
        {
            s.minusHealth(step.points);
        }
        else
        {
            s.addHealth(step.points);
        }
    }
    EXPECT_EQ(s.health, c.health);
    EXPECT_EQ(s.stay, c.standing);
    EXPECT_EQ(barOf(s).localScale().x, expectedBar(c.steps));
    EXPECT_EQ(barOf(s).localScale().y, 1.0f);
    // A dead figure's bar stays hidden, even when food brings health back.
    EXPECT_EQ(barOf(s).activeSelf(), c.standing);
}

// Death comes on reaching 0, but later damage still counts, so hits of 10 and 4 end at -4.
// NineThenOneDies gets to 0 in two hits, so death cannot depend on one large hit.
INSTANTIATE_TEST_SUITE_P(
    Cases, StickHealth,
    ::testing::Values(HealthCase{"TakeThree", {{true, 3}}, 7, true},
                      HealthCase{"TakeAllDies", {{true, 10}}, 0, false},
                      HealthCase{"TakeMoreThanAllGoesNegative", {{true, 10}, {true, 4}}, -4, false},
                      HealthCase{"GiveBackToFullIsExact", {{true, 3}, {false, 5}}, 10, true},
                      HealthCase{"GiveAtFullStaysFull", {{false, 5}}, 10, true},
                      HealthCase{"GiveToDeadFigureStaysDead", {{true, 10}, {true, 4}, {false, 5}}, 1, false},
                      HealthCase{"NineThenOneDies", {{true, 9}, {true, 1}}, 0, false},
                      HealthCase{"TakeZeroChangesNothing", {{true, 0}}, 10, true}),
    [](const ::testing::TestParamInfo<HealthCase>& info) { return std::string(info.param.name); });

TEST(Stick, FullBarAfterFoodIsExactlyOnePointSevenFive)
{
    TestWorld world = figureWorld();
    stick& s = spawnFigure(world);
    s.minusHealth(3);
    s.addHealth(5);
    EXPECT_EQ(barOf(s).localScale().x, 1.75f);
}

TEST(Stick, StayOffSwitchesOffTheStandingMotorsAndFrozenRotations)
{
    TestWorld world = figureWorld();
    stick& s = spawnFigure(world);
    figtest::frames(world, 1);
    s.stayOff();

    EXPECT_FALSE(s.stay);
    EXPECT_EQ(s.health, 0);
    EXPECT_FALSE(barOf(s).activeSelf());
    for (int i = 0; i <= 10; ++i)
    {
        SCOPED_TRACE("body part " + std::to_string(i));
        if (auto* hinge = part(s, i).getComponent<engine::HingeJoint>())
        {
            // Part 3's motor is not one of the standing motors and stays on.
            EXPECT_EQ(hinge->useMotor, i == 3);
        }
        EXPECT_FALSE(part(s, i).getComponent<engine::RigidBody>()->fixedRotation());
    }
    // A figure in one piece stays in one piece.
    EXPECT_TRUE(s.joint);
    EXPECT_FALSE(s.timer);
}

TEST(Stick, StayOffOnADeadFigureDoesNothing)
{
    TestWorld world = figureWorld();
    stick& s = spawnFigure(world);
    s.stayOff();
    // Both values are set to what stayOff would undo. A second run of its work would put health
    // back to 0 and release part 7's rotation, so finding 5 and true shows that it left the figure
    // alone.
    s.health = 5;
    part(s, 7).getComponent<engine::RigidBody>()->setFixedRotation(true);
    s.stayOff();
    EXPECT_EQ(s.health, 5);
    EXPECT_TRUE(part(s, 7).getComponent<engine::RigidBody>()->fixedRotation());
}

// stayOff leaves health at 0, so -2 shows that damage is still taken off after death. The sounds
// are drained after stayOff, which leaves just the cry of this hit to count.
TEST(Stick, MinusHealthWithSoundCriesEvenOnADeadFigure)
{
    TestWorld world = figureWorld();
    stick& s = spawnFigure(world);
    s.stayOff();
    world.engine().audio().takePlayed();
    s.minusHealthWithSound(2);
    EXPECT_EQ(s.health, -2);
    const std::vector<std::string> cries = world.soundsOn(s.object());
    ASSERT_EQ(cries.size(), 1u);
    EXPECT_TRUE(cries[0] == "cry0" || cries[0] == "cry1");
}

TEST(Stick, DeathCriesUseBothOfTheFirstTwoClips)
{
    TestWorld world = figureWorld();
    stick& s = spawnFigure(world);
    // A third clip is never used.
    world.fixtureAssets().addClip({"cry2", "", 0.5f});
    // With three clips in the list, a random choice over its whole length would very likely bring
    // up cry2 within 40 cries.
    controllerOf(world).stickDead.push_back(world.fixtureAssets().clip("cry2"));
    world.engine().audio().takePlayed();
    std::set<std::string> heard;
    for (int i = 0; i < 40; ++i)
    {
        // Zero points trigger the cry without lowering health, so the figure survives all 40
        // calls.
        s.minusHealthWithSound(0);
    }
    for (const std::string& clip : world.soundsOn(s.object()))
    {
        heard.insert(clip);
    }
    EXPECT_EQ(heard, (std::set<std::string>{"cry0", "cry1"}));
    EXPECT_EQ(s.object().getComponent<engine::SoundSource>()->isPlaying(), true);
}

TEST(Stick, DeleteJointsRemovesEveryHingeAndTheFigureTwoSecondsLater)
{
    TestWorld world = figureWorld();
    stick& s = spawnFigure(world);
    // A Ref turns false once its object is destroyed. Holding one to the root and one to part 10
    // shows that a body part goes together with the figure.
    engine::Ref<engine::Object> root(&s.object());
    engine::Ref<engine::Object> foot(&part(s, 10));
    figtest::frames(world, 1);

    s.deleteJoints();
    EXPECT_FALSE(s.stay);
    EXPECT_FALSE(s.joint);
    EXPECT_TRUE(s.timer);
    figtest::frames(world, 1); // the hinges go at the end of the frame
    for (int i = 0; i <= 10; ++i)
    {
        EXPECT_EQ(part(s, i).getComponent<engine::HingeJoint>(), nullptr) << "body part " << i;
    }

    // timerCount is 0.25 after that frame; removal needs more than 2 s, so 7 more frames keep it (2.0 s).
    figtest::frames(world, 7);
    ASSERT_TRUE(root);
    // Eight frames make exactly 2.0 and the figure must still be there, since the limit has to be
    // passed. The root is asserted first because s is read here.
    EXPECT_EQ(s.timerCount, 2.0f);
    figtest::frames(world, 1);
    EXPECT_FALSE(root);
    EXPECT_FALSE(foot);
}

TEST(Stick, DeleteJointsSkipsBodyPartsWithoutAHinge)
{
    TestWorld world = figureWorld();
    stick& s = spawnFigure(world);
    // Destruction takes effect at the end of a frame, hence the frame and the check before
    // deleteJoints. Parts 5 to 10 lose their hinges only if the operation carries on past the gap
    // at part 4.
    world.engine().scene().destroy(*part(s, 4).getComponent<engine::HingeJoint>());
    figtest::frames(world, 1);
    ASSERT_EQ(part(s, 4).getComponent<engine::HingeJoint>(), nullptr);
    s.deleteJoints();
    figtest::frames(world, 1);
    EXPECT_FALSE(s.joint);
    for (int i = 0; i <= 10; ++i)
    {
        EXPECT_EQ(part(s, i).getComponent<engine::HingeJoint>(), nullptr) << "body part " << i;
    }
}

// In unscaled seconds the figure would be gone at the ninth frame, so its presence after 32 shows
// that the timer follows the time scale.
TEST(Stick, RemovalCountsScaledTime)
{
    TestWorld world = figureWorld();
    stick& s = spawnFigure(world);
    engine::Ref<engine::Object> root(&s.object());
    world.engine().time().setTimeScale(0.25f);
    s.deleteJoints();
    // 0.0625 game seconds per frame: 32 frames reach exactly 2 s, the 33rd passes it.
    figtest::frames(world, 32);
    EXPECT_TRUE(root);
    figtest::frames(world, 1);
    EXPECT_FALSE(root);
}

// The first break already clears stay and joint. The second must still cry and bleed, so neither
// effect may depend on those flags, while both breaks share one removal timer.
TEST(Stick, TwoJointsBreakingInOneStepCryTwiceBleedTwiceAndRemoveOnce)
{
    TestWorld world = figureWorld();
    stick& s = spawnFigure(world, {1.0f, 2.0f});
    engine::Ref<engine::Object> root(&s.object());
    figtest::frames(world, 1);
    world.engine().audio().takePlayed();

    // The engine reports each broken joint to the part that held it.
    part(s, 3).getComponent<JointBrokeDetect>()->onJointBreak(100.0f);
    part(s, 8).getComponent<JointBrokeDetect>()->onJointBreak(100.0f);

    EXPECT_EQ(world.soundsOn(s.object()).size(), 2u);
    EXPECT_EQ(world.countNamed("krv(Clone)"), 2);
    EXPECT_FALSE(s.stay);
    EXPECT_FALSE(s.joint);
    EXPECT_TRUE(s.timer);
    for (const auto& o : world.engine().scene().objects())
    {
        if (o->name == "krv(Clone)")
        {
            // Blood comes out at the torso (child 1), upright.
            EXPECT_FLOAT_EQ(o->position().x, part(s, 1).position().x);
            EXPECT_FLOAT_EQ(o->position().y, part(s, 1).position().y);
            EXPECT_EQ(o->rotation(), 0.0f);
            EXPECT_TRUE(o->activeSelf());
        }
    }

    figtest::frames(world, 8);
    EXPECT_TRUE(root);
    figtest::frames(world, 1);
    EXPECT_FALSE(root);
}

TEST(Stick, JointBrokeDetectWithoutAFigureDoesNothing)
{
    TestWorld world = figureWorld();
    engine::Object& loose = world.engine().scene().createObject("loose");
    auto& detect = world.engine().scene().addComponent<JointBrokeDetect>(loose);
    detect.onJointBreak(1.0f);
    EXPECT_EQ(world.countNamed("krv(Clone)"), 0);
}

TEST(Stick, CreateKrvSpawnsTheControllersBloodAtThePoint)
{
    TestWorld world = figureWorld();
    stick& s = spawnFigure(world);
    s.createKrv({3.5f, -1.25f});
    ASSERT_EQ(world.countNamed("krv(Clone)"), 1);
    engine::Object* krv = world.engine().scene().find("krv(Clone)");
    EXPECT_EQ(krv->position(), (engine::Vec2{3.5f, -1.25f}));
    // It reads nothing of the figure.
    EXPECT_TRUE(s.stay);
    EXPECT_EQ(s.health, 10);

    controllerOf(world).krvObject = nullptr;
    s.createKrv({0.0f, 0.0f});
    EXPECT_EQ(world.countNamed("krv(Clone)"), 1);
}

TEST(Stick, PartsOfOneFigureNeverCollideWithEachOther)
{
    TestWorld world = figureWorld();
    stick& s = spawnFigure(world);
    stick& other = spawnFigure(world, {0.0f, 5.0f});
    figtest::frames(world, 1);
    for (std::size_t i = 0; i < s.childrens.size(); ++i)
    {
        for (std::size_t j = 0; j < s.childrens.size(); ++j)
        {
            if (i != j)
            {
                // Each pair is asked in both orders, so the ignore rule must hold whichever
                // collider comes first.
                EXPECT_TRUE(world.engine().physics().isIgnored(*s.childrens[i], *s.childrens[j]))
                    << i << "," << j;
            }
        }
        // Parts of two figures still collide.
        EXPECT_FALSE(world.engine().physics().isIgnored(*s.childrens[i], *other.childrens[i]));
    }
}

namespace
{

struct SkinCase
{
    const char* name;
    void (stick::*change)();
    const char* spritePrefix; // of the zombie look it copies
    int skin;
};

class StickSkin : public ::testing::TestWithParam<SkinCase>
{
};

} // namespace

TEST_P(StickSkin, CopiesEveryBodyPartSprite)
{
    const SkinCase& c = GetParam();
    TestWorld world = figureWorld();
    stick& s = spawnFigure(world);
    // Re-skinning works on a figure in pieces too.
    s.deleteJoints();
    (s.*c.change)();
    EXPECT_EQ(s.stickSkin, c.skin);
    for (int i = 0; i <= 10; ++i)
    {
        // The index is part of the wanted name, so part 4 in case One must show "zb4"; a copy that
        // mixed up the order would fail.
        EXPECT_EQ(part(s, i).getComponent<engine::SpriteRenderer>()->sprite->name,
                  c.spritePrefix + std::to_string(i));
    }
    // The same skin again is allowed here.
    (s.*c.change)();
    EXPECT_EQ(s.stickSkin, c.skin);
}

// changeZombie1 wears zombie2Real's look and changeZombie2 zombie1Real's.
INSTANTIATE_TEST_SUITE_P(Cases, StickSkin,
                         ::testing::Values(SkinCase{"One", &stick::changeZombie1, "zb", 1},
                                           SkinCase{"Two", &stick::changeZombie2, "za", 2},
                                           SkinCase{"Three", &stick::changeZombie3, "zc", 3}),
                         [](const ::testing::TestParamInfo<SkinCase>& info)
                         { return std::string(info.param.name); });

namespace
{

// ticks is what deathingCount holds at the end, not how many ticks happened: the fourth tick
// resets it to 0, while an earlier death leaves it where it stopped. cries gives the number that
// happened, one per tick.
struct PoisonCase
{
    const char* name;
    int startHealth;
    int health;
    bool standing;
    bool stillPoisoned;
    int ticks; // deathingCount at the end
    int cries;
};

class StickPoison : public ::testing::TestWithParam<PoisonCase>
{
};

} // namespace

TEST_P(StickPoison, FourTicksOfTwoPoints)
{
    const PoisonCase& c = GetParam();
    TestWorld world = figureWorld();
    stick& s = spawnFigure(world);
    s.health = c.startHealth;
    s.deathing = true;
    world.engine().audio().takePlayed();
    // 0.25 s frames: a tick at every fifth frame (the timer must pass 1 s, not reach it). Run well past four.
    figtest::frames(world, 40);
    // Forty frames are 10 s, enough for eight ticks, so poison that failed to stop after the
    // fourth would show up in health and cries.
    EXPECT_EQ(s.health, c.health);
    EXPECT_EQ(s.stay, c.standing);
    EXPECT_EQ(s.deathing, c.stillPoisoned);
    EXPECT_EQ(s.deathingCount, c.ticks);
    EXPECT_EQ(static_cast<int>(world.soundsOn(s.object()).size()), c.cries);
}

// At 2 points a tick, 10 goes to 8, 6, 4 and 2, and the poison ends. 8 reaches 0 on the fourth
// tick, so the figure dies and the poison still ends. From 4, death comes on the second tick and
// ticking stops with deathing set. From 3, the second tick would give -1, but death sets health to
// 0.
INSTANTIATE_TEST_SUITE_P(Cases, StickPoison,
                         ::testing::Values(PoisonCase{"FullHealthSurvivesWithTwo", 10, 2, true, false, 0, 4},
                                           PoisonCase{"EightDiesAtTheFourthTick", 8, 0, false, false, 0, 4},
                                           PoisonCase{"FourDiesAtTheSecondTickStillPoisoned", 4, 0, false,
                                                      true, 2, 2},
                                           PoisonCase{"ThreeDiesAtZeroNotBelow", 3, 0, false, true, 2, 2}),
                         [](const ::testing::TestParamInfo<PoisonCase>& info)
                         { return std::string(info.param.name); });

TEST(Stick, PoisonTicksOnlyOnceTheTimerPassesOneSecond)
{
    TestWorld world = figureWorld();
    stick& s = spawnFigure(world);
    s.deathing = true;
    figtest::frames(world, 4);
    EXPECT_EQ(s.deathingTimer, 1.0f);
    EXPECT_EQ(s.health, 10);
    figtest::frames(world, 1);
    EXPECT_EQ(s.health, 8);
    EXPECT_EQ(s.deathingCount, 1);
    // The timer restarts from 0 and does not carry the extra 0.25 s over, so at this frame length
    // ticks are 1.25 s apart.
    EXPECT_EQ(s.deathingTimer, 0.0f);
    EXPECT_EQ(barOf(s).localScale().x, 1.75f - 2.0f / 5.7f);
}

TEST(Stick, ADeadFigureIsNotPoisoned)
{
    TestWorld world = figureWorld();
    stick& s = spawnFigure(world);
    s.stayOff();
    s.deathing = true;
    // Five seconds would be four ticks on a living figure. Here the timer does not even start, and
    // the flag stays set because nothing clears it.
    figtest::frames(world, 20);
    EXPECT_EQ(s.health, 0);
    EXPECT_EQ(s.deathingTimer, 0.0f);
    EXPECT_TRUE(s.deathing);
}

TEST(Stick, OperationsTableNamesTheNoArgumentOperations)
{
    TestWorld world = figureWorld();
    stick& s = spawnFigure(world);
    engine::OperationTable ops;
    s.operations(ops);
    for (const char* name :
         {"stayOff", "deleteJoints", "changeZombie1", "changeZombie2", "changeZombie3", "BrokeJoint"})
    {
        EXPECT_TRUE(ops.find(name)) << name;
    }
    // Calling the entry must act on the figure that filled the table. deleteJoints suits this
    // because joint changes at once, without a frame.
    ops.find("deleteJoints")();
    EXPECT_FALSE(s.joint);
}
