/*
 * Saves the machine's velocity each physics step and judges contacts by that saved value.
 */
#include "hazards/tank.h"

namespace ragbox
{

void tank::onFixedUpdate()
{
    strikeVelocity = strikingVelocity(object());
}

void tank::onCollisionEnter(const engine::Collision& collision)
{
    knockDownOnImpact(collision, strikeVelocity, kLimits);
}

} // namespace ragbox
