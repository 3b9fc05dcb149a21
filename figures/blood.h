// The blood effect: a burst of droplets that fly apart and vanish after two seconds, or sooner when a world
// holds too many at once.
#pragma once

#include "engine/core/ref.h"
#include "engine/physics/physics.h"
#include "engine/scene/behaviour.h"

#include <cstddef>
#include <deque>
#include <vector>

namespace ragbox
{

/// Sits on the root of a blood effect. Before its first frame it gives each droplet (every collider on the
/// effect's object and below) a random size and a random push and counts itself among the world's live
/// effects (bloodEffects); 2 s of game time later the effect goes.
class blood : public engine::Behaviour
{
  public:
    static constexpr const char* kTypeName = "blood";

    /// Smallest and largest droplet scale.
    static constexpr float kMinScale = 0.2f;
    static constexpr float kMaxScale = 0.5f;
    /// Largest push on a droplet along each axis, in newtons (a continuous force for one physics step).
    static constexpr float kMaxPush = 150.0f;
    /// Seconds of game time the effect lasts.
    static constexpr float kLifetime = 2.0f;

    /// Seconds of game time the effect has been running.
    float timer = 0.0f;
    /// True once the effect has become active.
    bool go = false;
    /// The droplets: every collider on the effect's object and its descendants, filled before the first
    /// frame.
    std::vector<engine::Ref<engine::Collider>> childrens;

    void describe(engine::FieldVisitor& fields) override;

    void onEnabled() override;
    void onStart() override;
    void onUpdate() override;

  private:
    // The scale drawn for the droplet handled last.
    float scale = 0.0f;
};

/// The bound on live blood effects in one world, a safety limit for a chain of blasts through a crowd, where
/// every killed figure and every broken joint bleeds (some 600 effects, 3,000 droplets, within two seconds):
/// beyond kMaxLive the oldest effects go first, before their time. Sits on the world controller's object;
/// the first blood effect that starts in a world with a controller adds it. A world without a controller has
/// no bound.
class bloodEffects : public engine::Component
{
  public:
    static constexpr const char* kTypeName = "bloodEffects";

    /// The most blood effects alive at once (five droplets each).
    static constexpr std::size_t kMaxLive = 100;

    void describe(engine::FieldVisitor& fields) override;

    /// Counts `effect` as the newest live effect; when more than kMaxLive are then alive, destroys the
    /// oldest of them (at the end of the frame) until kMaxLive are left.
    void admit(engine::Object& effect);

    /// Blood effects counted and neither destroyed nor going.
    std::size_t liveCount() const;

  private:
    // The counted effects, oldest first; those destroyed or going are dropped at the next admit.
    std::deque<engine::Ref<engine::Object>> m_live;
};

/// True for a part of a blood effect: the effect's root ("blood(Clone)") or one of its droplets, which are
/// the root's children. Blasts and magnets leave blood alone.
bool isBloodDrop(const engine::Object& object);

} // namespace ragbox
