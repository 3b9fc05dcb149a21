/*
 * Turns a press into a selection by matching the object's name against the device table. The
 * matching row's member pointers then say which handle and button of the world controller to
 * update.
 */
#include "devices/device_selection.h"

#include "devices/device_rows.h"
#include "devices/masina_za_sok.h"
#include "devices/switch_picture.h"
#include "engine/core/ref.h"
#include "engine/scene/object.h"
#include "world/display.h"

#include <string_view>

namespace ragbox
{

namespace
{

// The juice machine counts presses instead of being selected.
constexpr std::string_view kJuiceMachine = "masinaZaSok1(Clone)";

// The whole name must match: "magnet1" without "(Clone)" gives nullptr.
const DeviceRow* rowFor(std::string_view name)
{
    for (const DeviceRow& row : deviceRows())
    {
        if (row.name == name)
        {
            return &row;
        }
    }
    return nullptr;
}

} // namespace

void selectPressedDevice(display& world, engine::Object& pressed)
{
    if (pressed.name == kJuiceMachine)
    {
        if (auto* machine = pressed.getComponent<masinaZaSok>())
        {
            machine->increaseClick();
        }
        return;
    }
    const DeviceRow* row = rowFor(pressed.name);
    if (!row)
    {
        return;
    }
    // Replaces the device of this kind pressed before, and is set even when there is no button to
    // show.
    world.*(row->handle) = &pressed;
    engine::Object* button = (world.*(row->button)).get();
    if (!button)
    {
        return;
    }
    button->setActive(true);
    if (row->pictures && row->state)
    {
        showSwitchPicture(world.*(row->pictures), *button, row->state(world, pressed));
    }
}

} // namespace ragbox
