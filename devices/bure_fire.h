// The fire barrel: its flames burn a standing figure that stays in them.
// The fire barrel: a standing figure that stays in its flames is burnt for 3 health, then the fire cools down
// for half a second before it burns anybody again.
#pragma once

#include "engine/scene/behaviour.h"

namespace ragbox
{

/// Sits on the fire barrel template "bure3", whose object also carries a rigid body, a collider and a trigger
/// area (the flames) that moves with it. The cool-down is the barrel's: with two figures in the fire, one of
/// them is burnt per cool-down.
class bureFire : public engine::Behaviour
{
  public:
    static constexpr const char* kTypeName = "bureFire";

    /// Health one burn takes.
    static constexpr int kBurn = 3;
    /// Game seconds the fire cools down after a burn (strictly more).
    static constexpr float kCoolDown = 0.5f;

    /// True while the fire cools down after a burn.
    bool col = false;
    /// Game seconds of the current cool-down.
    float colTimer = 0.0f;

    void describe(engine::FieldVisitor& fields) override;
    void onTriggerStay(engine::Collider& other) override;
    void onUpdate() override;
};

} // namespace ragbox
