// The device selection: a press on a spawned global device makes it the device that its kind's button drives,
// and shows that button; a press on a juice machine counts towards its bottles instead.
#pragma once

namespace ragbox
{

namespace engine
{
class Object;
}

class display;

/// Runs on every press of a grabbable object, after the press has hidden all device buttons. When the
/// pressed object's name is a device's spawned name, sets the world controller's handle of that kind to it
/// and shows that kind's button, with the picture of the device's state where it can be switched. Any other
/// name selects nothing.
void selectPressedDevice(display& world, engine::Object& pressed);

} // namespace ragbox
