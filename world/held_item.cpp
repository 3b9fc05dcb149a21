#include "world/held_item.h"

#include "engine/physics/physics.h"
#include "engine/scene/scene.h"
#include "world/display.h"
#include "world/stick_press.h"

namespace ragbox
{

void releaseHold(display& world)
{
    engine::Object* held = world.pressedInst.get();
    if (stickPress* grab = held ? held->getComponent<stickPress>() : nullptr)
    {
        grab->release(world);
    }
    // Also when the held object has no grab of its own, nothing stays linked to the pointer.
    world.pressedInst = nullptr;
    if (engine::HingeJoint* hinge = pointerAnchorHinge(world))
    {
        hinge->setConnectedBody(nullptr);
    }
}

void releaseAndConsume(display& world, engine::Object& item)
{
    releaseHold(world);
    if (!item.destroyRequested())
    {
        item.scene().destroy(item);
    }
}

} // namespace ragbox
