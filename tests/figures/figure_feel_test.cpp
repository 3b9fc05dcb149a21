// How figures feel in the real game, played through the pointer and the game's own machines: a living figure
// springs back to its standing pose after a drag or a shot, a small bomb among figures can be watched, the
// pushes of the jump pad, the spinner, the coil and the machines throw a figure without tearing it apart,
// dragging never tears a joint and a hard throw at the floor or a wall does. Each case prints what it
// measured ("[measured] ...").
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/render.h"
#include "figures/stick.h"
#include "hazards/top.h"
#include "hazards/wash.h"
#include "tests/support/test_world.h"
#include "world/display.h"

#include <box2d/box2d.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

using namespace ragbox;
using ragbox::testing::TestWorld;
using ragbox::testing::TestWorldBuilder;

namespace
{

// One physics step a frame: 0.02 s of real time, which is one 0.005 s step in slow motion too.
constexpr float kFrame = 0.02f;
constexpr float kFloorTop = -5.75f;
// Body parts whose hinge runs a motor while a figure stands.
constexpr int kMotorParts[] = {0, 2, 7, 8, 9, 10};

engine::Object& part(stick& s, int i)
{
    return s.childrens[static_cast<std::size_t>(i)]->object();
}

engine::HingeJoint* hinge(stick& s, int i)
{
    return part(s, i).getComponent<engine::HingeJoint>();
}

// Joints a figure has left; none once it is gone.
int hingesLeft(const engine::Ref<stick>& figure)
{
    if (!figure)
    {
        return 0;
    }
    stick& s = *figure;
    int n = 0;
    for (int i = 0; i <= 10; ++i)
    {
        n += hinge(s, i) ? 1 : 0;
    }
    return n;
}

// The worst angle off the standing pose over the motored joints, in degrees.
float worstMotorAngle(stick& s)
{
    float worst = 0.0f;
    for (int i : kMotorParts)
    {
        if (engine::HingeJoint* h = hinge(s, i))
        {
            worst = std::max(worst, std::abs(h->jointAngle()));
        }
    }
    return worst;
}

struct Feel
{
    TestWorld game;
    // The largest reaction force each figure joint carried so far, newtons, by "figure/part".
    std::map<std::string, float> peak;

    explicit Feel(engine::Vec2 view = {1280.0f, 720.0f})
        : game(TestWorldBuilder().gameScene().viewPixels(view).build())
    {
        game.clearFloor();
        game.run("frames 1");
    }

    display& controller() { return *game.engine().mainCamera()->object().getComponent<display>(); }

    void frames(int n)
    {
        for (int k = 0; k < n; ++k)
        {
            game.frames(1, kFrame);
            recordForces();
        }
    }
    void seconds(float s) { frames(static_cast<int>(s / kFrame + 0.5f)); }

    void recordForces()
    {
        int figure = 0;
        for (const auto& o : game.scene().objects())
        {
            stick* s = o->getComponent<stick>();
            if (!s || o->destroyRequested() || !o->activeInHierarchy() || s->childrens.size() < 11)
            {
                continue;
            }
            for (int i = 0; i <= 10; ++i)
            {
                if (engine::HingeJoint* h = hinge(*s, i))
                {
                    float& p = peak[std::to_string(figure) + "/" + part(*s, i).name];
                    const float f = engine::distance(h->reactionForce(), engine::Vec2{});
                    p = std::max(p, f);
                }
            }
            ++figure;
        }
    }

    std::string peaks() const
    {
        std::ostringstream out;
        std::map<std::string, float> byPart;
        for (const auto& [key, value] : peak)
        {
            float& p = byPart[key.substr(key.find('/') + 1)];
            p = std::max(p, value);
        }
        for (const auto& [name, value] : byPart)
        {
            out << " " << name << "=" << static_cast<int>(value);
        }
        return out.str();
    }

    stick& standingFigure(float x, int k = 0)
    {
        std::ostringstream s;
        s << "spawn Stick " << x << " -3";
        game.run(s.str());
        seconds(2.0f);
        stick* figure = game.scene().find("Stick(Clone)", k)->getComponent<stick>();
        EXPECT_TRUE(figure->stay);
        return *figure;
    }

