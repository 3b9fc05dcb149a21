// Figures in the real game: they stand by themselves, survive being dragged about, and fall apart, bleed and
// go away when thrown hard at the floor.
#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "figures/stick.h"
#include "tests/support/case_names.h"
#include "tests/support/test_world.h"
#include "world/display.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

using namespace ragbox;
using ragbox::testing::TestWorld;
using ragbox::testing::TestWorldBuilder;

namespace
{

constexpr float kFrame = 1.0f / 60.0f;

// Takes the scene's loose things away, so that a figure has the floor to itself.
void clearFloor(TestWorld& game)
{
    game.clearFloor();
    game.run("frames 1");
}

// Spawns a figure where the inventory does (high above the floor) and lets it land and settle.
stick& spawnAndLand(TestWorld& game, const std::string& tmpl, float x)
{
    clearFloor(game);
    std::ostringstream s;
    s << "spawn " << tmpl << " " << x << " 1.5\nseconds 3";
    game.run(s.str());
    stick* figure = game.get<stick>(tmpl + "(Clone)");
    EXPECT_NE(figure, nullptr);
    return *figure;
}

engine::Object& part(stick& s, int i)
{
    return s.childrens[static_cast<std::size_t>(i)]->object();
}

int countNamed(TestWorld& game, const std::string& name)
{
    int n = 0;
    for (const auto& o : game.engine().scene().objects())
    {
        n += (o->name == name && !o->destroyRequested()) ? 1 : 0;
    }
    return n;
}

// Moves the pointer from rest to rest along a straight line, one step a frame, as a finger does: speeding up
// and slowing down, fastest (`speed` world units per second) half way.
void easePointer(TestWorld& game, engine::Vec2& at, engine::Vec2 to, float speed)
{
    // A smooth step's top speed is 1.5 times its mean speed.
    const float seconds = 1.5f * engine::distance(at, to) / speed;
    const int steps = std::max(1, static_cast<int>(seconds / kFrame + 0.5f));
    const engine::Vec2 from = at;
    for (int i = 1; i <= steps; ++i)
    {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        at = from + (to - from) * (t * t * (3.0f - 2.0f * t));
        std::ostringstream s;
        s << "pointer move " << at.x << " " << at.y << "\nframes 1";
        game.run(s.str());
    }
}

// Moves the pointer in a straight line at `speed` world units per second, one step a frame.
void movePointer(TestWorld& game, engine::Vec2& at, engine::Vec2 to, float speed)
{
    const float length = engine::distance(at, to);
    const int steps = std::max(1, static_cast<int>(length / speed / kFrame));
    const engine::Vec2 from = at;
    for (int i = 1; i <= steps; ++i)
    {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        at = from + (to - from) * t;
        std::ostringstream s;
        s << "pointer move " << at.x << " " << at.y << "\nframes 1";
        game.run(s.str());
    }
}

void pointer(TestWorld& game, const char* what, engine::Vec2 at)
{
    std::ostringstream s;
    s << "pointer " << what << " " << at.x << " " << at.y << "\nframes 1";
    game.run(s.str());
}

class FigureStands : public ::testing::TestWithParam<const char*>
{
};

} // namespace

