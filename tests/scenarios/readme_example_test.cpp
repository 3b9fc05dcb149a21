// The README's example script does what it promises a newcomer: it grabs the figure it spawns and throws it.
#include "tests/support/test_world.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <string>

using ragbox::testing::TestWorld;
using ragbox::testing::TestWorldBuilder;

namespace
{

// The script lines of the README's example, without its dump and screenshot lines (the test reads the
// state itself).
std::string readmeExample()
{
    std::ifstream in(std::string(RAGBOX_TEST_DIR) + "/../README.md");
    std::string line;
    while (std::getline(in, line) && line.rfind("`--headless --script FILE` runs a scripted game", 0) != 0)
    {
    }
    while (std::getline(in, line) && line != "```")
    {
    }
    std::string script;
    while (std::getline(in, line) && line != "```")
    {
        if (line.rfind("dump ", 0) != 0 && line.rfind("screenshot ", 0) != 0)
        {
            script += line + "\n";
        }
    }
    return script;
}

TEST(ReadmeExample, GrabsTheSpawnedFigureByTheHeadAndThrowsIt)
{
    const std::string script = readmeExample();
    ASSERT_NE(script.find("pointer down"), std::string::npos) << script;
    TestWorld world = TestWorldBuilder().gameScene().build();
    world.run(script);
    const nlohmann::json state = world.dump();
    const nlohmann::json* figure = TestWorld::object(state, "Stick(Clone)");
    ASSERT_NE(figure, nullptr);
    const nlohmann::json* head = nullptr;
    for (const auto& o : state["objects"])
    {
        if (o["parent"] == (*figure)["id"] && o["name"] == "Head")
        {
            head = &o;
        }
    }
    ASSERT_NE(head, nullptr);
    // Spawned at the middle, it lands several units away, still in one piece.
    EXPECT_GT((*head)["x"].get<float>(), 4.0f) << script;
    EXPECT_TRUE((*figure)["behaviours"]["stick"]["joint"].get<bool>());
}

} // namespace
