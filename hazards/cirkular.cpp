/*
 * Turns the object at a rate chosen by its name, and hands each figure part that collides with it
 * to cutBodyPart, along with the authored sounds and blood template. Turning and cutting are
 * independent, so a blade that stands still cuts just as a wheel does.
 */
#include "hazards/cirkular.h"

#include "engine/core/time.h"
#include "engine/platform/audio.h"
#include "engine/scene/fields.h"
#include "figures/body_part.h"
#include "hazards/cutting.h"

namespace ragbox
{

void cirkular::describe(engine::FieldVisitor& fields)
{
    fields.field("aSource", aSource);
    fields.field("aSource2", aSource2);
    fields.field("clip", clip);
    fields.field("clipBlood", clipBlood);
    fields.field("blood", blood);
}

void cirkular::onUpdate()
{
    const float rate = turnRate();
    if (rate != 0.0f)
    {
        // Scaled by the frame's length to keep the speed steady: at 300 degrees per second, a 0.02
        // s frame turns a wheel by 6 degrees.
        object().setRotation(object().rotation() + rate * time().deltaTime());
    }
}

void cirkular::onCollisionEnter(const engine::Collision& collision)
{
    engine::Object* part = collision.otherObject;
    stick* figure = part ? figureOfTouched(*part) : nullptr;
    if (!figure)
    {
        return;
    }
    CutDef cut;
    cut.cutSource = aSource.get();
    // Borrowed, not copied; the definition is used only within this call.
    cut.cutClips = &clip;
    cut.bloodSource = aSource2.get();
    cut.bloodClip = clipBlood;
    cut.blood = blood;
    cutBodyPart(*this, *figure, *part, cut);
}

float cirkular::turnRate() const
{
    const std::string& name = object().name;
    if (name == kLeftWheelName)
    {
        return -kWheelSpeed;
    }
    if (name == kRightWheelName)
    {
        return kWheelSpeed;
    }
    return 0.0f;
}

} // namespace ragbox
