#include "devices/auto.h"

#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/scene/fields.h"

namespace ragbox
{

void auto_::describe(engine::FieldVisitor& fields)
{
    fields.field("go", go);
    fields.field("timer", timer);
}

void auto_::onUpdate()
{
    if (!go)
    {
        return;
    }
    timer += time().deltaTime();
    if (timer > kDriveTime)
    {
        go = false;
        timer = 0.0f;
    }
    // The last frame of the drive is pushed too, so the whole push follows the frame rate.
    if (auto* body = object().getComponent<engine::RigidBody>())
    {
        body->addForce({kPush, 0.0f});
    }
}

} // namespace ragbox
