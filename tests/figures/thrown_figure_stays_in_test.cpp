// A figure thrown as hard as the physics lets anything move (100 units a second), at either wall, at the
// floor or into a corner, stays in the arena: no part passes through a wall or the floor, whether the figure
// holds together or is torn apart by the blow.
#include "engine/physics/physics.h"
#include "figures/stick.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <ostream>
#include <sstream>
#include <string>

using namespace ragbox;
using ragbox::testing::TestWorld;
using ragbox::testing::TestWorldBuilder;

namespace
{

// The arena: the walls' inner faces and the floor's top.
constexpr float kWallLeft = -15.5f;
constexpr float kWallRight = 5.5f;
constexpr float kFloorTop = -5.75f;
// Box2D moves a body at most 2 units a 0.02 s step.
constexpr float kFastest = 100.0f;

struct Throw
{
    const char* name;
    engine::Vec2 direction; // unit vector
};

void PrintTo(const Throw& t, std::ostream* os)
{
    *os << t.name;
}

class ThrownFigure : public ::testing::TestWithParam<Throw>
{
};

} // namespace

TEST_P(ThrownFigure, StaysInsideTheArena)
{
    const Throw& t = GetParam();
    TestWorld game = TestWorldBuilder().gameScene().build();
    game.clearFloor();
    game.run("spawn Stick -5 -1.5\nseconds 1.5");
    stick* figure = game.get<stick>("Stick(Clone)");
    ASSERT_NE(figure, nullptr);
    const engine::Ref<stick> alive(figure);
    for (const auto* child : figure->object().children())
    {
        if (auto* body = child->getComponent<engine::RigidBody>())
        {
            body->setVelocity(t.direction * kFastest);
        }
    }
    // Until the figure is removed (2 s after it comes apart) or for 3 s: every part inside, every frame.
    float left = 0.0f;
    float right = -10.0f;
    float lowest = 0.0f;
    for (int frame = 0; frame < 180 && alive; ++frame)
    {
        game.run("frames 1");
        if (!alive)
        {
            break;
        }
        for (const auto* child : figure->object().children())
        {
            const engine::Vec2 p = child->position();
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            lowest = std::min(lowest, p.y);
        }
    }
    std::printf("[measured] thrown %s: parts x %.2f to %.2f, lowest %.2f\n", t.name, left, right, lowest);
    EXPECT_GT(left, kWallLeft);
    EXPECT_LT(right, kWallRight);
    EXPECT_GT(lowest, kFloorTop);
}

INSTANTIATE_TEST_SUITE_P(Hard, ThrownFigure,
                         ::testing::Values(Throw{"AtTheLeftWall", {-1.0f, 0.0f}},
                                           Throw{"AtTheRightWall", {1.0f, 0.0f}},
                                           Throw{"AtTheFloor", {0.0f, -1.0f}},
                                           Throw{"IntoTheLowerLeftCorner", {-0.6f, -0.8f}},
                                           Throw{"IntoTheLowerRightCorner", {0.6f, -0.8f}}),
                         [](const ::testing::TestParamInfo<Throw>& info) { return info.param.name; });
