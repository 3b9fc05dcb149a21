// The syringes: pressed into a figure, one kills it, makes it a zombie, takes it apart or poisons it.
// The syringe: held, it turns its needle to the nearest body part; pressed against a figure it injects one
// of six effects by its number, and stays in the hand to inject again.
#pragma once

#include "engine/core/math.h"
#include "engine/io/assets.h"
#include "engine/scene/behaviour.h"

namespace ragbox
{

class stick;

/// Drives all six syringes. The template also carries `stickPress`, a rigid body, a collider and a sound
/// source, is tagged "spric", and draws its needle along the object's local -y axis.
class spric : public engine::Behaviour
{
  public:
    static constexpr const char* kTypeName = "spric";

    /// The effects, by `spricNumber`.
    enum Effect
    {
        kKill = 1,
        kZombieSkin1 = 2,
        kZombieSkin2 = 3,
        kZombieSkin3 = 4,
        kDismember = 5,
        kPoison = 6,
    };
    /// Degrees added to the aim so that the local -y axis, not +x, points at the target.
    static constexpr float kNeedleOffsetDegrees = 90.0f;

    /// Which syringe this is, 1 to 6 (see Effect); any other number injects nothing. Authored.
    int spricNumber = 0;
    /// The injection sound, played on the syringe's own sound source. Authored.
    const engine::SoundClip* spricSound = nullptr;

    void describe(engine::FieldVisitor& fields) override;
    void onFixedUpdate() override;
    void onCollisionEnter(const engine::Collision& collision) override;

  private:
    // The last aiming angle, in degrees.
    float rot_z = 0.0f;
    // The last unit direction from the syringe to its target.
    engine::Vec3 diff;

    /// True while the player holds this syringe.
    bool held() const;
    /// Runs this syringe's effect on a figure, when the figure's state allows it.
    void inject(stick& figure, engine::Vec2 contactPoint) const;
};

} // namespace ragbox