TEST_P(FigureStands, ByItselfAfterLandingUntilItDies)
{
    TestWorld game = TestWorldBuilder().gameScene().build();
    stick& s = spawnAndLand(game, GetParam(), -5.0f);
    ASSERT_TRUE(s.stay);
    ASSERT_TRUE(s.joint);

    const engine::Vec2 head = part(s, 0).position();
    const engine::Vec2 torso = part(s, 1).position();
    const engine::Vec2 leftFoot = part(s, 8).position();
    const engine::Vec2 rightFoot = part(s, 10).position();
    EXPECT_NEAR(part(s, 1).rotation(), 0.0f, 5.0f);
    EXPECT_GT(head.y - torso.y, 0.4f);
    EXPECT_GT(torso.y - leftFoot.y, 0.5f);
    EXPECT_NEAR(leftFoot.y, rightFoot.y, 0.05f);

    // Several more seconds: it neither sinks, nor leans, nor slides.
    game.run("seconds 5");
    EXPECT_TRUE(s.stay);
    EXPECT_NEAR(part(s, 0).position().x, head.x, 0.05f);
    EXPECT_NEAR(part(s, 0).position().y, head.y, 0.05f);
    EXPECT_NEAR(part(s, 1).rotation(), 0.0f, 5.0f);
    EXPECT_EQ(s.health, 10);

    // Once dead it falls as a ragdoll: the head ends up much lower.
    s.stayOff();
    game.run("seconds 4");
    EXPECT_LT(part(s, 0).position().y, head.y - 0.8f);
}

TEST_P(FigureStands, AndComesToRestSoonAfterLanding)
{
    TestWorld game = TestWorldBuilder().gameScene().build();
    clearFloor(game);
    std::ostringstream spawn;
    spawn << "spawn " << GetParam() << " -5 1.5";
    game.run(spawn.str());
    stick* s = game.get<stick>(std::string(GetParam()) + "(Clone)");
    ASSERT_NE(s, nullptr);

    // It lands when its fall stops; the hard landing flings the arms about.
    const engine::RigidBody& torso = *part(*s, 1).getComponent<engine::RigidBody>();
    bool falling = false;
    int frames = 0;
    for (; frames < 300 && !(falling && torso.velocity().y > -1.0f); ++frames)
    {
        game.run("frames 1");
        falling = falling || torso.velocity().y < -5.0f;
    }
    ASSERT_LT(frames, 300) << "the figure never landed";

    // A player sees it come to rest: a second and a half later no part swings, nor starts to again.
    game.run("seconds 1.5");
    for (int frame = 0; frame < 60; ++frame)
    {
        game.run("frames 1");
        for (int i = 0; i <= 10; ++i)
        {
            ASSERT_LT(std::abs(part(*s, i).getComponent<engine::RigidBody>()->angularVelocity()), 10.0f)
                << "body part " << i << ", " << frame << " frames after the first check";
        }
    }
    EXPECT_TRUE(s->stay);
}

INSTANTIATE_TEST_SUITE_P(Looks, FigureStands, ::testing::Values("Stick", "Stick2", "Stick3"),
                         ::ragbox::testing::PrintedCaseName());

TEST(FigureScenario, DraggingAboutDoesNotBreakIt)
{
    TestWorld game = TestWorldBuilder().gameScene().build();
    stick& s = spawnAndLand(game, "Stick", -5.0f);
    engine::Ref<engine::Object> root(&s.object());

    // By the torso, then by the head, then by a foot: lifted, swung to and fro, put down again, each stroke
    // from rest to rest. A figure of 140 kg whose pointer turns back at full speed from one frame to the
    // next is jerked as by a throw (figure_feel_test.cpp throws and shakes it).
    for (int grabbed : {1, 0, 8})
    {
        SCOPED_TRACE("dragged by body part " + std::to_string(grabbed));
        engine::Vec2 at = part(s, grabbed).position();
        const engine::Vec2 start = at;
        pointer(game, "down", at);
        easePointer(game, at, start + engine::Vec2{0.0f, 3.0f}, 6.0f);
        ASSERT_GT(part(s, grabbed).position().y, start.y + 2.5f) << "the figure was not lifted";
        for (int i = 0; i < 2; ++i)
        {
            easePointer(game, at, start + engine::Vec2{2.5f, 3.5f}, 10.0f);
            easePointer(game, at, start + engine::Vec2{-2.5f, 2.5f}, 10.0f);
        }
        easePointer(game, at, start + engine::Vec2{0.0f, 0.2f}, 6.0f);
        pointer(game, "up", at);
        game.run("seconds 1.5");
        ASSERT_TRUE(root);
        EXPECT_TRUE(s.joint);
        EXPECT_TRUE(s.stay);
    }
    EXPECT_EQ(countNamed(game, "blood(Clone)"), 0);
    for (int i = 0; i <= 10; ++i)
    {
        // The torso holds no hinge: every other part hangs on it through its own.
        EXPECT_EQ(part(s, i).getComponent<engine::HingeJoint>() != nullptr, i != 1) << "body part " << i;
    }
}

