#include "hazards/skakaonica.h"

#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "engine/scene/fields.h"
#include "figures/body_part.h"
#include "world/display.h"

namespace ragbox
{

namespace
{

constexpr std::size_t kRestPicture = 0;
constexpr std::size_t kPressedPicture = 1;

} // namespace

void skakaonica::describe(engine::FieldVisitor& fields)
{
    fields.field("jump", jump);
    fields.field("timerJump", timerJump);
}

void skakaonica::onTriggerEnter(engine::Collider& other)
{
    // Only a figure's parts jump: the collider's object has a parent tagged "stick".
    if (!figureByParentTag(other.object()))
    {
        return;
    }
    if (engine::RigidBody* body = other.attachedRigidBody())
    {
        body->addForce({0.0f, kJumpPush});
    }
    showPicture(kPressedPicture);
    // A press while pressed does not restart the count: the picture goes back 0.1 s after the first.
    jump = true;
}

void skakaonica::onUpdate()
{
    if (!jump)
    {
        return;
    }
    timerJump += time().deltaTime();
    if (timerJump > kPressedTime)
    {
        timerJump = 0.0f;
        showPicture(kRestPicture);
        jump = false;
    }
}

void skakaonica::showPicture(std::size_t index)
{
    const display* world = findDisplay(*this);
    auto* renderer = object().getComponent<engine::SpriteRenderer>();
    if (world && renderer && index < world->skakaonica.size())
    {
        renderer->sprite = world->skakaonica[index];
    }
}

} // namespace ragbox
