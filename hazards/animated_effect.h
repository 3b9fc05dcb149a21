// An explosion's flash and a puff of smoke: short animations that play once and vanish.
// Short-lived effects: an explosion's flash, a puff of smoke. The effect shows its pictures one after
// another, may drift upwards while it lasts, and removes itself after its last picture.
#pragma once

#include "engine/io/assets.h"
#include "engine/scene/behaviour.h"

#include <vector>

namespace ragbox
{

/// Sits on an effect template ("explosion", "dim") beside a sprite renderer. Whoever spawns the effect only
/// places, scales and activates it; the effect animates and removes itself.
class animatedEffect : public engine::Behaviour
{
  public:
    static constexpr const char* kTypeName = "animatedEffect";

    /// The pictures, shown in order. Authored; with none the renderer's own picture stays.
    std::vector<const engine::Sprite*> frames;
    /// Seconds of game time each picture is shown. Authored.
    float frameTime = 0.05f;
    /// Upward drift while the effect lasts, world units per second of game time. Authored.
    float rise = 0.0f;
    /// Seconds since the effect appeared.
    float timer = 0.0f;

    void describe(engine::FieldVisitor& fields) override;
    void onStart() override;
    void onUpdate() override;

    /// Seconds the effect lasts: every picture for `frameTime`, or one `frameTime` without pictures.
    float lifetime() const;

  private:
    /// Shows the picture due at `timer`.
    void showFrame();
};

} // namespace ragbox
