/*
 * Carries out one cut in two stages. Taking the figure apart, with the splash and the cutting
 * sound, happens only while `joint` is true; the blood sound and the sideways push follow on every
 * call, so loose parts still react.
 */
#include "hazards/cutting.h"

#include "engine/core/random.h"
#include "engine/physics/physics.h"
#include "engine/platform/audio.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/scene.h"
#include "figures/stick.h"

namespace ragbox
{

namespace
{

void playClip(engine::SoundSource* source, const engine::SoundClip* clip)
{
    // Without a clip the source stays untouched instead of replaying the one it last held.
    if (source && clip)
    {
        source->clip = clip;
        source->play();
    }
}

} // namespace

void cutBodyPart(engine::Behaviour& hazard, stick& figure, engine::Object& part, const CutDef& def)
{
    if (figure.joint)
    {
        figure.deleteJoints();
        if (def.blood)
        {
            engine::Object& splash = hazard.scene().spawn(*def.blood, part.position(), 0.0f);
            splash.setActive(true);
        }
        // The draw happens even without clips, so the random sequence does not depend on the data.
        const auto pick = static_cast<std::size_t>(hazard.random().range(0, 2));
        // `pick` is 0 or 1, so with a single clip a draw of 1 stays silent.
        if (def.cutClips && pick < def.cutClips->size())
        {
            playClip(def.cutSource, (*def.cutClips)[pick]);
        }
    }
    // Parts touching in quick succession do not restart a sound already running.
    if (def.bloodSource && !def.bloodSource->isPlaying())
    {
        playClip(def.bloodSource, def.bloodClip);
    }
    const float side = static_cast<float>(hazard.random().sign());
    if (auto* body = part.getComponent<engine::RigidBody>())
    {
        body->addForce({kCutPush * side, 0.0f});
    }
}

} // namespace ragbox
