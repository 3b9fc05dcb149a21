/*
 * Turns a held syringe towards the nearest body part on each physics step and, when it touches a
 * body part, runs the effect chosen by `spricNumber`. Both paths do nothing while the syringe is
 * loose. Each effect first checks the figure's state, so a repeated touch does not repeat an
 * effect still in force, though the injection sound plays again.
 */
#include "figures/spric.h"

#include "engine/platform/audio.h"
#include "engine/scene/fields.h"
#include "figures/body_part.h"
#include "figures/death_cry.h"
#include "figures/spric_and_weapons.h"
#include "figures/stick.h"
#include "world/stick_press.h"

namespace ragbox
{

void spric::describe(engine::FieldVisitor& fields)
{
    fields.field("spricNumber", spricNumber);
    fields.field("spricSound", spricSound);
}

void spric::onFixedUpdate()
{
    if (!held())
    {
        return;
    }
    // For a target straight to the right the aim is 0 degrees and the object turns to 90, which
    // brings local -y onto +x. Without a target the last `diff` and `rot_z` stay.
    if (const std::optional<Aim> aim = aimAtNearestBodyPart(*this, kNeedleOffsetDegrees))
    {
        diff = {aim->direction.x, aim->direction.y, 0.0f};
        rot_z = aim->degrees;
    }
}

void spric::onCollisionEnter(const engine::Collision& collision)
{
    engine::Object* other = collision.otherObject;
    if (!other || !isBodyPartTag(other->tag) || !held())
    {
        return; // loose syringes and other things stay quiet
    }
    if (stick* figure = figureOf(*other))
    {
        // Without contact points the blood appears at the touched part's position.
        const engine::Vec2 at =
            collision.contactPoints.empty() ? other->position() : collision.contactPoints[0];
        inject(*figure, at);
    }
    if (auto* source = object().getComponent<engine::SoundSource>(); source && spricSound)
    {
        source->clip = spricSound;
        source->play();
    }
}

bool spric::held() const
{
    const auto* grab = object().getComponent<stickPress>();
    return grab && grab->press;
}

void spric::inject(stick& figure, engine::Vec2 contactPoint) const
{
    switch (spricNumber)
    {
    case kKill:
        // stayOff clears `stay`, so a second dose finds the figure dead and does nothing.
        if (figure.stay)
        {
            deathCry(figure);
            figure.stayOff();
            figure.createKrv(contactPoint);
        }
        break;
    case kZombieSkin1:
        // Skin numbers run one below syringe numbers: syringe 2 gives skin 1. Dead figures change
        // skin too.
        if (figure.stickSkin != 1)
        {
            figure.changeZombie1();
            figure.createKrv(contactPoint);
        }
        break;
    case kZombieSkin2:
        if (figure.stickSkin != 2)
        {
            figure.changeZombie2();
            figure.createKrv(contactPoint);
        }
        break;
    case kZombieSkin3:
        if (figure.stickSkin != 3)
        {
            figure.changeZombie3();
            figure.createKrv(contactPoint);
        }
        break;
    case kDismember:
        // Tests `joint`, not `stay`, so a dead figure still in one piece can be taken apart;
        // deleteJoints also ends a standing figure.
        if (figure.joint)
        {
            deathCry(figure);
            figure.createKrv(contactPoint);
            figure.deleteJoints();
        }
        break;
    case kPoison:
        if (figure.stay && !figure.deathing)
        {
            // Only sets the flag; the figure's onUpdate deals the damage over time and clears the
            // flag after the last tick.
            figure.deathing = true;
            figure.createKrv(contactPoint);
        }
        break;
    default:
        break; // no such syringe: only the sound
    }
}

} // namespace ragbox
