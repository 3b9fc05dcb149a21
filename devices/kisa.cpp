/*
 * Switches the world's rain through one shared path for on and off. The flag, the effect and the
 * sound all belong to the world controller.
 */
#include "devices/kisa.h"

#include "engine/platform/audio.h"
#include "engine/scene/fields.h"
#include "world/display.h"

namespace ragbox
{

void kisa::describe(engine::FieldVisitor& fields)
{
    (void)fields; // no fields: the rain is the world's
}

void kisa::operations(engine::OperationTable& ops)
{
    ops.add("kisaOn", [this] { kisaOn(); });
    ops.add("kisaOff", [this] { kisaOff(); });
}

void kisa::kisaOn()
{
    rain(true);
}

void kisa::kisaOff()
{
    rain(false);
}

void kisa::rain(bool on)
{
    display* world = findDisplay(*this);
    if (!world)
    {
        return;
    }
    // Set first, so the flag changes even when the effect or the sound is absent.
    world->kis = on;
    if (engine::Object* effect = world->kisaParticle.get())
    {
        effect->setActive(on);
    }
    // Index 2 needs at least three sources; a shorter list means silent rain.
    engine::SoundSource* loop =
        kRainSource < world->sources.size() ? world->sources[kRainSource].get() : nullptr;
    if (!loop)
    {
        return;
    }
    if (on)
    {
        loop->play();
    }
    else
    {
        loop->stop();
    }
}

} // namespace ragbox
