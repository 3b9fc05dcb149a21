/*
 * Turns a pointer press over the object into a hold that lasts until the pointer goes up. The
 * press marks the object as held in the world controller, links the pointer anchor's hinge to the
 * body under the pointer, then runs device selection and the step that the rope mode picks. In
 * between nothing here moves the body; the hinge link carries it. The release clears the marks and
 * the link.
 */
#include "world/stick_press.h"

#include "engine/platform/input.h"
#include "engine/render/camera.h"
#include "engine/render/render.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "world/display.h"
#include "world/rope_tool.h"
#include "world/world_hooks.h"

namespace ragbox
{

engine::HingeJoint* pointerAnchorHinge(const display& world)
{
    engine::Object* anchor = world.mouseHinge.get();
    return anchor ? anchor->getComponent<engine::HingeJoint>() : nullptr;
}

void stickPress::describe(engine::FieldVisitor& fields)
{
    fields.field("press", press);
    fields.field("pressPos", pressPos);
    fields.field("rig", rig);
    fields.field("over", over);
    fields.field("father", father);
    fields.field("selectedRigidbody", selectedRigidbody);
}

void stickPress::onUpdate()
{
    const engine::Input& in = input();
    if (!in.pointerDown() && !in.pointerUp())
    {
        return;
    }
    display* world = findDisplay(*this);
    if (!world)
    {
        return;
    }
    // Press first, so that a press and a release in one frame hold the object for no time.
    if (in.pointerDown() && over)
    {
        // While the things list is open, presses do not grab; a controller without a list counts
        // as having it closed.
        engine::Object* things = world->invList.get();
        if (!things || !things->activeInHierarchy())
        {
            pressHere(*world);
        }
    }
    if (in.pointerUp() && press)
    {
        release(*world);
    }
}

void stickPress::pressHere(display& world)
{
    press = true;
    world.pressedInst = &object();
    world.otherButtonsOff();
    grab(world);
    selectDevice(world, object());
    // Mode 1 ties and mode 2 cuts, with this object as the end, not the body that grab found;
    // other modes leave the ropes alone.
    switch (world.ropeMode)
    {
    case 1:
        ropeTieStep(world, object());
        break;
    case 2:
        ropeCutStep(world, object());
        break;
    default:
        break;
    }
}

void stickPress::grab(display& world)
{
    engine::Camera* camera = mainCamera();
    if (!camera)
    {
        return;
    }
    const engine::Vec2 p = camera->screenToWorld(input().pointerPosition());
    // The body is looked up by position, so where objects overlap it may belong to another object
    // than this one.
    engine::Collider* found = engine::overlapPoint(physics(), p);

    // The anchor jumps to the pointer before linking, so the link holds the body where it was grabbed.
    engine::Object* anchor = world.mouseHinge.get();
    if (engine::RigidBody* anchorBody = anchor ? anchor->getComponent<engine::RigidBody>() : nullptr)
    {
        anchorBody->setPosition(p);
    }
    engine::RigidBody* body = found ? found->object().getComponent<engine::RigidBody>() : nullptr;
    if (!body)
    {
        selectedRigidbody = nullptr; // the hinge keeps whatever it held
        return;
    }
    if (engine::HingeJoint* hinge = pointerAnchorHinge(world))
    {
        hinge->setConnectedBody(body);
    }
    selectedRigidbody = body;
}

void stickPress::release(display& world)
{
    world.pressedInst = nullptr;
    selectedRigidbody = nullptr;
    if (engine::HingeJoint* hinge = pointerAnchorHinge(world))
    {
        hinge->setConnectedBody(nullptr);
    }
    press = false;
}

void stickPress::onDestroyed()
{
    // Several parts can name the same father. The first one destroyed requests its destruction,
    // and the others then see the request and do not repeat it.
    if (engine::Object* f = father.get(); f && !f->destroyRequested())
    {
        scene().destroy(*f);
    }
}

} // namespace ragbox
