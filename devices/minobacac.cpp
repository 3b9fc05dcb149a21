/*
 * Runs the mortar's volley as a small state machine stepped once a frame. Setting the go flag
 * starts the clock; the two shell flags make each shell leave once, and the last step resets
 * everything for another volley.
 */
#include "devices/minobacac.h"

#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/platform/audio.h"
#include "engine/render/render.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "world/display.h"

namespace ragbox
{

void minobacac::describe(engine::FieldVisitor& fields)
{
    fields.field("timer", timer);
    fields.field("go", go);
    fields.field("isp1", isp1);
    fields.field("isp2", isp2);
    fields.field("raketa", raketa);
}

void minobacac::onUpdate()
{
    if (!go)
    {
        return;
    }
    timer += time().deltaTime();
    // One step of the volley a frame: after a long frame the shells still leave in two frames.
    if (timer > kFirstShellAfter && !isp1)
    {
        showPicture(1);
        // With a first frame of 1.2 s, this shell leaves now, the second on the next frame, and
        // the volley ends on the third.
        ispali1();
        isp1 = true;
    }
    else if (!isp2 && timer > kSecondShellAfter)
    {
        showPicture(2);
        ispali2();
        isp2 = true;
    }
    else if (timer > kVolleyLength)
    {
        showPicture(0);
        isp2 = false;
        // Timer and shell flags must be cleared along with this one, or the next volley would
        // start part-way through.
        go = false;
        isp1 = false;
        timer = 0.0f;
    }
}

void minobacac::ispali1()
{
    fire(kFirstMuzzle, kFirstPush);
}

void minobacac::ispali2()
{
    fire(kSecondMuzzle, kSecondPush);
}

void minobacac::fire(engine::Vec2 muzzle, engine::Vec2 push)
{
    // Without a template neither shell nor sound comes, yet the volley still runs its course,
    // since the caller sets the shell flag regardless.
    if (!raketa)
    {
        return;
    }
    engine::Object& shell = scene().spawn(*raketa, object().position() + muzzle, 0.0f);
    shell.setActive(true);
    if (auto* body = shell.getComponent<engine::RigidBody>())
    {
        body->addForce(push);
    }
    if (auto* launch = object().getComponent<engine::SoundSource>())
    {
        launch->play();
    }
}

void minobacac::showPicture(std::size_t index)
{
    const display* world = findDisplay(*this);
    auto* sprite = object().getComponent<engine::SpriteRenderer>();
    // A missing picture leaves the current one showing.
    if (world && sprite && index < world->spritesMinobacacRaketa.size())
    {
        sprite->sprite = world->spritesMinobacacRaketa[index];
    }
}

} // namespace ragbox