TEST(FigureScenario, AHardThrowAtTheFloorBreaksItAndItGoesTwoSecondsLater)
{
    TestWorld game = TestWorldBuilder().gameScene().build();
    stick& s = spawnAndLand(game, "Stick", -5.0f);
    engine::Ref<engine::Object> root(&s.object());
    engine::Ref<engine::Object> foot(&part(s, 10));

    // Lift it by the torso (below the shoulders, where no arm overlaps it), wait until it hangs still, then
    // fling it at the floor. A throw that happens to land softly is tried again, up to three times.
    for (int attempt = 0; attempt < 3 && s.joint; ++attempt)
    {
        engine::Vec2 at = part(s, 1).position() + engine::Vec2{0.0f, -0.1f};
        const engine::Vec2 start = at;
        pointer(game, "down", at);
        movePointer(game, at, start + engine::Vec2{0.0f, 7.0f}, 8.0f);
        game.run("seconds 0.5");
        ASSERT_GT(part(s, 1).position().y, start.y + 6.0f) << "the figure was not lifted";
        movePointer(game, at, start + engine::Vec2{0.0f, 2.5f}, 70.0f);
        pointer(game, "up", at);
        for (int i = 0; i < 90 && s.joint; ++i)
        {
            game.run("frames 1");
        }
    }
    ASSERT_FALSE(s.joint) << "the figure survived three hard throws";
    const double brokeAt = game.engine().time().time();
    EXPECT_FALSE(s.stay);
    EXPECT_TRUE(s.timer);
    EXPECT_GE(countNamed(game, "blood(Clone)"), 1);
    // At least one hinge is gone; the parts fly apart.
    int hinges = 0;
    for (int i = 0; i <= 10; ++i)
    {
        hinges += part(s, i).getComponent<engine::HingeJoint>() ? 1 : 0;
    }
    EXPECT_LT(hinges, 10);

    while (root && game.engine().time().time() < brokeAt + 3.0)
    {
        game.run("frames 1");
    }
    const double removedAfter = game.engine().time().time() - brokeAt;
    EXPECT_FALSE(root);
    EXPECT_FALSE(foot);
    // The frame of the break already counts towards the 2 s.
    EXPECT_GT(removedAfter, 2.0 - 2 * kFrame);
    EXPECT_LT(removedAfter, 2.0 + 2 * kFrame);
}

TEST(FigureScenario, BloodFliesOutOfTheTorsoAndIsGoneAfterTwoSeconds)
{
    TestWorld game = TestWorldBuilder().gameScene().build();
    stick& s = spawnAndLand(game, "Stick", -5.0f);
    const engine::Vec2 torso = part(s, 1).position();
    s.createKrv(torso);
    engine::Object* krv = game.find("blood(Clone)");
    ASSERT_NE(krv, nullptr);
    engine::Ref<engine::Object> effect(krv);
    std::vector<engine::Ref<engine::Object>> drops;
    for (engine::Object* d : krv->children())
    {
        drops.emplace_back(d);
    }
    game.run("seconds 0.5");
    // The droplets scatter sideways from the torso; the figure's own body does not stop them.
    float left = torso.x;
    float right = torso.x;
    for (const auto& d : drops)
    {
        ASSERT_TRUE(d);
        left = std::min(left, d->position().x);
        right = std::max(right, d->position().x);
    }
    EXPECT_GT(right - left, 1.0f);
    EXPECT_TRUE(s.stay); // blood alone hurts nobody
    game.run("seconds 1.6");
    EXPECT_FALSE(effect);
}
