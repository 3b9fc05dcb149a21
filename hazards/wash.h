// The washing machine: it swallows a figure dragged into it and tosses a limp copy out soon after.
// The washing machine: it swallows the figure the player drags into it, runs for a second and a half, then
// tosses a fresh, limp copy of the figure up and to a random side.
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

/// Sits on the washing machine, a grabbable item (it also carries `stickPress`).
class wash : public engine::Behaviour
{
  public:
    static constexpr const char* kTypeName = "wash";

    /// The machine's sound source; its own clip plays when the figure comes out. Authored.
    engine::Ref<engine::SoundSource> aSource;
    /// Kept for the authored data; the machine does not play it.
    const engine::SoundClip* clip = nullptr;
    /// The thrown figure's cries, at least two. Authored.
    std::vector<const engine::SoundClip*> clipDeath;
    /// True while a figure is loaded.
    bool washGo = false;
    /// Seconds since loading.
    float timer = 0.0f;
    /// The template of the loaded figure.
    const engine::Template* stickCopy = nullptr;

    /// Seconds from loading to the throw.
    static constexpr float kWashTime = 1.5f;

    void describe(engine::FieldVisitor& fields) override;
    void onCollisionEnter(const engine::Collision& collision) override;
    void onUpdate() override;
};

} // namespace ragbox
