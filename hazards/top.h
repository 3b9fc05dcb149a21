// The cannon: it swallows a figure dragged into it and fires a limp copy out to the left.
// The cannon: it swallows the figure the player drags into it, puffs smoke from its fuse for two seconds,
// then fires a fresh, limp copy of the figure out of its muzzle to the left with a bang and a flash.
#pragma once

#include "engine/core/ref.h"
#include "engine/io/assets.h"
#include "engine/scene/behaviour.h"

#include <vector>

namespace ragbox
{

namespace engine
{
class SoundSource;
}

/// Sits on the cannon, a grabbable item (it also carries `stickPress`) whose muzzle points to -x.
class top : public engine::Behaviour
{
  public:
    static constexpr const char* kTypeName = "top";

    /// Where the shot plays. Authored.
    engine::Ref<engine::SoundSource> aSource;
    /// The shot. Authored.
    const engine::SoundClip* clip = nullptr;
    /// The fired figure's cries, at least two. Authored.
    std::vector<const engine::SoundClip*> clipDeath;
    /// True while a figure is loaded.
    bool topGo = false;
    /// Seconds since loading.
    float timer = 0.0f;
    /// Seconds since the last puffs of smoke.
    float timerCount = 0.0f;
    /// The template of the loaded figure.
    const engine::Template* stickCopy = nullptr;
    /// One puff of smoke. Authored.
    const engine::Template* dim = nullptr;
    /// The flash at the muzzle. Authored.
    const engine::Template* explosion = nullptr;

    /// Seconds from loading to the shot.
    static constexpr float kFuseTime = 2.0f;
    /// Seconds between two pairs of puffs while loaded.
    static constexpr float kSmokeEvery = 0.4f;

    void describe(engine::FieldVisitor& fields) override;
    void onCollisionEnter(const engine::Collision& collision) override;
    void onUpdate() override;

  private:
    /// Two puffs of smoke at the fuse.
    void puffSmoke();
    /// Fires the copy out of the muzzle, with the bang and the flash.
    void fire();
};

} // namespace ragbox
