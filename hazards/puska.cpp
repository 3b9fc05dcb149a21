#include "hazards/puska.h"

#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/platform/audio.h"
#include "engine/render/render.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "figures/body_part.h"
#include "figures/death_cry.h"
#include "figures/spric_and_weapons.h"
#include "figures/stick.h"
#include "hazards/metak1.h"
#include "world/stick_press.h"

#include <array>
#include <optional>

namespace ragbox
{

namespace
{

struct MeleeRow
{
    std::string_view name;
    MeleeBlow blow;
};

// Blades and spears cut deepest, an axe and a spiked bat more; blunt and small weapons less.
constexpr std::array<MeleeRow, 17> kMeleeTable{{
    {"noz1(Clone)", {4}},
    {"noz2(Clone)", {4}},
    {"koplje1(Clone)", {4}},
    {"mac1(Clone)", {4}},
    {"kopljevatra1(Clone)", {4}},
    {"vila1(Clone)", {4}},
    {"suriken1(Clone)", {3}},
    {"rukaIron1(Clone)", {3}},
    {"testera1(Clone)", {3}},
    {"cekic1(Clone)", {3}},
    {"staka(Clone)", {3}},
    {"sekira1(Clone)", {5}},
    {"palicaBodljikava1(Clone)", {5}},
    {"drill1(Clone)", {2}},
    {"rukavica1(Clone)", {1}},
    {puska::kStunGunName, {0, true, true, false}},
    {puska::kDrillName, {0, false, false, true}},
}};

} // namespace

MeleeBlow puska::meleeBlow(std::string_view weaponName)
{
    for (const MeleeRow& row : kMeleeTable)
    {
        if (row.name == weaponName)
        {
            return row.blow;
        }
    }
    return {};
}

void puska::describe(engine::FieldVisitor& fields)
{
    fields.field("metak", metak);
    fields.field("rot_z", rot_z);
    fields.field("diff", diff);
    fields.field("timer", timer);
    fields.field("col", col);
    fields.field("strujaEffect", strujaEffect);
}

void puska::onFixedUpdate()
{
    const float dt = time().deltaTime();
    if (col)
    {
        timer += dt;
        if (timer > kHitCooldown)
        {
            timer = 0.0f;
            col = false;
        }
    }
    // A weapon lying free neither aims nor fires, and its firing clock stands still.
    if (!held())
    {
        return;
    }
    aimAtNearestFigure();
    if (isMelee())
    {
        return;
    }
    timer += dt;
    if (timer > kFireInterval)
    {
        fire();
    }
}

void puska::onCollisionEnter(const engine::Collision& collision)
{
    if (!collision.otherObject)
    {
        return;
    }
    stick* figure = figureOfTouched(*collision.otherObject);
    if (!figure || col || !isMelee() || !held() || object().name == kHandLampName)
    {
        return;
    }
    strike(*figure, collision);
    col = true;
}

bool puska::held() const
{
    const auto* grip = object().getComponent<stickPress>();
    return grip && grip->press;
}

bool puska::isMelee() const
{
    const std::string& tag = object().tag;
    return tag == "noz" || tag == "soker" || tag == "busilica";
}

void puska::aimAtNearestFigure()
{
    if (const std::optional<Aim> aim = aimAtNearestBodyPart(*this, 0.0f))
    {
        diff = {aim->direction.x, aim->direction.y, 0.0f};
        rot_z = aim->degrees;
        keepPictureUpright(aim->direction);
    }
}

void puska::keepPictureUpright(engine::Vec2 facing)
{
    // Turned past straight up or down, the picture would hang upside down (a pistol's grip above its
    // barrel); mirroring it top to bottom keeps its top side up while the barrel still points at the target.
    // Near straight up or down the side is kept until the aim is clearly past it, so that a weapon held
    // above a figure does not flicker from one mirror image to the other.
    if (auto* picture = object().getComponent<engine::SpriteRenderer>())
    {
        if (facing.x < -kUprightMargin)
        {
            picture->flipY = true;
        }
        else if (facing.x > kUprightMargin)
        {
            picture->flipY = false;
        }
    }
}

void puska::fire()
{
    const engine::Vec2 muzzle = object().position();
    if (metak)
    {
        engine::Object& bullet = scene().spawn(*metak, {muzzle.x + kMuzzleDistance, muzzle.y}, 0.0f);
        auto* flight = bullet.getComponent<metak1>();
        if (flight)
        {
            flight->RotateAround(muzzle, object().rotation());
        }
        bullet.setActive(true);
        if (auto* body = bullet.getComponent<engine::RigidBody>())
        {
            const engine::Vec2 away = bullet.position() - muzzle;
            if (away.length() > 0.0f)
            {
                body->addForce(away.withLength(kBulletPush));
            }
        }
        if (flight)
        {
            flight->father = &object();
        }
    }
    playSound();
    timer = 0.0f;
}

void puska::strike(stick& figure, const engine::Collision& collision)
{
    const MeleeBlow blow = meleeBlow(object().name);
    if (figure.stay)
    {
        deathCry(figure);
        if (blow.knocksDown)
        {
            figure.stayOff();
        }
        else if (blow.damage > 0)
        {
            figure.minusHealth(blow.damage);
        }
    }
    if (blow.shocks)
    {
        // The flash sits on the figure's torso and turns with it; a stun gun draws no blood.
        const engine::Object* torso = figure.object().child(1);
        if (strujaEffect && torso)
        {
            engine::Object& flash = scene().spawn(*strujaEffect, torso->position(), 0.0f);
            flash.setActive(true);
            flash.setRotation(torso->rotation());
        }
        playSound();
        return;
    }
    if (blow.dismembers)
    {
        figure.deleteJoints();
    }
    playSound();
    const engine::Vec2 wound =
        collision.contactPoints.empty() ? collision.otherObject->position() : collision.contactPoints.front();
    figure.createKrv(wound);
}

void puska::playSound()
{
    if (auto* source = object().getComponent<engine::SoundSource>())
    {
        source->play();
    }
}

} // namespace ragbox
