/*
 * Keeps the pointer anchor's body under the pointer within a fixed rectangle, by a physics move
 * while time runs and by direct placement during a pause.
 */
#include "world/mouse_hinge.h"

#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/platform/input.h"
#include "engine/render/camera.h"
#include "engine/render/render.h"
#include "engine/scene/fields.h"
#include "world/paused_drag.h"

#include <algorithm>

namespace ragbox
{

void MouseHinge::describe(engine::FieldVisitor& fields)
{
    fields.field("s", s);
}

void MouseHinge::onUpdate()
{
    engine::Camera* camera = mainCamera();
    if (!camera)
    {
        return;
    }
    const engine::Vec2 p = camera->screenToWorld(input().pointerPosition());
    s = {p.x, p.y, camera->object().z + kPointerDepth};
    if (engine::RigidBody* body = object().getComponent<engine::RigidBody>())
    {
        // Only the body is clamped; `s` keeps the raw point, so a pointer at x = 30 leaves s.x at
        // 30 and sends the body to 25.
        const engine::Vec2 target{std::clamp(s.x, kMinX, kMaxX), std::clamp(s.y, kMinY, kMaxY)};
        if (time().timeScale() == 0.0f)
        {
            carryWhileTimeStands(object(), target); // no physics step would carry the anchor
        }
        body->movePosition(target); // where the next step starts from, also after a pause
    }
}

} // namespace ragbox
