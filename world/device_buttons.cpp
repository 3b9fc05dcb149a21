// Written by tools/device_buttons.py from assets/devices.txt: edit the table and run the tool.
#include "world/device_buttons.h"

namespace ragbox
{

namespace
{

// clang-format off
constexpr DeviceButtonField kButtons[] = {
    &display::detonateButton,
    &display::detonate2Button,
    &display::vatrometButton,
    &display::autoButton,
    &display::magnetButton,
    &display::kisaButton,
    &display::tenkButton,
    &display::minobacacButton,
    &display::lampaButton,
    &display::zvucnikButton,
};
// clang-format on

} // namespace

std::span<const DeviceButtonField> deviceButtonFields()
{
    return kButtons;
}

} // namespace ragbox
