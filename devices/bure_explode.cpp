/*
 * Takes the barrel from armed to spent: once `exp` is set to kArmed from outside, onUpdate counts
 * the fuse, and explode runs the blast and spends the barrel.
 */
#include "devices/bure_explode.h"

#include "devices/blast.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"

namespace ragbox
{

void bureExplode::describe(engine::FieldVisitor& fields)
{
    fields.field("aSource", aSource);
    fields.field("audioClip", audioClip);
    fields.field("explosion", explosion);
    fields.field("timer", timer);
    fields.field("exp", exp);
}

void bureExplode::operations(engine::OperationTable& ops)
{
    ops.add("explode", [this] { explode(); });
}

void bureExplode::onUpdate()
{
    if (exp != kArmed)
    {
        return;
    }
    timer += time().deltaTime();
    if (timer > kFuse)
    {
        // Must come before the call, since explode returns at once in any other state.
        exp = kExploding;
        explode();
    }
}

void bureExplode::explode()
{
    if (exp != kExploding)
    {
        return;
    }
    BlastDef def;
    def.centre = object().position();
    def.radius = kRadius;
    def.force = kForce;
    // The barrel's own collider is still enabled during the blast, so the query can find this very
    // object; `own` keeps it from arming itself again.
    def.own = &object();
    def.slowMotion = true;
    def.sound = aSource.get();
    def.clip = audioClip;
    def.effect = explosion;
    def.effectScale = kEffectScale;
    blast(*this, def);
    spend();
}

void bureExplode::spend()
{
    if (auto* sprite = object().getComponent<engine::SpriteRenderer>())
    {
        sprite->visible = false;
    }
    if (auto* collider = object().getComponent<engine::Collider>())
    {
        collider->setEnabled(false);
    }
    if (!object().destroyRequested())
    {
        // The delay lets the sound finish on this object; without a clip the delay is 0.
        scene().destroy(object(), audioClip ? audioClip->length : 0.0f);
    }
    exp = kIdle;
}

} // namespace ragbox
