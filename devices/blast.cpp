#include "devices/blast.h"

#include "devices/bure_explode.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene.h"
#include "figures/blood.h"
#include "figures/body_part.h"
#include "figures/stick.h"
#include "world/display.h"

#include <vector>

namespace ragbox
{

namespace
{

// Puts the world into slow motion. Without a world controller nobody would ever end it, so there is none.
void startSlowMotion(engine::Behaviour& caller)
{
    display* world = findDisplay(caller);
    if (!world)
    {
        return;
    }
    world->startSlowMotion(kBlastSlowMotionScale);
}

// Sets off an explosive barrel that the blast reaches, unless it is the blast's own.
void arm(engine::Object& reached, const BlastDef& def)
{
    if (reached.name != kExplosiveBarrelName || &reached == def.own)
    {
        return;
    }
    if (bureExplode* barrel = reached.getComponent<bureExplode>())
    {
        barrel->exp = bureExplode::kArmed; // an armed barrel's timer runs on
    }
}

// Kills a standing spawned figure whose part was reached and bleeds it at that part. Killing clears `stay`,
// so the figure's other parts that the blast reaches later leave it alone.
void kill(engine::Behaviour& caller, engine::Object& part, const BlastDef& def)
{
    stick* figure = spawnedFigureByParentName(part);
    if (!figure || !figure->stay)
    {
        return;
    }
    figure->health = 0;
    figure->stayOff();
    const engine::Vec2 wound = part.position();
    if (def.blood)
    {
        caller.scene().spawn(*def.blood, wound, 0.0f).setActive(true);
    }
    else
    {
        figure->createKrv(wound);
    }
}

// The push along the line from the centre to the body, of the blast's full force wherever the body is.
void push(engine::RigidBody& body, const BlastDef& def)
{
    const engine::Vec2 away = body.position() - def.centre;
    if (away.length() <= 0.0f)
    {
        return; // a body at the centre has no direction to go
    }
    body.addForce(away.withLength(def.force));
}

void explosionEffect(engine::Behaviour& caller, const BlastDef& def)
{
    if (!def.effect)
    {
        return;
    }
    engine::Object& effect = caller.scene().spawn(*def.effect, def.centre, 0.0f);
    if (def.effectScale > 0.0f)
    {
        effect.setLocalScale({def.effectScale, def.effectScale});
    }
    effect.setActive(true);
}

} // namespace

void blast(engine::Behaviour& caller, const BlastDef& def)
{
    const std::vector<engine::Collider*> reached =
        engine::overlapCircle(caller.physics(), def.centre, def.radius);
    if (def.slowMotion)
    {
        startSlowMotion(caller);
    }
    for (engine::Collider* collider : reached)
    {
        engine::Object& object = collider->object();
        if (isBloodDrop(object))
        {
            continue;
        }
        arm(object, def);
        engine::RigidBody* body = object.getComponent<engine::RigidBody>();
        if (!body)
        {
            continue;
        }
        kill(caller, object, def);
        push(*body, def);
    }
    if (def.sound && def.clip)
    {
        def.sound->clip = def.clip;
        def.sound->play();
    }
    explosionEffect(caller, def);
}

} // namespace ragbox
