// The lawn mower: a figure that falls into its blades comes apart.
// The lawn mower: a figure that reaches its blades falls apart with a scream, and every part that reaches
// them is shoved aside.
#pragma once

#include "engine/core/ref.h"
#include "engine/io/assets.h"
#include "engine/scene/behaviour.h"

namespace ragbox
{

namespace engine
{
class SoundSource;
}

/// Sits on the mower's root; the blades are a trigger area on the mower's body.
class kosacica : public engine::Behaviour
{
  public:
    static constexpr const char* kTypeName = "kosacica";

    /// Plays the figure's scream when the mower cuts it apart. Authored.
    engine::Ref<engine::SoundSource> aSource;
    /// Plays the blood sound. Authored.
    engine::Ref<engine::SoundSource> aSource2;
    /// The blood sound. Authored.
    const engine::SoundClip* clipBlood = nullptr;

    void describe(engine::FieldVisitor& fields) override;
    void onTriggerEnter(engine::Collider& other) override;
};

} // namespace ragbox