    engine::Object& spawn(const std::string& tmpl, float x, float y)
    {
        std::ostringstream s;
        s << "spawn " << tmpl << " " << x << " " << y;
        game.run(s.str());
        frames(1);
        return *game.find(tmpl + "(Clone)");
    }

    void pointer(const char* what, engine::Vec2 at)
    {
        std::ostringstream s;
        s << "pointer " << what << " " << at.x << " " << at.y;
        game.run(s.str());
        frames(1);
    }

    // Moves the pointer in a straight line at `speed` world units per second, one step a frame.
    void movePointer(engine::Vec2& at, engine::Vec2 to, float speed)
    {
        const int steps = std::max(1, static_cast<int>(engine::distance(at, to) / speed / kFrame + 0.5f));
        const engine::Vec2 from = at;
        for (int i = 1; i <= steps; ++i)
        {
            at = from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps));
            pointer("move", at);
        }
    }

    // Moves the pointer from rest to rest along a straight line, fastest (at most `speed`) half way.
    void easePointer(engine::Vec2& at, engine::Vec2 to, float speed)
    {
        // A smooth step's top speed is 1.5 times its mean speed.
        const float seconds = 1.5f * engine::distance(at, to) / speed;
        const int steps = std::max(1, static_cast<int>(seconds / kFrame + 0.5f));
        const engine::Vec2 from = at;
        for (int i = 1; i <= steps; ++i)
        {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            at = from + (to - from) * (t * t * (3.0f - 2.0f * t));
            pointer("move", at);
        }
    }

    // The camera's view in world units: x from left to right, y from bottom to top.
    struct View
    {
        float left, right, bottom, top;
    };
    View view()
    {
        const engine::Camera& camera = *game.engine().mainCamera();
        const engine::Vec2 c = camera.object().position();
        const float h = camera.orthographicSize;
        const float w = h * camera.aspect();
        return {c.x - w, c.x + w, c.y - h, c.y + h};
    }

    bool anyPartInView(const engine::Ref<stick>& figure)
    {
        if (!figure)
        {
            return false;
        }
        stick& s = *figure;
        const View v = view();
        for (int i = 0; i <= 10; ++i)
        {
            const engine::Vec2 p = part(s, i).position();
            if (p.x >= v.left && p.x <= v.right && p.y >= v.bottom && p.y <= v.top)
            {
                return true;
            }
        }
        return false;
    }
};

} // namespace

// ---------------------------------------------------------------------------------------------------------
// A living figure springs back.

TEST(FigureFeel, ADragByTheHeadIsUndoneSoonAfterTheFigureIsLetGo)
{
    Feel feel;
    stick& s = feel.standingFigure(-3.0f);
    engine::Vec2 at = part(s, 0).position();
    feel.pointer("down", at);
    feel.movePointer(at, at + engine::Vec2{2.0f, 0.0f}, 4.0f);
    feel.seconds(0.3f);
    const float bent = worstMotorAngle(s);
    feel.pointer("up", at);
    feel.seconds(1.5f);
    const float after = worstMotorAngle(s);
    std::printf("[measured] drag by the head: %.1f deg off while held, %.1f deg 1.5 s after; peaks%s\n", bent,
                after, feel.peaks().c_str());
    EXPECT_TRUE(s.stay);
    EXPECT_TRUE(s.joint);
    EXPECT_GT(bent, 5.0f) << "the drag bends the figure";
    EXPECT_LT(after, 5.0f);
}

TEST(FigureFeel, ABulletMovesTheStruckPartAndTheFigureRecovers)
{
    Feel feel;
    stick& s = feel.standingFigure(-3.0f);
    feel.controller(); // the scene's world controller is there
    engine::Object& head = part(s, 0);
    const engine::Vec2 start = head.position();
    const float startAngle = head.rotation();
    engine::Object& bullet = feel.spawn("metak", start.x - 1.0f, start.y);
    bullet.getComponent<engine::RigidBody>()->addForce({1500.0f, 0.0f});
    float moved = 0.0f;
    float turned = 0.0f;
    for (int f = 0; f < 25; ++f)
    {
        feel.frames(1);
        moved = std::max(moved, engine::distance(head.position(), start));
        turned = std::max(turned, std::abs(head.rotation() - startAngle));
    }
    feel.seconds(2.0f);
    const float after = worstMotorAngle(s);
    std::printf("[measured] bullet at the head: moved %.2f, turned %.1f deg; %.1f deg off 2.5 s later\n",
                moved, turned, after);
    EXPECT_TRUE(moved >= 0.1f || turned >= 3.0f);
    EXPECT_TRUE(s.joint);
    EXPECT_LT(after, 5.0f);
}

