// The bullet: shot by a gun or the tank, it flies and bounces a moment and hurts the figure it hits.
// The bullet: it flies and bounces for a second and a half, and hurts the first figure it strikes by an
// amount that depends on what fired it.
#pragma once

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"

#include <string_view>

namespace ragbox
{

/// The bullet behaviour, on the bullet template, which also carries a fast (continuous) rigid body and a
/// collider. It is not destroyed on impact: it flies on under physics until its time is up.
class metak1 : public engine::Behaviour
{
  public:
    static constexpr const char* kTypeName = "metak1";

    /// The weapon or vehicle that fired the bullet; written by the shooter right after spawning it.
    engine::Ref<engine::Object> father;

    /// Seconds of game time a bullet lives.
    static constexpr float kLifetime = 1.5f;

    /// Health a bullet takes from a standing figure, by the object name of what fired it; 0 for a shooter
    /// in no row (and for a shooter that is gone).
    static int damageFrom(std::string_view shooterName);

    /// Turns the bullet's object about the z axis through `point` by `angle` degrees: its position moves on
    /// a circle about the point and its own rotation turns by the same angle.
    void RotateAround(engine::Vec2 point, float angle);

    void describe(engine::FieldVisitor& fields) override;
    void onUpdate() override;
    void onCollisionEnter(const engine::Collision& collision) override;

  private:
    // Seconds since the bullet was spawned.
    float timer = 0.0f;
    // True once the bullet has struck a body part; from then on it hurts nobody.
    bool contact = false;
};

} // namespace ragbox
