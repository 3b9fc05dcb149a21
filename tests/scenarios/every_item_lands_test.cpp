// Every item of the inventory, pressed in its cell as a player does, falls from the spawn point and ends on
// the floor the right way up: inside the walls, above the floor's top, resting rather than flying, and
// turned no more than a little from how its picture is drawn. One case per line of assets/inventory.txt.
#include "engine/physics/physics.h"
#include "engine/scene/scene.h"
#include "engine/scene/subtree.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

using ragbox::testing::TestWorld;
using ragbox::testing::TestWorldBuilder;

namespace
{

// The arena: the floor's top and the walls' inner faces.
constexpr float kFloorTop = -5.75f;
constexpr float kWallLeft = -15.5f;
constexpr float kWallRight = 5.5f;

struct Cell
{
    std::string item; // the template
    int page;
};

void PrintTo(const Cell& c, std::ostream* os)
{
    *os << c.item << " (page " << c.page << ")";
}

// Items that roll by design, whose turn says nothing: the conveyor roller keeps turning, the ball bounces.
bool rolls(const std::string& item)
{
    return item == "traka1" || item == "basketball1";
}

// The cells of assets/inventory.txt: template, page, row, column, picture[, sound].
std::vector<Cell> inventoryCells()
{
    std::ifstream in(std::string(RAGBOX_TEST_DIR) + "/../assets/inventory.txt");
    std::vector<Cell> cells;
    std::string line;
    while (std::getline(in, line))
    {
        std::istringstream fields(line);
        Cell c;
        if (line.empty() || line[0] == '#' || !(fields >> c.item >> c.page))
        {
            continue;
        }
        cells.push_back(c);
    }
    return cells;
}

// The body that says which way an item is turned: the spawned copy's own, else its first child's with one
// (a figure's head, the spinner's stand).
const ragbox::engine::RigidBody* mainBody(const ragbox::engine::Object& copy)
{
    if (const auto* body = copy.getComponent<ragbox::engine::RigidBody>())
    {
        return body;
    }
    for (const auto* child : copy.children())
    {
        if (const auto* body = child->getComponent<ragbox::engine::RigidBody>())
        {
            return body;
        }
    }
    return nullptr;
}

class EveryItem : public ::testing::TestWithParam<Cell>
{
};

} // namespace

TEST_P(EveryItem, LandsUprightOnTheFloor)
{
    const Cell& c = GetParam();
    TestWorld game = TestWorldBuilder().gameScene().build();
    game.clearFloor();
    std::ostringstream script;
    script << "frames 2\npress page" << c.page << "Button\nframes 2\npress " << c.item << "Cell\nseconds 4";
    game.run(script.str());
    ragbox::engine::Object* copy = game.find(c.item + "(Clone)");
    ASSERT_NE(copy, nullptr) << "pressing " << c.item << "Cell spawned nothing";

    const ragbox::engine::RigidBody* body = mainBody(*copy);
    ASSERT_NE(body, nullptr) << c.item << " has no rigid body";
    const ragbox::engine::Object& turned = body->object();
    const float tilt = std::fabs(std::remainder(turned.rotation(), 360.0f));
    float lowest = 1e9f;
    float highest = -1e9f;
    float left = 1e9f;
    float right = -1e9f;
    float fastest = 0.0f;
    ragbox::engine::forEachInSubtree(*copy,
                                     [&](const ragbox::engine::Object& o)
                                     {
                                         if (const auto* b = o.getComponent<ragbox::engine::RigidBody>();
                                             b && o.activeInHierarchy())
                                         {
                                             lowest = std::min(lowest, o.position().y);
                                             highest = std::max(highest, o.position().y);
                                             left = std::min(left, o.position().x);
                                             right = std::max(right, o.position().x);
                                             fastest = std::max(fastest, b->velocity().length());
                                         }
                                     });
    std::printf("[measured] %s: tilt %.1f degrees, bodies y %.2f to %.2f, x %.2f to %.2f, fastest %.2f u/s\n",
                c.item.c_str(), tilt, lowest, highest, left, right, fastest);
    EXPECT_GT(lowest, kFloorTop) << "a body sank through the floor";
    EXPECT_LT(highest, kFloorTop + 4.0f) << "it rests on the floor (it was spawned at 1.5)";
    EXPECT_GT(left, kWallLeft);
    EXPECT_LT(right, kWallRight);
    if (!rolls(c.item))
    {
        EXPECT_LT(tilt, 15.0f) << "degrees from upright";
    }
}

INSTANTIATE_TEST_SUITE_P(Inventory, EveryItem, ::testing::ValuesIn(inventoryCells()),
                         [](const ::testing::TestParamInfo<Cell>& info) { return info.param.item; });