// A figure left standing falls asleep with its motors set; woken by a drag by the head, it bends and springs
// back as an awake one does, and falls asleep again.
bool asleep(stick& s)
{
    for (int i = 0; i <= 10; ++i)
    {
        auto* body = part(s, i).getComponent<engine::RigidBody>();
        if (body && body->box2dBody() && body->box2dBody()->IsAwake())
        {
            return false;
        }
    }
    return true;
}

TEST(FigureFeel, ASleepingFigureDraggedByTheHeadWakesAndStandsUpAgain)
{
    Feel feel;
    stick& s = feel.standingFigure(-3.0f);
    int frames = 0;
    for (; frames < 500 && !asleep(s); ++frames)
    {
        feel.frames(1);
    }
    ASSERT_TRUE(asleep(s)) << "a figure left standing falls asleep";
    feel.seconds(1.0f);
    ASSERT_TRUE(asleep(s)) << "and stays asleep";

    engine::Vec2 at = part(s, 0).position();
    feel.pointer("down", at);
    feel.movePointer(at, at + engine::Vec2{2.0f, 0.0f}, 4.0f);
    feel.seconds(0.3f);
    const float bent = worstMotorAngle(s);
    const bool woke = !asleep(s);
    feel.pointer("up", at);
    feel.seconds(2.0f);
    const float after = worstMotorAngle(s);
    std::printf("[measured] asleep after %d frames, dragged by the head: %.1f deg off, %.1f deg 2 s later\n",
                frames, bent, after);
    EXPECT_TRUE(s.stay);
    EXPECT_TRUE(s.joint);
    EXPECT_TRUE(woke);
    EXPECT_GT(bent, 3.0f) << "the drag bends the figure";
    EXPECT_LT(after, 5.0f) << "and it stands up again";
    for (int f = 0; f < 500 && !asleep(s); ++f)
    {
        feel.frames(1);
    }
    EXPECT_TRUE(asleep(s)) << "standing again, it falls asleep again";
}

// ---------------------------------------------------------------------------------------------------------
// A small bomb among six figures.

TEST(FigureFeel, ASmallBombAmongSixFiguresCanBeWatched)
{
    Feel feel;
    const float bombX = 0.0f;
    std::vector<stick*> figures;
    const float offsets[] = {-1.0f, 2.0f, -3.0f, 4.0f, -5.0f, 6.0f};
    for (int k = 0; k < 6; ++k)
    {
        figures.push_back(&feel.standingFigure(bombX + offsets[k], k));
    }
    engine::Object& bomb = feel.spawn("bomb1", bombX, kFloorTop + 0.3f);
    feel.seconds(1.0f);
    const engine::Vec2 at = bomb.position();
    feel.pointer("down", at);
    feel.pointer("up", at);
    feel.game.run("press detonateButton");
    feel.frames(1);
    int killed = 0;
    for (stick* s : figures)
    {
        killed += s->stay ? 0 : 1;
    }
    feel.frames(49); // 1 s of real time after the blast
    int inView = 0;
    std::string where;
    for (stick* s : figures)
    {
        inView += feel.anyPartInView(engine::Ref<stick>(s)) ? 1 : 0;
        where += " (" + std::to_string(part(*s, 1).position().x).substr(0, 5) + ", " +
                 std::to_string(part(*s, 1).position().y).substr(0, 5) + ")";
    }
    std::printf("[measured] small bomb: %d of 6 killed, %d of 6 in view 1 s later; torsos at%s; peaks%s\n",
                killed, inView, where.c_str(), feel.peaks().c_str());
    EXPECT_EQ(killed, 6);
    EXPECT_GE(inView, 4);
}

// ---------------------------------------------------------------------------------------------------------
// Pushes that throw a figure.

