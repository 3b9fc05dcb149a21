// The picture of a switchable device's button: entry 1 of a picture pair when the device is on, entry 0 when
// it is off. The selection and the button handlers both show it.
#pragma once

#include "engine/io/assets.h"

#include <vector>

namespace ragbox
{

namespace engine
{
class Object;
}

/// Gives the button's UI image `pictures[1]` when `on`, `pictures[0]` when off; nothing when the button has
/// no image or the pair lacks that entry.
void showSwitchPicture(const std::vector<const engine::Sprite*>& pictures, engine::Object& button, bool on);

} // namespace ragbox
