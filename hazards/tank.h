// The bulldozer: driven fast into a standing figure, it knocks the figure down dead.
// The vehicle hazard: a heavy machine that knocks down dead the standing figures it runs into fast. It is not
// the tank device, whose fire button shoots.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/behaviour.h"
#include "hazards/impact.h"

namespace ragbox
{

/// Sits on the bulldozer item ("buldozer1"), which also carries a heavy rigid body and its colliders.
class tank : public engine::Behaviour
{
  public:
    static constexpr const char* kTypeName = "tank";

    /// It kills a standing figure it runs into faster than this, world units per second.
    static constexpr StrikeLimits kLimits{6.0f, 4.0f};

    /// Takes the machine's speed before the physics step, the speed it strikes with.
    void onFixedUpdate() override;
    void onCollisionEnter(const engine::Collision& collision) override;

  private:
    // The machine's velocity when the current physics step began.
    engine::Vec2 strikeVelocity;
};

} // namespace ragbox
