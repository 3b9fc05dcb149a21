// The devices that the selection knows, one row a device. The rows are written into device_rows.cpp from
// the table assets/devices.txt by tools/device_buttons.py, with the scene's device buttons, so that a device
// is added by one line of the table.
#pragma once

#include "engine/core/ref.h"
#include "engine/io/assets.h"
#include "engine/scene/object.h"
#include "world/display.h"

#include <span>
#include <string_view>
#include <vector>

namespace ragbox
{

/// One global device: the name its spawned copies have, and the world controller's fields that the
/// selection fills and shows for it.
struct DeviceRow
{
    /// The spawned copy's name, "<template>(Clone)".
    std::string_view name;
    /// The controller's handle that holds the copy pressed last.
    engine::Ref<engine::Object> display::*handle = nullptr;
    /// The controller's reference to the device's button.
    engine::Ref<engine::Object> display::*button = nullptr;
    /// The controller's pair of button pictures, off and on; nullptr: the button keeps its picture.
    std::vector<const engine::Sprite*> display::*pictures = nullptr;
    /// Whether a switch is on; nullptr when there are no pictures.
    bool (*state)(const display& world, const engine::Object& device) = nullptr;
};

/// A switch whose state is a flag of the behaviour T on the device; off when the device lacks T.
template <class T, bool T::*flag> bool deviceFlag(const display&, const engine::Object& device)
{
    const T* behaviour = device.getComponent<T>();
    return behaviour && behaviour->*flag;
}

/// A switch whose state the world controller keeps (the rain is the world's, not the machine's).
template <bool display::*flag> bool worldFlag(const display& world, const engine::Object&)
{
    return world.*flag;
}

/// Every device, in the table's order.
std::span<const DeviceRow> deviceRows();

} // namespace ragbox
