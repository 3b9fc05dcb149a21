/*
 * Picks a sprite by index and puts it on a button's UI image, keeping no state between calls.
 */
#include "devices/switch_picture.h"

#include "engine/scene/object.h"
#include "engine/ui/ui.h"

namespace ragbox
{

void showSwitchPicture(const std::vector<const engine::Sprite*>& pictures, engine::Object& button, bool on)
{
    const std::size_t entry = on ? 1 : 0;
    auto* image = button.getComponent<engine::Image>();
    // A list of one entry still serves off; on then leaves the old sprite.
    if (image && entry < pictures.size())
    {
        image->sprite = pictures[entry];
    }
}

} // namespace ragbox
