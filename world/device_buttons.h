// The world controller's device buttons, which every press, the delete-all button and the trash bin hide.
// The list is written into device_buttons.cpp from the table assets/devices.txt by tools/device_buttons.py.
#pragma once

#include "engine/core/ref.h"
#include "engine/scene/object.h"
#include "world/display.h"

#include <span>

namespace ragbox
{

/// A field of the world controller that holds a device button.
using DeviceButtonField = engine::Ref<engine::Object> display::*;

/// The controller's device button fields, in the table's order.
std::span<const DeviceButtonField> deviceButtonFields();

} // namespace ragbox
