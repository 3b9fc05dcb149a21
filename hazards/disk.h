// The heavy disc: dropped or flung onto a standing figure, it knocks the figure down dead.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/behaviour.h"
#include "hazards/impact.h"

namespace ragbox
{

/// Sits on the disc item, which also carries a heavy rigid body and a collider.
class Disk : public engine::Behaviour
{
  public:
    static constexpr const char* kTypeName = "Disk";

    /// The disc kills a standing figure it strikes faster than this, world units per second.
    static constexpr StrikeLimits kLimits{4.0f, 4.0f};

    /// Takes the disc's speed before the physics step, the speed it strikes with.
    void onFixedUpdate() override;
    void onCollisionEnter(const engine::Collision& collision) override;

  private:
    // The disc's velocity when the current physics step began.
    engine::Vec2 strikeVelocity;
};

} // namespace ragbox
