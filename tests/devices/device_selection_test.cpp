// The device selection: a pressed device becomes the one its kind's button drives, and only that button
// shows, with the picture of the device's state where it can be switched; the juice machine counts presses.
#include "devices/device_selection.h"
#include "devices/lampa.h"
#include "devices/magnet.h"
#include "devices/masina_za_sok.h"
#include "devices/zvucnik.h"
#include "figures/stick.h"
#include "tests/support/case_names.h"
#include "tests/support/floor_world.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ragbox;
using ragbox::testing::DeviceWorld;

namespace
{

using Handle = engine::Ref<engine::Object> display::*;
using Pictures = std::vector<const engine::Sprite*> display::*;

// Checks which device a press selects, first through a table and then through taps in a running
// world. A table row gives the object's name, the handle and button it must end up with, and the
// source of the button's picture. The parameterised test makes the object, sets its state, hides
// the buttons, calls the selection and compares the world with the row. The other tests tap
// spawned objects, so they also cover the way from a press to the selection, and what stays behind
// from one press to the next.
struct SelectionCase
{
    const char* name;   // the pressed object's name
    Handle handle;      // the handle that must name it; nullptr: none
    const char* button; // the one button shown; nullptr: none
    Pictures pictures;  // the pair the button's picture comes from; nullptr: it keeps its own
    bool on;            // the device's state, set before the press
};

// Switches a device's state on the pressed object (or the world's rain).
void setState(display& world, engine::Object& device, bool on)
{
    // The checks are independent, so an object that has none of these components is left as it is.
    // The value is written when it is false too, so a row never rests on a component's initial
    // state.
    if (auto* m = device.getComponent<magnet>())
    {
        m->magnetOn = on;
    }
    if (auto* l = device.getComponent<lampa>())
    {
        l->lampaOn = on;
    }
    if (auto* z = device.getComponent<zvucnik>())
    {
        z->musicOn = on;
    }
    // The rain's state is a field of the display and not of the machine, so the machine is known
    // by its name here. That is why deviceNamed can leave it without a component.
    if (device.name == "kisaMasina1(Clone)")
    {
        world.kis = on;
    }
}

// An object of that name, with the behaviour its kind's state lives in.
engine::Object& deviceNamed(DeviceWorld& world, const std::string& name)
{
    engine::Scene& scene = world.game.scene();
    // The object is made by name and not spawned from a template, so a table row depends on little
    // more than the name and the state component added below.
    engine::Object& o = scene.createObject(name);
    // Only the kinds whose state setState finds through a component get one. The other rows, the
    // rain machine's among them, test the name alone.
    if (name == "magnet1(Clone)")
    {
        scene.addComponent<magnet>(o);
    }
    else if (name == "lampa1(Clone)")
    {
        scene.addComponent<lampa>(o);
    }
    else if (name == "zvucnik1(Clone)")
    {
        scene.addComponent<zvucnik>(o);
    }
    return o;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SelectionCase. The " on" suffix tells apart the two rows of a device that can be switched, which
// share one name.
void PrintTo(const SelectionCase& c, std::ostream* os)
{
    *os << c.name << (c.on ? " on" : "");
}

class DeviceSelectionTable : public ::testing::TestWithParam<SelectionCase>
{
};

TEST_P(DeviceSelectionTable, PressedDeviceTakesItsHandleAndShowsOnlyItsButton)
{
    const SelectionCase& c = GetParam();
    DeviceWorld world;
    display& controller = world.controller();
    engine::Object& device = deviceNamed(world, c.name);
    setState(controller, device, c.on);
    // Read before the selection, so that a row without pictures can show that the button kept its
    // own. Rows without a button have nothing to look up, and their null is not compared later.
    const engine::Sprite* before =
        c.button ? world.game.find(c.button)->getComponent<engine::Image>()->sprite : nullptr;

    controller.otherButtonsOff(); // as the press does first
    // Called directly, without a tap, because the table's objects are placed by no one and only
    // the choice itself is under test.
    selectPressedDevice(controller, device);

    // Rows without a handle do not look at the handles at all; for them the check is that no
    // button shows.
    if (c.handle)
    {
        // The row holds a pointer to a member, which is applied to this world's controller. The
        // comparison is by address, so another object with the same name would not pass.
        EXPECT_EQ((controller.*(c.handle)).get(), &device);
    }
    // A row without a button gives an empty list, so one comparison covers both cases. Since it
    // compares whole lists, an extra button fails just as a missing one does.
    const std::vector<std::string> expected =
        c.button ? std::vector<std::string>{c.button} : std::vector<std::string>{};
    EXPECT_EQ(world.shownButtons(), expected);
    if (c.button)
    {
        const engine::Sprite* shown = world.game.find(c.button)->getComponent<engine::Image>()->sprite;
        if (c.pictures)
        {
            // Entry 0 is the picture for off and entry 1 the one for on: the lamp's row with true
            // expects lampaOn[1].
            EXPECT_EQ(shown, (controller.*(c.pictures))[c.on ? 1 : 0]);
        }
        else
        {
            EXPECT_EQ(shown, before);
        }
    }
}

// A device that can be switched has two rows, off and on, and the others have one. The magnet,
// zvucnik1 and kisaMasina1 rows all take their pictures from magnetOn; only the lamp has its own
// pair. The last rows show that the whole name must match: a missing "(Clone)" or a doubled one
// selects nothing.
INSTANTIATE_TEST_SUITE_P(
    EveryRow, DeviceSelectionTable,
    ::testing::Values(
        SelectionCase{"top1(Clone)", &display::globaltenkFire, "tenkButton", nullptr, false},
        SelectionCase{"bomb1(Clone)", &display::globalDetonate, "detonateButton", nullptr, false},
        SelectionCase{"bomb2(Clone)", &display::globalDetonate2, "detonate2Button", nullptr, false},
        SelectionCase{"minobacac1(Clone)", &display::globalminobacacFire, "minobacacButton", nullptr, false},
        SelectionCase{"magnet1(Clone)", &display::globalmagnetGo, "magnetButton", &display::magnetOn, false},
        SelectionCase{"magnet1(Clone)", &display::globalmagnetGo, "magnetButton", &display::magnetOn, true},
        SelectionCase{"sanke1(Clone)", &display::globalautoGo, "autoButton", nullptr, false},
        SelectionCase{"lampa1(Clone)", &display::globallampaGo, "lampaButton", &display::lampaOn, false},
        SelectionCase{"lampa1(Clone)", &display::globallampaGo, "lampaButton", &display::lampaOn, true},
        SelectionCase{"zvucnik1(Clone)", &display::globalzvucnikGo, "zvucnikButton", &display::magnetOn,
                      false},
        SelectionCase{"zvucnik1(Clone)", &display::globalzvucnikGo, "zvucnikButton", &display::magnetOn,
                      true},
        SelectionCase{"vatromet1(Clone)", &display::globalVatromet, "vatrometButton", nullptr, false},
        SelectionCase{"kisaMasina1(Clone)", &display::globalKisaGo, "kisaButton", &display::magnetOn, false},
        SelectionCase{"kisaMasina1(Clone)", &display::globalKisaGo, "kisaButton", &display::magnetOn, true},
        // Names that only look like devices select nothing.
        SelectionCase{"magnet1", nullptr, nullptr, nullptr, false},
        SelectionCase{"bomb1(Clone)(Clone)", nullptr, nullptr, nullptr, false},
        SelectionCase{"crate(Clone)", nullptr, nullptr, nullptr, false}),
    ::ragbox::testing::PrintedCaseName());

TEST(DeviceSelection, PressingABombShowsTheDetonatorUntilAFigureIsPressed)
{
    DeviceWorld world;
    engine::Object& bomb = world.spawn("bomb1", -3.0f, -5.0f);
    world.seconds(0.5f);
    world.tap(bomb);
    EXPECT_EQ(world.shownButtons(), std::vector<std::string>{"detonateButton"});
    EXPECT_EQ(world.controller().globalDetonate.get(), &bomb);

    world.game.run("spawn Stick 2 -1.5");
    world.seconds(1.5f);
    // The tap goes to the position of one of the figure's children, not to that of its root
    // object.
    world.tap(world.game.find("Stick(Clone)")->child(1)->position());
    EXPECT_TRUE(world.shownButtons().empty());
    // Hiding the button does not clear the handle, so a handle that is set does not mean its
    // button is showing.
    EXPECT_EQ(world.controller().globalDetonate.get(), &bomb) << "the handle keeps its bomb";
}

TEST(DeviceSelection, TheHandleFollowsTheMagnetPressedLast)
{
    DeviceWorld world;
    engine::Object& first = world.spawn("magnet1", -3.0f, -5.0f);
    engine::Object& second = world.spawn("magnet1", 3.0f, -5.0f);
    world.seconds(0.5f);
    // Only the second magnet is on, so the picture reveals whose state was read: entry 0 after the
    // first press and entry 1 after the second. A picture that was not renewed on the second press
    // would still be entry 0.
    second.getComponent<magnet>()->magnetOn = true;

    world.tap(first);
    EXPECT_EQ(world.controller().globalmagnetGo.get(), &first);
    EXPECT_EQ(world.pictureOn(world.controller().magnetButton), world.controller().magnetOn[0]);
    world.tap(second);
    EXPECT_EQ(world.controller().globalmagnetGo.get(), &second);
    EXPECT_EQ(world.pictureOn(world.controller().magnetButton), world.controller().magnetOn[1]);
    // Both magnets are driven by the same button, so two presses still leave one name in the list.
    EXPECT_EQ(world.shownButtons(), std::vector<std::string>{"magnetButton"});
}

TEST(DeviceSelection, PressingTheJuiceMachineCountsAndShowsNoButton)
{
    DeviceWorld world;
    engine::Object& machine = world.spawn("masinaZaSok1", 0.0f, -3.5f);
    world.seconds(1.0f);
    // The machine hangs below its position, where the bottles come out: press its middle.
    const engine::Vec2 middle = machine.position() + engine::Vec2{0.0f, -1.0f};
    world.tap(middle);
    // The count is kept in the machine's own component, and no handle of the display is involved.
    EXPECT_EQ(machine.getComponent<masinaZaSok>()->clicks, 1);
    EXPECT_TRUE(world.shownButtons().empty());
    world.tap(middle);
    EXPECT_EQ(machine.getComponent<masinaZaSok>()->clicks, 2);
    // Looked at straight after the second tap: two presses have put no bottle into the world by
    // then.
    EXPECT_EQ(world.count("sokFlasica(Clone)"), 0);
}

} // namespace
