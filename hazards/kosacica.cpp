/*
 * Passes each figure part that enters the trigger to cutBodyPart, combining the mower's own sound
 * sources with the clips and blood template of the world's display. When no display is found, the
 * scream and the splash drop out, but the figure still falls apart.
 */
#include "hazards/kosacica.h"

#include "engine/physics/physics.h"
#include "engine/platform/audio.h"
#include "engine/scene/fields.h"
#include "figures/body_part.h"
#include "hazards/cutting.h"
#include "world/display.h"

namespace ragbox
{

void kosacica::describe(engine::FieldVisitor& fields)
{
    fields.field("aSource", aSource);
    fields.field("aSource2", aSource2);
    fields.field("clipBlood", clipBlood);
}

void kosacica::onTriggerEnter(engine::Collider& other)
{
    engine::Object& part = other.object();
    stick* figure = figureOfTouched(part);
    if (!figure)
    {
        return;
    }
    // The mower screams with the figures' own cries, and spills the world's blood.
    const display* world = findDisplay(*this);
    CutDef cut;
    cut.cutSource = aSource.get();
    // The cut draws index 0 or 1, so later entries are not heard here.
    cut.cutClips = world ? &world->stickDead : nullptr;
    cut.bloodSource = aSource2.get();
    cut.bloodClip = clipBlood;
    cut.blood = world ? world->krvObject : nullptr;
    cutBodyPart(*this, *figure, part, cut);
}

} // namespace ragbox
