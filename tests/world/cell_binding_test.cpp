// An inventory cell whose binding is misspelt stops the game at load, naming the scene and the JSON path of
// the bad value, instead of a cell that silently does nothing when pressed.
#include "tests/support/case_names.h"
#include "tests/world/world_scene.h"

#include <gtest/gtest.h>

namespace ragbox::testing
{
namespace
{

// Loads a tiny world with one inventory cell per case and compares the error it raises with the
// expected text. Each case fills in the three names that the cell puts into the JSON, and the
// cases after the first spell one of them wrong. The test expects the correct cell to load and the
// others to end in an AssetError that gives the path and the reason.
struct MisspeltCell
{
    const char* what;
    const char* button;    // the button's operation
    const char* behaviour; // the behaviour the button names
    const char* realItem;  // the template the cell spawns
    const char* expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the struct's namespace.
void PrintTo(const MisspeltCell& c, std::ostream* os)
{
    *os << c.what;
}

nlohmann::json cell(const MisspeltCell& c)
{
    // The order of the cell's components matters: rect is 0, button 1 and createInstance 2, and
    // the expected texts begin with these indexes. The explicit array calls keep the library from
    // reading a list of string-led pairs as an object.
    return {
        {"name", "Canvas"},
        {"components", nlohmann::json::array({{{"type", "canvas"}}})},
        {"children",
         nlohmann::json::array(
             {{{"name", "StickCell"},
               {"components", nlohmann::json::array(
                                  {{{"type", "rect"}, {"sizeDelta", {100, 100}}},
                                   {{"type", "button"}, {"behaviour", c.behaviour}, {"operation", c.button}},
                                   {{"type", "createInstance"},
                                    {"rec", "Canvas/StickCell"},
                                    {"category", 1},
                                    {"realItem", c.realItem},
                                    {"swish", "swish"}}})}}})}};
}

class CellBindings : public ::testing::TestWithParam<MisspeltCell>
{
};

TEST_P(CellBindings, AreCheckedAtLoad)
{
    const MisspeltCell& c = GetParam();
    std::string error;
    try
    {
        // Only an AssetError is caught; after a load without one, error stays empty.
        smallWorld(nlohmann::json::array({worldCamera(), cell(c)}));
    }
    catch (const engine::AssetError& e)
    {
        error = e.what();
    }
    if (c.expected[0] == '\0')
    {
        EXPECT_EQ(error, "") << "a correct cell loads";
        return;
    }
    // The camera is object 0 and the canvas object 1, whose first child is the cell; the case's
    // own text goes on from the component index.
    EXPECT_NE(error.find("test scene: /objects/1/children/0/components/"), std::string::npos) << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Inventory, CellBindings,
    ::testing::Values(MisspeltCell{"a correct cell", "OnClickCreate", "createInstance", "Stick", ""},
                      MisspeltCell{"a misspelt template", "OnClickCreate", "createInstance", "Stik",
                                   "2/realItem: no template named 'Stik'"},
                      MisspeltCell{"a misspelt operation", "OnClickCreat", "createInstance", "Stick",
                                   "1/operation: 'createInstance' has no operation 'OnClickCreat'"},
                      MisspeltCell{"a misspelt behaviour", "OnClickCreate", "createInstanc", "Stick",
                                   "1/behaviour: no behaviour 'createInstanc' on this object"}),
    ::ragbox::testing::PrintedCaseName());

} // namespace
} // namespace ragbox::testing
