#include "devices/minobacac_raketa.h"

#include "devices/blast.h"
#include "engine/physics/physics.h"
#include "engine/platform/audio.h"
#include "engine/render/render.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"

namespace ragbox
{

void minobacacRaketa::describe(engine::FieldVisitor& fields)
{
    fields.field("explosion", explosion);
}

void minobacacRaketa::onCollisionEnter(const engine::Collision& collision)
{
    // Several contacts may begin in the step that the shell strikes: only the first sets it off, and its
    // collider is off from then on.
    engine::Collider* own = object().getComponent<engine::Collider>();
    (void)collision; // any contact at all sets the shell off
    if (!own || !own->enabled)
    {
        return;
    }
    auto* sound = object().getComponent<engine::SoundSource>();
    BlastDef def;
    def.centre = object().position();
    def.radius = kRadius;
    def.force = kForce;
    def.own = &object();
    def.slowMotion = false;
    def.sound = sound;
    def.clip = sound ? sound->clip : nullptr;
    def.effect = explosion;
    def.effectScale = kEffectScale;
    blast(*this, def);

    if (auto* sprite = object().getComponent<engine::SpriteRenderer>())
    {
        sprite->visible = false;
    }
    own->setEnabled(false);
    if (!object().destroyRequested())
    {
        scene().destroy(object(), def.clip ? def.clip->length : 0.0f);
    }
}

} // namespace ragbox
