// Every device of the table is complete in the running game: its template spawns, pressing the copy selects
// it and shows its own button alone, the button is one that a press hides, and pressing it runs.
#include "devices/device_rows.h"
#include "tests/devices/device_world.h"
#include "world/device_buttons.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

using namespace ragbox;
using ragbox::testing::DeviceWorld;

namespace
{

// The template of a row: its spawned name without "(Clone)".
std::string templateOf(const DeviceRow& row)
{
    const std::string name(row.name);
    const std::string clone = "(Clone)";
    EXPECT_TRUE(name.ends_with(clone)) << name;
    // Cuts the last seven characters, so "top1(Clone)" gives "top1". The check above does not stop
    // the test, so a name without the suffix is reported but still cut.
    return name.substr(0, name.size() - clone.size());
}

// How often a member pointer occurs in a list (member pointers have no order, only equality).
template <class List, class Field> long occurrences(const List& list, Field field)
{
    return std::count(list.begin(), list.end(), field);
}

TEST(DeviceRows, AreTheGamesTenDevicesEachWithItsOwnHandleAndButton)
{
    // A set would hide a row listed twice; the counts of handles and buttons below catch that,
    // since both would then occur twice.
    std::set<std::string> names;
    std::vector<engine::Ref<engine::Object> display::*> handles;
    std::vector<engine::Ref<engine::Object> display::*> buttons;
    for (const DeviceRow& row : deviceRows())
    {
        names.insert(std::string(row.name));
        handles.push_back(row.handle);
        buttons.push_back(row.button);
        // The pictures and the state they show come as a pair: a row has both or neither.
        EXPECT_EQ(row.pictures == nullptr, row.state == nullptr) << row.name;
    }
    EXPECT_EQ(names,
              (std::set<std::string>{"top1(Clone)", "bomb1(Clone)", "bomb2(Clone)", "minobacac1(Clone)",
                                     "magnet1(Clone)", "sanke1(Clone)", "lampa1(Clone)", "zvucnik1(Clone)",
                                     "vatromet1(Clone)", "kisaMasina1(Clone)"}));
    const auto hidden = deviceButtonFields();
    // Equal sizes, together with each button occurring exactly once in both lists, prove that the
    // lists hold the same buttons. Size alone would miss a wrong entry, and the counts alone would
    // miss an extra one.
    EXPECT_EQ(hidden.size(), buttons.size()) << "a press hides exactly the devices' buttons";
    for (std::size_t i = 0; i < buttons.size(); ++i)
    {
        EXPECT_EQ(occurrences(handles, handles[i]), 1) << deviceRows()[i].name << " shares its handle";
        EXPECT_EQ(occurrences(buttons, buttons[i]), 1) << deviceRows()[i].name << " shares its button";
        EXPECT_EQ(occurrences(hidden, buttons[i]), 1)
            << deviceRows()[i].name << "'s button is not hidden by a press";
    }
}

// The parameter is an index into deviceRows(), not a row.
class EveryDeviceRow : public ::testing::TestWithParam<std::size_t>
{
};

TEST_P(EveryDeviceRow, SpawnsIsSelectedByAPressShowsOnlyItsButtonAndThatButtonRuns)
{
    const DeviceRow& row = deviceRows()[GetParam()];
    DeviceWorld world;
    display& controller = world.controller();
    // The row holds a pointer to a member of display, so it has to be applied to this world's
    // controller to reach the actual button.
    engine::Object* button = (controller.*row.button).get();
    ASSERT_NE(button, nullptr) << "the scene wires no button for " << row.name;
    EXPECT_FALSE(button->activeSelf()) << "a device button starts hidden";
    ASSERT_NE(button->getComponent<engine::Image>(), nullptr);

    engine::Object& device = world.spawn(templateOf(row), 0.0f, -4.5f);
    world.seconds(1.0f);
    world.tap(device);
    EXPECT_EQ((controller.*row.handle).get(), &device);
    EXPECT_EQ(world.shownButtons(), std::vector<std::string>{button->name});
    if (row.pictures)
    {
        // Stops the test before the list is indexed; entry 0 is the off picture and entry 1 the on
        // picture.
        ASSERT_EQ((controller.*row.pictures).size(), 2u);
        EXPECT_EQ(world.pictureOn(controller.*row.button), (controller.*row.pictures)[0])
            << "a switch that is off shows the off picture";
    }
    // The device is not touched after this press, because some devices, such as the bombs, are
    // removed by their own button.
    world.game.run("press " + button->name + "\nframes 5");
}

// The end of the range is exclusive, so a row added to the table gets its own test without a
// change here. The size is read when the tests are registered, before main runs.
INSTANTIATE_TEST_SUITE_P(DeviceRows, EveryDeviceRow, ::testing::Range<std::size_t>(0, deviceRows().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info)
                         {
                             // Test names may not contain brackets, so the name is cut at the
                             // first one: "lampa1(Clone)" becomes "lampa1". The names must stay
                             // distinct after the cut.
                             std::string name(deviceRows()[info.param].name);
                             return name.substr(0, name.find('('));
                         });

} // namespace
