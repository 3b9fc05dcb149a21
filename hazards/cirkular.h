// The saw blade, and the crusher's two wheels: a figure that touches the teeth falls apart.
// Saw blades and the crusher's wheels: a figure that touches the teeth falls apart, and every part that
// touches them is shoved aside. The crusher's two wheels turn towards each other.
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

/// Sits on a saw blade ("cirkular1") and on each wheel of the crusher ("drobilica1", "drobilica2"), on the
/// object whose collider carries the teeth.
class cirkular : public engine::Behaviour
{
  public:
    static constexpr const char* kTypeName = "cirkular";

    /// Plays the cutting sound. Authored.
    engine::Ref<engine::SoundSource> aSource;
    /// Plays the blood sound. Authored.
    engine::Ref<engine::SoundSource> aSource2;
    /// Cutting sounds, at least two; one of the first two plays when a figure is cut apart. Authored.
    std::vector<const engine::SoundClip*> clip;
    /// The blood sound. Authored.
    const engine::SoundClip* clipBlood = nullptr;
    /// The blood splash spawned where a figure is cut apart. Authored.
    const engine::Template* blood = nullptr;

    /// Object name of the crusher's left wheel, which turns clockwise.
    static constexpr const char* kLeftWheelName = "drobilica1";
    /// Object name of the crusher's right wheel, which turns counter-clockwise.
    static constexpr const char* kRightWheelName = "drobilica2";
    /// How fast a crusher wheel turns, degrees per second of game time.
    static constexpr float kWheelSpeed = 300.0f;

    void describe(engine::FieldVisitor& fields) override;
    void onUpdate() override;
    void onCollisionEnter(const engine::Collision& collision) override;

  private:
    /// Degrees per second this object turns: counter-clockwise positive, 0 for anything but a crusher wheel.
    float turnRate() const;
};

} // namespace ragbox
