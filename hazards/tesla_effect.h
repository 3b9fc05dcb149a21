// A spark: the electric coil's and the stun gun's short flash of electricity.
// A spark: a short-lived picture that removes itself. The electric coil throws them about, and the stun gun
// flashes one on the figure it strikes.
#pragma once

#include "engine/scene/behaviour.h"

namespace ragbox
{

/// Sits on the spark template "struja"; the spark's object goes a tenth of a second after it appears.
class teslaEffect : public engine::Behaviour
{
  public:
    static constexpr const char* kTypeName = "teslaEffect";

    /// Seconds of game time a spark is shown.
    static constexpr float kLifetime = 0.1f;

    void describe(engine::FieldVisitor& fields) override;
    void onUpdate() override;

  private:
    // Seconds since the spark appeared.
    float timer = 0.0f;
};

} // namespace ragbox
