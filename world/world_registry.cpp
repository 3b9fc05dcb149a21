/*
 * Fills the component registry with the world's behaviour classes, pairing each type with the name
 * its own class declares, so no name is spelled out here.
 */
#include "world/world_registry.h"

#include "world/bin.h"
#include "world/camera_button.h"
#include "world/create_instance.h"
#include "world/display.h"
#include "world/mouse_hinge.h"
#include "world/object_menu.h"
#include "world/portrait_notice.h"
#include "world/scroll_list.h"
#include "world/stick_press.h"
#include "world/time_button.h"
#include "world/undo_button.h"

namespace ragbox
{

void registerWorldBehaviours(engine::ComponentRegistry& registry)
{
    // The template argument and the kTypeName must come from the same class; a mismatched pair
    // could still compile, yet would register one behaviour under another's name.
    registry.add<display>(display::kTypeName);
    registry.add<stickPress>(stickPress::kTypeName);
    registry.add<MouseHinge>(MouseHinge::kTypeName);
    registry.add<cameraButton>(cameraButton::kTypeName);
    registry.add<createInstance>(createInstance::kTypeName);
    registry.add<bin>(bin::kTypeName);
    registry.add<portraitNotice>(portraitNotice::kTypeName);
    registry.add<scrollList>(scrollList::kTypeName);
    registry.add<timeButton>(timeButton::kTypeName);
    registry.add<objectMenu>(objectMenu::kTypeName);
    registry.add<undoButton>(undoButton::kTypeName);
    registry.add<objectMenuButton>(objectMenuButton::kTypeName);
}

} // namespace ragbox
