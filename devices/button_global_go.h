// The device buttons at the bottom left: each works the device of its kind that was tapped last.
// The device buttons' handlers. Each of the ten device buttons is bound to one of them, and each acts on the
// device of its kind that the player pressed last (the world controller's handle, filled by the selection).
#pragma once

#include "engine/core/ref.h"
#include "engine/io/assets.h"
#include "engine/platform/audio.h"
#include "engine/scene/behaviour.h"

namespace ragbox
{

class display;

/// Sits on the device buttons. The one-shot devices (rocket, car) are started and lose their button; the
/// switchable ones (magnet, rain, loudspeaker, lamp) flip and keep it, with the picture of their new state;
/// the tank fires and keeps it.
class buttonGlobalGO : public engine::Behaviour
{
  public:
    static constexpr const char* kTypeName = "buttonGlobalGO";

    /// Plays the detonators' explosion and the tank's shot. Authored.
    engine::Ref<engine::SoundSource> aSource;
    /// The sound played on `aSource`. Authored.
    const engine::SoundClip* audioClip = nullptr;
    /// The explosion effect: the detonators' blast, the tank's muzzle flash. Authored.
    const engine::Template* explosion = nullptr;
    /// The blood that the detonators' blast spawns at the figures it kills. Authored.
    const engine::Template* blood = nullptr;
    /// The tank's bullet; its copies carry `metak1` and a rigid body. Authored.
    const engine::Template* metak = nullptr;

    /// Where the tank's shell appears, from the tank's centre before it turns with the tank, world units.
    static constexpr engine::Vec2 kMuzzle{2.7f, 0.85f};
    /// The point above the tank's centre that the shell is pushed away from; it does not turn with the tank.
    static constexpr float kShotFromHeight = 0.83f;
    /// The push on the tank's shell, newtons.
    static constexpr float kShotPush = 2000.0f;
    /// Scale of the tank's muzzle flash and of the big bomb's explosion.
    static constexpr float kFlashScale = 4.0f;
    /// Reach of the small and the big bomb's blasts, world units.
    static constexpr float kSmallBombRadius = 7.0f;
    static constexpr float kBigBombRadius = 11.0f;
    /// The push of both bombs' blasts on every body they reach, newtons.
    static constexpr float kBombForce = 20000.0f;

    void describe(engine::FieldVisitor& fields) override;
    void operations(engine::OperationTable& ops) override;

    /// The small bomb pressed last goes off in a blast of reach 7 and slow motion; it and its button go.
    void onClickDetonate1();
    /// The big bomb pressed last goes off in a blast of reach 11, with a large flash; it and its button go.
    void onClickDetonate2();
    /// The fireworks rocket takes off with its flame and launch sound; its button goes.
    void onClickVatromet();
    /// The magnet switches on or off.
    void onClickMagnet();
    /// The rain starts or stops.
    void onClickKisa();
    /// The loudspeaker starts one of the three tunes, drawn anew each time, or stops.
    void onClickZvucnik();
    /// The lamp lights up or goes dark.
    void onClickLampa();
    /// The car starts a drive, unless it is driving already; its button goes when it starts.
    void onClickAuto();
    /// The tank fires one shell.
    void onClickTank();
    /// The mortar fires its volley of two shells; its button goes.
    void onClickMinobacac();

  private:
    /// The world controller, or nullptr.
    display* controller() const;
    /// Blows up the bomb in a handle with a blast of this reach and flash scale (0: the template's own),
    /// then destroys it, empties the handle and hides the button.
    void detonate(engine::Ref<engine::Object>& bomb, const engine::Ref<engine::Object>& button, float radius,
                  float flashScale);
};

} // namespace ragbox