TEST(FigureFeel, TheJumpPadThrowsAFigureThatComesBack)
{
    Feel feel;
    feel.spawn("skakaonica1", -3.0f, kFloorTop + 0.25f);
    feel.seconds(1.0f);
    feel.game.run("spawn Stick -3 -2");
    engine::Ref<stick> s = feel.game.get<stick>("Stick(Clone)");
    float top = -100.0f;
    int outFrames = 0;
    int backAt = -1;
    bool left = false;
    for (int f = 0; f < 300; ++f)
    {
        feel.frames(1);
        top = s ? std::max(top, part(*s, 1).position().y) : top;
        const bool in = feel.anyPartInView(s);
        left = left || !in;
        outFrames += in ? 0 : 1;
        if (left && in && backAt < 0)
        {
            backAt = f;
        }
    }
    std::printf(
        "[measured] jump pad: torso rose to %.1f, out of view %.2f s, %d of 10 joints left; peaks%s\n", top,
        outFrames * kFrame, hingesLeft(s), feel.peaks().c_str());
    EXPECT_LT(outFrames * kFrame, 3.0f);
    EXPECT_EQ(hingesLeft(s), 10);
}

struct PushCase
{
    const char* name;
    const char* machine;
    float machineY;
};

class FigureFeelPush : public ::testing::TestWithParam<PushCase>
{
};

TEST_P(FigureFeelPush, ThrowsTheFigureWithoutTearingIt)
{
    const PushCase& c = GetParam();
    Feel feel;
    feel.spawn(c.machine, 0.0f, c.machineY);
    feel.seconds(1.0f);
    feel.game.run("spawn Stick -1 -2");
    engine::Ref<stick> s = feel.game.get<stick>("Stick(Clone)");
    feel.seconds(0.2f);
    // Pushed into the machine by the torso.
    engine::Vec2 at = part(*s, 1).position();
    feel.pointer("down", at);
    feel.movePointer(at, {0.0f, at.y}, 4.0f);
    feel.pointer("up", at);
    feel.seconds(1.5f);
    std::printf("[measured] %s: %d of 10 joints left; peaks%s\n", c.name, hingesLeft(s),
                feel.peaks().c_str());
    ASSERT_TRUE(s);
    EXPECT_FALSE(s->stay);
    EXPECT_EQ(hingesLeft(s), 10);
}

INSTANTIATE_TEST_SUITE_P(Machines, FigureFeelPush,
                         ::testing::Values(PushCase{"Spinner", "vrteska1", kFloorTop + 0.85f},
                                           PushCase{"Coil", "tesla1", kFloorTop + 0.85f}),
                         [](const ::testing::TestParamInfo<PushCase>& info) { return info.param.name; });

struct CopyCase
{
    const char* name;
    const char* machine;
    float machineX;
    float machineY;
};

class FigureFeelCopy : public ::testing::TestWithParam<CopyCase>
{
};

TEST_P(FigureFeelCopy, TheThrownCopyFliesAVisibleArcInOnePiece)
{
    const CopyCase& c = GetParam();
    Feel feel;
    engine::Object& machine = feel.spawn(c.machine, c.machineX, c.machineY);
    feel.seconds(1.0f);
    stick& s = feel.standingFigure(c.machineX - 4.0f);
    engine::Vec2 at = part(s, 1).position();
    feel.pointer("down", at);
    feel.movePointer(at, {c.machineX, machine.position().y}, 6.0f);
    feel.pointer("up", at);
    int waited = 0;
    while (feel.game.countNamed("Stick(Clone)") == 0 && waited < 200)
    {
        feel.frames(1);
        ++waited;
    }
    ASSERT_EQ(feel.game.countNamed("Stick(Clone)"), 1);
    engine::Ref<stick> copy = feel.game.get<stick>("Stick(Clone)");
    feel.peak.clear();
    int visible = 0;
    for (; visible < 150 && feel.anyPartInView(copy); ++visible)
    {
        feel.frames(1);
    }
    feel.seconds(1.0f);
    std::printf("[measured] %s copy: in view %.2f s (of 3 s watched), %d of 10 joints left; peaks%s\n",
                c.name, visible * kFrame, hingesLeft(copy), feel.peaks().c_str());
    EXPECT_GE(visible * kFrame, 0.5f);
    EXPECT_EQ(hingesLeft(copy), 10);
}

