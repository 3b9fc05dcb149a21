/*
 * Each physics step stores the disc's velocity, and a later collision is judged by it.
 */
#include "hazards/disk.h"

namespace ragbox
{

void Disk::onFixedUpdate()
{
    strikeVelocity = strikingVelocity(object());
}

void Disk::onCollisionEnter(const engine::Collision& collision)
{
    knockDownOnImpact(collision, strikeVelocity, kLimits);
}

} // namespace ragbox
