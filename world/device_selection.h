// The device selection: a press on a grabbable object may select a global device for its toolbar button.
#pragma once

namespace ragbox::engine
{
class Object;
}

namespace ragbox
{

class display;

/// Runs the device selection for a pressed object, after the press has hidden every device button.
/// The device buttons plug in here; until they exist no object is a device and nothing is selected.
inline void selectDevice(display& world, engine::Object& pressed)
{
    (void)world;
    (void)pressed;
}

} // namespace ragbox
