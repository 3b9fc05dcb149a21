// The stick figure: health, death, falling apart, removal, poison and zombie skins.
#pragma once

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/io/assets.h"
#include "engine/physics/physics.h"
#include "engine/scene/behaviour.h"

#include <array>
#include <cstdint>
#include <vector>

namespace ragbox
{

class display;

/// Sits on the root of a figure (tagged "stick"), whose body parts are its direct children. Hazards find it
/// as the `stick` on a touched body part's parent and call the operations below.
///
/// The body parts in `childrens` have a fixed order shared by every figure and zombie template (at least 11
/// entries): the hinges of entries 0, 2, 7, 8, 9 and 10 run a motor while the figure stands, and the rigid
/// bodies of entries 7, 8, 9 and 10 keep their rotation frozen while it stands. The motors hold the standing
/// pose like muscles: pushed off it, a joint is driven back with the motor's bounded torque.
class stick : public engine::Behaviour
{
  public:
    static constexpr const char* kTypeName = "stick";

    /// The most health a figure can have.
    static constexpr int kMaxHealth = 10;
    /// Seconds after falling apart before the figure removes itself.
    static constexpr float kRemoveAfter = 2.0f;
    /// Seconds between two poison ticks.
    static constexpr float kPoisonTickEvery = 1.0f;
    /// Health points one poison tick takes.
    static constexpr int kPoisonTickDamage = 2;
    /// Poison ticks after which the poison ends.
    static constexpr int kPoisonTicks = 4;

    /// The body parts' colliders, in the fixed order above. Authored.
    std::vector<engine::Ref<engine::Collider>> childrens;
    /// The template that machines spawn a fresh copy of this figure from. Authored.
    const engine::Template* myCopy = nullptr;
    /// The health bar; its horizontal local scale shows the health (1.75 at full health). Authored.
    engine::Ref<engine::Object> healthBar;
    /// Health points, 10 at most; not clamped below, so it may become negative.
    int health = kMaxHealth;
    /// Kept for authored data; nothing reads or writes it.
    bool death = false;
    /// True while the figure is in one piece; false once its joints are gone, never true again.
    bool joint = true;
    /// True while the figure is alive and standing; false after death, never true again.
    bool stay = true;
    /// The skin worn: 0 normal, 1, 2 or 3 after the matching changeZombie operation.
    int stickSkin = 0;
    /// True while the figure is poisoned.
    bool deathing = false;
    /// Seconds of game time since the last poison tick.
    float deathingTimer = 0.0f;
    /// Poison ticks done so far.
    int deathingCount = 0;
    /// A hat is worn.
    bool sesir = false;
    /// Boots are worn.
    bool boots = false;
    /// The shell is worn.
    bool oklop = false;
    /// The eye accessory is worn.
    bool eye = false;
    /// Removal is pending: set once the figure's joints are gone.
    bool timer = false;
    /// Seconds of game time since removal became pending.
    float timerCount = 0.0f;

    void describe(engine::FieldVisitor& fields) override;
    void operations(engine::OperationTable& ops) override;

    /// Takes health points and shrinks the health bar by minus / 5.7 of scale; kills at 0 or below.
    void minusHealth(int minus);
    /// minusHealth, then a death cry.
    void minusHealthWithSound(int minus);
    /// Gives health points up to 10 and sets the health bar to health * 0.175 of scale.
    void addHealth(int addHealth);
    /// Spawns the world controller's blood effect at a world position.
    void createKrv(engine::Vec2 pos);
    /// The figure dies and collapses into a ragdoll; nothing when it is no longer standing.
    void stayOff();
    /// The figure dies and falls apart: every hinge of its body parts goes; it is removed 2 s later.
    void deleteJoints();
    /// Wears the skin of the controller's zombie2Real; stickSkin 1.
    void changeZombie1();
    /// Wears the skin of the controller's zombie1Real; stickSkin 2.
    void changeZombie2();
    /// Wears the skin of the controller's zombie3Real; stickSkin 3.
    void changeZombie3();
    /// One of the figure's joints broke: a death cry, blood at the torso, death, and removal 2 s later.
    void BrokeJoint();

    void onStart() override;
    /// While the figure stands, drives each motor towards the standing pose: a speed of a gain times the
    /// joint's angle off the pose, clamped, within the motor's authored torque.
    void onFixedUpdate() override;
    void onUpdate() override;

  private:
    /// The world controller on the main camera, or nullptr.
    display* controller() const;
    /// Copies the body-part sprites of a zombie figure and sets the skin number.
    void wearSkin(engine::Object* zombie, int skin);
    /// The hinge on the body part at a `childrens` index, or nullptr.
    engine::HingeJoint* hingeAt(std::size_t index) const;
    /// hingeAt for the motor part in slot `slot` of the servo's parts, as last found while that body part
    /// and its hinge are still there: the servo runs every step, and a lookup reads every component before
    /// the hinge, each in memory of its own.
    engine::HingeJoint* servoHinge(std::size_t slot);

    /// True when the servo can rest this step: it found the figure asleep at its last pass, the body it
    /// watched sleeps still and no body or joint was made, destroyed or changed since.
    bool servoMayRest() const;

    /// A servo hinge as last looked up: the body part it was found on and the hinge found (none for none).
    struct ServoHinge
    {
        engine::Ref<engine::Collider> part;
        engine::Ref<engine::HingeJoint> hinge;
    };
    static constexpr std::size_t kServoHinges = 6; // as many as the servo's parts
    std::array<ServoHinge, kServoHinges> m_servoHinges;

    /// While the servo rests: the body it watches (a part's, with its Box2D body: the part's component
    /// cannot go without destroying that body, which counts as a change) and the world's island changes
    /// when it began to rest. Null while the servo works.
    const engine::RigidBody* m_restingOn = nullptr;
    std::uint64_t m_restingSince = 0;
};

} // namespace ragbox
