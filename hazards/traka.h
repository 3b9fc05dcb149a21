// The conveyor roller: it keeps turning and rolls along the floor with whatever lies on it.
// The conveyor roller: a drum that keeps turning clockwise at a fixed rate, whatever it touches, so it rolls
// along the floor and carries what lies on it.
#pragma once

#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"

namespace ragbox
{

namespace engine
{
class RigidBody;
}

/// Sits on the roller beside its rigid body.
class traka : public engine::Behaviour
{
  public:
    static constexpr const char* kTypeName = "traka";

    /// The roller's own rigid body, looked up before the first frame.
    engine::Ref<engine::RigidBody> rig;

    /// The spin kept every physics step, degrees per second (negative: clockwise on screen).
    static constexpr float kSpin = -2000.0f;

    void describe(engine::FieldVisitor& fields) override;
    void onStart() override;
    void onFixedUpdate() override;
};

} // namespace ragbox
