// The blood effect: a burst of droplets that fly apart and vanish after two seconds.
#pragma once

#include "engine/core/ref.h"
#include "engine/physics/physics.h"
#include "engine/scene/behaviour.h"

#include <vector>

namespace ragbox
{

/// Sits on the root of a blood effect. Before its first frame it gives each droplet (every collider on the
/// effect's object and below) a random size and a random push; 2 s of game time later the effect goes.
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

/// True for a part of a blood effect: the effect's root ("blood(Clone)") or one of its droplets, which are
/// the root's children. Blasts and magnets leave blood alone.
bool isBloodDrop(const engine::Object& object);

} // namespace ragbox
