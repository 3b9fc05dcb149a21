// The electric coil: it electrocutes a spawned figure that comes near, with a shower of sparks.
// The electric coil: a spawned figure whose part comes into the coil's reach is electrocuted. Its health goes
// to 0, the part is thrown aside, the figure collapses, sparks fly about the coil and the part, the figure
// cries out and the coil buzzes. Every entering part does it all again.
#pragma once

#include "engine/core/math.h"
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

/// Sits on the coil beside the trigger area of its reach.
class tesla : public engine::Behaviour
{
  public:
    static constexpr const char* kTypeName = "tesla";

    /// Where the coil's buzz plays. Authored.
    engine::Ref<engine::SoundSource> aSource;
    /// The buzz. Authored.
    const engine::SoundClip* clip = nullptr;
    /// Cries of the electrocuted figure, at least two. Authored.
    std::vector<const engine::SoundClip*> stickClip;
    /// One spark (its template carries `teslaEffect`, which removes it). Authored.
    const engine::Template* struja = nullptr;

    /// Sideways push on the entering part, newtons for one physics step (left or right at random).
    static constexpr float kPartPush = 30000.0f;
    /// Sparks thrown about the coil's top at each entry.
    static constexpr int kCoilSparks = 4;
    /// The coil's sparks land within this box around the point kSparkHeight above the coil, world units.
    static constexpr float kSparkHeight = 1.0f;
    static constexpr float kSparkSpreadX = 1.5f; ///< see kSparkHeight
    static constexpr float kSparkSpreadY = 0.4f; ///< see kSparkHeight
    /// The part's own spark lands this far to either side of it, world units.
    static constexpr float kPartSparkSpread = 0.5f;

    void describe(engine::FieldVisitor& fields) override;
    void onTriggerEnter(engine::Collider& other) override;

  private:
    /// Spawns one spark at a point, turned at random, wearing one of the controller's spark pictures.
    void spark(engine::Vec2 at);
    /// Plays a clip on a sound source.
    static void play(engine::SoundSource* source, const engine::SoundClip* sound);
};

} // namespace ragbox
