#include "hazards/cactus.h"

#include "engine/physics/physics.h"
#include "figures/body_part.h"
#include "figures/death_cry.h"
#include "figures/stick.h"

namespace ragbox
{

void cactus::onTriggerEnter(engine::Collider& other)
{
    engine::Object& part = other.object();
    stick* figure = figureOfTouched(part);
    if (!figure)
    {
        return;
    }
    // Limp figures still feel it; only one that has fallen apart is past hurting.
    if (figure->joint)
    {
        deathCry(*figure);
        figure->minusHealth(kPrickDamage);
    }
    const engine::Vec2 away = part.position() - object().position();
    auto* body = part.getComponent<engine::RigidBody>();
    if (body && away.length() > 0.0f)
    {
        body->addForce(away.withLength(kPush));
    }
}

} // namespace ragbox
