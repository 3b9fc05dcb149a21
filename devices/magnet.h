// The magnet: switched on by its device button, it pulls every loose thing near it.
// The magnet: while it is on, every loose body within reach is pulled towards it, each frame, as hard near
// the edge of its reach as right beside it.
#pragma once

#include "engine/scene/behaviour.h"

namespace ragbox
{

/// Sits on the magnet ("magnet1(Clone)"). Its device button switches it on and off.
class magnet : public engine::Behaviour
{
  public:
    static constexpr const char* kTypeName = "magnet";

    /// True while the magnet pulls. Flipped by the magnet's device button.
    bool magnetOn = false;

    /// How far the magnet reaches, world units.
    static constexpr float kReach = 11.0f;
    /// The pull on every body within reach, newtons, whatever its mass or distance.
    static constexpr float kPull = 80.0f;

    void describe(engine::FieldVisitor& fields) override;
    void onUpdate() override;

  private:
    /// One frame's pull on everything within reach.
    void pull();
};

} // namespace ragbox
