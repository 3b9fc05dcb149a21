#include "hazards/lava_bucket.h"

#include "engine/physics/physics.h"
#include "engine/platform/audio.h"
#include "engine/scene/fields.h"
#include "figures/body_part.h"
#include "figures/death_cry.h"
#include "figures/stick.h"

namespace ragbox
{

void lavaBucket::describe(engine::FieldVisitor& fields)
{
    fields.field("aSource", aSource);
}

void lavaBucket::onTriggerEnter(engine::Collider& other)
{
    stick* figure = figureOfTouched(other.object());
    if (!figure || !figure->joint)
    {
        return; // the lava takes a figure apart once; its loose parts just sink in
    }
    deathCry(*figure);
    figure->deleteJoints();
    if (engine::SoundSource* sizzle = aSource.get())
    {
        sizzle->play();
    }
}

} // namespace ragbox
