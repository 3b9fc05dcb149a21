// Aiming held things: a held syringe or weapon turns by itself to the nearest figure.
// Held items that point at figures: syringes turn their needle, weapons their muzzle or blade, towards the
// nearest body part each physics step while the player holds them. The aiming lives here once for both.
// `spricAndWeapons` itself is an authored marker that changes nothing on its object.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/behaviour.h"

#include <optional>

namespace ragbox
{

/// An authored marker with no fields and no operations; nothing looks it up, and it changes nothing.
class spricAndWeapons : public engine::Behaviour
{
  public:
    static constexpr const char* kTypeName = "spricAndWeapons";
};

/// Where an aimed item points.
struct Aim
{
    /// Unit direction from the item to its target (zero when they sit at the same point).
    engine::Vec2 direction;
    /// Angle of that direction, in degrees counter-clockwise from +x.
    float degrees = 0.0f;
};

/// Turns the item's object towards the body part nearest to it (the world controller's getNearestStick):
/// its world rotation becomes the aim's angle plus `faceOffsetDegrees` (0 for a weapon that faces along its
/// local +x; 90 for a syringe whose needle lies along its local -y). Returns the aim, or nothing when there
/// is no body part or no controller; the rotation is then left alone.
std::optional<Aim> aimAtNearestBodyPart(const engine::Behaviour& item, float faceOffsetDegrees);

} // namespace ragbox
