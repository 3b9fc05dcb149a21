#include "figures/spric_and_weapons.h"

#include "world/display.h"

#include <cmath>

namespace ragbox
{

namespace
{

constexpr float kDegreesPerRadian = 57.29578f;

} // namespace

std::optional<Aim> aimAtNearestBodyPart(const engine::Behaviour& item, float faceOffsetDegrees)
{
    const display* world = findDisplay(item);
    engine::Object& self = item.object();
    const engine::Object* target = world ? world->getNearestStick(self.position()) : nullptr;
    if (!target)
    {
        return std::nullopt;
    }
    const engine::Vec2 offset = target->position() - self.position();
    Aim aim;
    // A target at the item's own point has no direction; it then aims along +x, as atan2(0, 0) gives.
    aim.direction = offset.normalized();
    aim.degrees = std::atan2(aim.direction.y, aim.direction.x) * kDegreesPerRadian;
    self.setRotation(aim.degrees + faceOffsetDegrees);
    return aim;
}

} // namespace ragbox
