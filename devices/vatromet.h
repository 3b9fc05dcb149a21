// The fireworks rocket: launched by its device button, it climbs for a second, bangs and vanishes.
#pragma once

#include "engine/io/assets.h"
#include "engine/scene/behaviour.h"

namespace ragbox
{

/// Sits on the rocket ("vatromet1(Clone)"), which also carries a rigid body, a picture, a sound source that
/// holds the launch sound, and a first child (the flame) shown only during the flight.
class vatromet : public engine::Behaviour
{
  public:
    static constexpr const char* kTypeName = "vatromet";

    /// The bang. Authored.
    const engine::SoundClip* clip = nullptr;
    /// True while the rocket flies. Set by the rocket's device button.
    bool go = false;

    /// Game seconds of flight before the bang.
    static constexpr float kFlightTime = 1.0f;
    /// Game seconds the spent rocket lingers, unseen, before it is destroyed.
    static constexpr float kRemoveAfter = 1.0f;
    /// The push upwards in world axes in every frame of the flight, newtons.
    static constexpr float kLift = 70.0f;

    void describe(engine::FieldVisitor& fields) override;
    void onUpdate() override;

  private:
    /// The flight ends: the bang, the flame out, the picture hidden, the rocket gone a second later.
    void bang();

    // Game seconds of flight.
    float timer = 0.0f;
};

} // namespace ragbox
