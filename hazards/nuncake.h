// The nunchaku, and the keyboard swung by its cable: a fast blow hurts a standing figure.
// Nunchaku, and the keyboard swung like one by its cable: a fast blow of the striking end hurts a standing
// figure and draws blood; the keyboard sheds keys at every blow.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/behaviour.h"
#include "hazards/impact.h"

namespace ragbox
{

/// Sits on the striking end, a child of the item's root (the handle). The striking end has its own rigid
/// body and collider, joined to the handle.
class nuncake : public engine::Behaviour
{
  public:
    static constexpr const char* kTypeName = "nuncake";

    /// A blow faster than this hurts, world units per second.
    static constexpr StrikeLimits kLimits{10.0f, 10.0f};
    /// Health one blow takes from a standing figure.
    static constexpr int kBlowDamage = 4;
    /// Seconds of game time after a blow during which the striking end hurts nobody.
    static constexpr float kCooldown = 0.25f;
    /// Object name of the keyboard item, whose blows throw keys.
    static constexpr const char* kKeyboardName = "tastatura1(Clone)";
    /// Keys thrown at one blow: this many, or one more, with equal chance.
    static constexpr int kFewestKeys = 4;

    void describe(engine::FieldVisitor& fields) override;
    /// Takes the striking end's speed before the physics step, the speed it strikes with.
    void onFixedUpdate() override;
    void onUpdate() override;
    void onCollisionEnter(const engine::Collision& collision) override;
    /// Deleting the striking end deletes the whole item.
    void onDestroyed() override;

  private:
    // True while cooling down after a blow.
    bool col = false;
    // Seconds of the cooldown so far.
    float colTimer = 0.0f;
    // The striking end's velocity when the current physics step began.
    engine::Vec2 strikeVelocity;

    /// Spawns the keyboard's keys at a point and registers them for delete-all.
    void throwKeys(engine::Vec2 at);
};

} // namespace ragbox
