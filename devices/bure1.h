// The green smoking barrel: its fumes kill a standing figure that touches them.
// The smoking barrel: it gives off puffs of smoke, and a standing figure whose part touches its fumes dies on
// the spot.
#pragma once

#include "engine/core/ref.h"
#include "engine/io/assets.h"
#include "engine/platform/audio.h"
#include "engine/scene/behaviour.h"

#include <vector>

namespace ragbox
{

/// Sits on the smoking barrel template "bure1", whose object also carries a rigid body, a collider, the
/// sound source in `aSource` and a trigger area (the fumes) that moves with it.
class bure1 : public engine::Behaviour
{
  public:
    static constexpr const char* kTypeName = "bure1";

    /// Game seconds between two bursts of smoke (strictly more).
    static constexpr float kSmokeEvery = 0.6f;
    /// Puffs in one burst.
    static constexpr int kPuffsPerBurst = 2;
    /// Farthest a puff appears from the barrel's centre, sideways and upwards, world units.
    static constexpr float kPuffSpreadX = 0.4f;
    static constexpr float kPuffSpreadY = 0.15f; ///< see kPuffSpreadX

    /// Game seconds since the last burst of smoke.
    float timerCount = 0.0f;
    /// The smoke puff template (its copies carry `bureDim`). Authored.
    const engine::Template* dim = nullptr;
    /// Plays the kill sound. Authored.
    engine::Ref<engine::SoundSource> aSource;
    /// Kill sounds; one of the first two is played. Authored.
    std::vector<const engine::SoundClip*> clip;

    void describe(engine::FieldVisitor& fields) override;
    void onUpdate() override;
    void onTriggerEnter(engine::Collider& other) override;

  private:
    /// Spawns one puff near the barrel.
    void puff();
    /// Plays one of the first two kill sounds, chosen uniformly.
    void killSound();
};

} // namespace ragbox
