#include "devices/device_selection.h"

#include "devices/lampa.h"
#include "devices/magnet.h"
#include "devices/masina_za_sok.h"
#include "devices/switch_picture.h"
#include "devices/zvucnik.h"
#include "engine/core/ref.h"
#include "engine/scene/object.h"
#include "world/display.h"

#include <array>
#include <string_view>
#include <vector>

namespace ragbox
{

namespace
{

using Handle = engine::Ref<engine::Object> display::*;
using Pictures = std::vector<const engine::Sprite*> display::*;
// The on or off state that a switchable device's button shows.
using StateOf = bool (*)(const display& world, const engine::Object& device);

bool magnetState(const display&, const engine::Object& device)
{
    const auto* m = device.getComponent<magnet>();
    return m && m->magnetOn;
}

bool lampState(const display&, const engine::Object& device)
{
    const auto* l = device.getComponent<lampa>();
    return l && l->lampaOn;
}

bool musicState(const display&, const engine::Object& device)
{
    const auto* z = device.getComponent<zvucnik>();
    return z && z->musicOn;
}

// The rain machine keeps no state: its button follows the world's rain.
bool rainState(const display& world, const engine::Object&)
{
    return world.kis;
}

struct Row
{
    std::string_view name;
    Handle handle;
    Handle button;
    Pictures pictures; // nullptr: the button keeps its picture
    StateOf state;     // nullptr with no pictures
};

// Compared in this order; the first equal name acts.
const std::array<Row, 10> kDevices{{
    {"top1(Clone)", &display::globaltenkFire, &display::tenkButton, nullptr, nullptr},
    {"bomb1(Clone)", &display::globalDetonate, &display::detonateButton, nullptr, nullptr},
    {"bomb2(Clone)", &display::globalDetonate2, &display::detonate2Button, nullptr, nullptr},
    {"minobacac1(Clone)", &display::globalminobacacFire, &display::minobacacButton, nullptr, nullptr},
    {"magnet1(Clone)", &display::globalmagnetGo, &display::magnetButton, &display::magnetOn, magnetState},
    {"sanke1(Clone)", &display::globalautoGo, &display::autoButton, nullptr, nullptr},
    {"lampa1(Clone)", &display::globallampaGo, &display::lampaButton, &display::lampaOn, lampState},
    {"zvucnik1(Clone)", &display::globalzvucnikGo, &display::zvucnikButton, &display::magnetOn, musicState},
    {"vatromet1(Clone)", &display::globalVatromet, &display::vatrometButton, nullptr, nullptr},
    {"kisaMasina1(Clone)", &display::globalKisaGo, &display::kisaButton, &display::magnetOn, rainState},
}};

// The juice machine counts presses instead of being selected.
constexpr std::string_view kJuiceMachine = "masinaZaSok1(Clone)";

const Row* rowFor(std::string_view name)
{
    for (const Row& row : kDevices)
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
    const Row* row = rowFor(pressed.name);
    if (!row)
    {
        return;
    }
    world.*(row->handle) = &pressed;
    engine::Object* button = (world.*(row->button)).get();
    if (!button)
    {
        return;
    }
    button->setActive(true);
    if (row->pictures)
    {
        showSwitchPicture(world.*(row->pictures), *button, row->state(world, pressed));
    }
}

} // namespace ragbox