INSTANTIATE_TEST_SUITE_P(Machines, FigureFeelCopy,
                         ::testing::Values(CopyCase{"Cannon", "cannon1", 4.0f, kFloorTop + 0.72f},
                                           CopyCase{"WashingMachine", "wash1", 2.0f, kFloorTop + 0.85f}),
                         [](const ::testing::TestParamInfo<CopyCase>& info) { return info.param.name; });

// ---------------------------------------------------------------------------------------------------------
// Dragging never tears a joint; a hard throw does.

class FigureFeelDrag : public ::testing::TestWithParam<int>
{
};

TEST_P(FigureFeelDrag, AtFifteenUnitsASecondByAnyPartTearsNothing)
{
    const int grabbed = GetParam();
    Feel feel;
    stick& s = feel.standingFigure(-3.0f);
    const engine::Ref<stick> figure(&s);
    engine::Vec2 at = part(s, grabbed).position();
    const engine::Vec2 start = at;
    feel.pointer("down", at);
    // Lifted, swung to and fro and put down as a finger does it, speeding up and slowing down within a tenth
    // of a second or more, at up to 15 units a second: wide sweeps, then a quick shake.
    feel.easePointer(at, start + engine::Vec2{0.0f, 3.0f}, 10.0f);
    const engine::Vec2 centre = at;
    for (const auto& [amplitude, cycles] : {std::pair{3.0f, 2}, std::pair{1.5f, 3}})
    {
        const float omega = 15.0f / amplitude;
        const int frames = static_cast<int>(static_cast<float>(cycles) * 2.0f * 3.14159265f / omega / kFrame);
        for (int f = 1; f <= frames; ++f)
        {
            const float phase = omega * static_cast<float>(f) * kFrame;
            at = centre + engine::Vec2{amplitude * (1.0f - std::cos(phase)), 0.0f};
            feel.pointer("move", at);
        }
    }
    feel.easePointer(at, start + engine::Vec2{0.0f, 0.3f}, 10.0f);
    feel.pointer("up", at);
    feel.seconds(1.0f);
    std::printf("[measured] drag by part %d at 15/s: %d of 10 joints left; peaks%s\n", grabbed,
                hingesLeft(figure), feel.peaks().c_str());
    EXPECT_EQ(hingesLeft(figure), 10);
}

INSTANTIATE_TEST_SUITE_P(EveryPart, FigureFeelDrag, ::testing::Range(0, 11),
                         [](const ::testing::TestParamInfo<int>& info)
                         { return "Part" + std::to_string(info.param); });

struct ThrowCase
{
    const char* name;
    engine::Vec2 direction; // unit vector of the throw
    float speed;            // world units per second
};

class FigureFeelThrow : public ::testing::TestWithParam<ThrowCase>
{
};

TEST_P(FigureFeelThrow, TearsAJoint)
{
    const ThrowCase& c = GetParam();
    Feel feel;
    stick& s = feel.standingFigure(-3.0f);
    const engine::Ref<stick> figure(&s);
    engine::Vec2 at = part(s, 1).position() + engine::Vec2{0.0f, -0.1f};
    feel.pointer("down", at);
    // Held high above the middle, swung at the floor or the wall, let go short of it.
    feel.movePointer(at, {-3.0f, 1.0f}, 8.0f);
    feel.seconds(0.6f);
    const engine::Vec2 release = at + c.direction * 3.0f;
    feel.movePointer(at, release, c.speed);
    feel.pointer("up", at);
    const float speed =
        engine::distance(part(s, 1).getComponent<engine::RigidBody>()->velocity(), engine::Vec2{});
    feel.seconds(1.5f);
    std::printf("[measured] throw %s at %.0f/s (torso %.0f/s when let go): %d of 10 joints left; peaks%s\n",
                c.name, c.speed, speed, hingesLeft(figure), feel.peaks().c_str());
    EXPECT_LT(hingesLeft(figure), 10);
}

INSTANTIATE_TEST_SUITE_P(Throws, FigureFeelThrow,
                         ::testing::Values(ThrowCase{"FloorAt30", {0.0f, -1.0f}, 30.0f},
                                           ThrowCase{"LeftWallAt30", {-1.0f, 0.0f}, 30.0f}),
                         [](const ::testing::TestParamInfo<ThrowCase>& info) { return info.param.name; });
