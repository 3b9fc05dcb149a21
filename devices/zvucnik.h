// The loudspeaker: while its music plays it pulses between its two pictures, as if thumping to the bass.
#pragma once

#include "engine/scene/behaviour.h"

namespace ragbox
{

class display;

/// Sits on the loudspeaker ("zvucnik1(Clone)"), which also carries the sound source that plays the music.
/// Its device button starts and stops the music.
class zvucnik : public engine::Behaviour
{
  public:
    static constexpr const char* kTypeName = "zvucnik";

    /// True while the music plays.
    bool musicOn = false;

    /// Game seconds between two picture changes while the music plays.
    static constexpr float kPulseEvery = 0.2f;

    void describe(engine::FieldVisitor& fields) override;
    void onUpdate() override;

  private:
    /// Shows the other of the world controller's two loudspeaker pictures.
    void changeSprite();

    // Game seconds since the last picture change.
    float timer = 0.0f;
    // Which picture shows: false the first, true the second.
    bool bassOn = false;
};

} // namespace ragbox
