// The hand weapons of page 2 (guns, blades, clubs, tools): held, they turn to the nearest figure and hurt it.
// Hand-held weapons. While the player holds one it turns to face the nearest figure; a firearm then shoots a
// bullet every half second, a melee weapon hurts the figure it strikes by an amount that depends on which
// weapon it is. The hand lamp only points.
#pragma once

#include "engine/core/math.h"
#include "engine/io/assets.h"
#include "engine/scene/behaviour.h"

#include <string_view>

namespace ragbox
{

class stick;

/// What a melee weapon does to a figure it strikes, by the weapon's object name.
struct MeleeBlow
{
    int damage = 0;          ///< health taken from a standing figure (after its death cry)
    bool knocksDown = false; ///< a standing figure dies at once (the stun gun)
    bool shocks = false;     ///< an electric flash instead of blood (the stun gun)
    bool dismembers = false; ///< the figure falls apart, standing or not (the drill)
};

/// The weapon behaviour, on every weapon item. The object also carries `stickPress`, a rigid body, a
/// collider and a sound source whose clip is the weapon's shot or hit sound.
///
/// The object's tag picks the branch: "gun" fires bullets; "noz", "soker" and "busilica" hurt by contact.
/// The weapon's picture points along its local +x axis, which is what turns to the target.
class puska : public engine::Behaviour
{
  public:
    static constexpr const char* kTypeName = "puska";

    /// The bullet template a firearm spawns (it carries `metak1`). Authored in firearms only.
    const engine::Template* metak = nullptr;
    /// Seconds accumulated: the firing interval of a firearm, or the hit cooldown of a melee weapon.
    float timer = 0.0f;
    /// The electric flash the stun gun spawns on a figure it strikes. Authored in the stun gun only.
    const engine::Template* strujaEffect = nullptr;

    /// Seconds between two shots of a held firearm.
    static constexpr float kFireInterval = 0.5f;
    /// Seconds a melee weapon ignores contacts after a hit.
    static constexpr float kHitCooldown = 0.2f;
    /// How far ahead of the weapon a bullet appears, world units.
    static constexpr float kMuzzleDistance = 0.5f;
    /// The push that sends a bullet off, newtons (a continuous force for one physics step).
    static constexpr float kBulletPush = 1500.0f;
    /// How far past straight up or down (the sideways part of the unit facing, about 10 degrees) a held
    /// weapon must aim before its picture is mirrored to the other side.
    static constexpr float kUprightMargin = 0.17f;
    /// The hand lamp's object name: it aims like a weapon but never hurts.
    static constexpr const char* kHandLampName = "handlampa1(Clone)";
    /// The stun gun's object name.
    static constexpr const char* kStunGunName = "soker1(Clone)";
    /// The drill's object name.
    static constexpr const char* kDrillName = "busilica1(Clone)";

    /// The blow a melee weapon of that object name deals. Names in no row only make the figure cry.
    static MeleeBlow meleeBlow(std::string_view weaponName);

    void describe(engine::FieldVisitor& fields) override;
    void onFixedUpdate() override;
    void onCollisionEnter(const engine::Collision& collision) override;

  private:
    // The last aiming angle, degrees.
    float rot_z = 0.0f;
    // The last unit direction from the weapon to its target.
    engine::Vec3 diff;
    // True during the hit cooldown after a melee hit.
    bool col = false;

    /// True while the player holds the weapon.
    bool held() const;
    /// True for weapons that hurt by contact instead of firing.
    bool isMelee() const;
    /// Turns the weapon to the body part nearest to it; leaves it alone when there is none.
    void aimAtNearestFigure();
    /// Mirrors the picture top to bottom while the weapon faces left, so that it is never drawn upside down.
    void keepPictureUpright(engine::Vec2 facing);
    /// Spawns a bullet ahead of the weapon, sends it off along the weapon's facing and plays the shot.
    void fire();
    /// Hurts the figure of a struck body part as the weapon's row of the melee table says.
    void strike(stick& figure, const engine::Collision& collision);
    /// Plays the weapon's own sound.
    void playSound();
};

} // namespace ragbox
