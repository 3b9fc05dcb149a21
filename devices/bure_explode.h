// The red explosive barrel: a blast sets it off, so a row of them explodes one after another.
// The explosive barrel: a blast that reaches it arms it, and a fifth of a second of game time later it runs a
// blast of its own, which arms the barrels around it, so that rows of barrels go off one after another.
#pragma once

#include "engine/core/ref.h"
#include "engine/io/assets.h"
#include "engine/platform/audio.h"
#include "engine/scene/behaviour.h"

namespace ragbox
{

/// Sits on the explosive barrel template "bure2", whose copies are named "bure2(Clone)"; the object also
/// carries a rigid body, one collider, a sprite renderer and the sound source in `aSource`.
class bureExplode : public engine::Behaviour
{
  public:
    static constexpr const char* kTypeName = "bureExplode";

    /// Values of `exp`.
    static constexpr int kIdle = 0;      ///< waiting for a blast, or spent
    static constexpr int kArmed = 1;     ///< set off by a blast; `timer` runs
    static constexpr int kExploding = 2; ///< going off this frame

    /// Game seconds between being armed and going off (strictly more).
    static constexpr float kFuse = 0.2f;
    /// Radius of the barrel's blast, world units.
    static constexpr float kRadius = 7.0f;
    /// Push of the barrel's blast, newtons.
    static constexpr float kForce = 20000.0f;
    /// Scale of the explosion effect.
    static constexpr float kEffectScale = 4.0f;

    /// Plays the explosion sound. Authored.
    engine::Ref<engine::SoundSource> aSource;
    /// The explosion sound; the spent barrel lingers for its length before it goes. Authored.
    const engine::SoundClip* audioClip = nullptr;
    /// The explosion effect template. Authored.
    const engine::Template* explosion = nullptr;
    /// Game seconds since the barrel was armed; never reset, since a barrel goes off once.
    float timer = 0.0f;
    /// The barrel's state: kIdle, kArmed or kExploding.
    int exp = kIdle;

    void describe(engine::FieldVisitor& fields) override;
    void operations(engine::OperationTable& ops) override;

    /// Runs the barrel's blast when it is exploding (then hides it, disables its collider and destroys it
    /// once its sound is over); does nothing in any other state.
    void explode();

    void onUpdate() override;

  private:
    /// What is left after the blast: hidden, passed through by everything, gone after the sound.
    void spend();
};

} // namespace ragbox
