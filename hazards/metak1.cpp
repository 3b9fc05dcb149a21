/*
 * Carries a bullet from launch to removal. A firing puska places it with RotateAround and then
 * fills in father, whose object name later picks the damage from the table. Contacts with anything
 * that is not a figure leave it armed; the first figure touched uses it up through contact, yet it
 * stays in the scene until timer runs out.
 */
#include "hazards/metak1.h"

#include "engine/core/time.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "figures/body_part.h"
#include "figures/death_cry.h"
#include "figures/stick.h"

#include <array>

namespace ragbox
{

namespace
{

struct ShooterRow
{
    std::string_view name;
    int damage;
};

// The rifles and heavy pistols take 4, the lighter guns 3; the tank's shell kills outright.
constexpr std::array<ShooterRow, 9> kBulletTable{{
    {"puska1(Clone)", 4},
    {"puska2(Clone)", 4},
    {"puska3(Clone)", 4},
    {"puska6(Clone)", 4},
    {"puska7(Clone)", 4},
    {"puska4(Clone)", 3},
    {"puska5(Clone)", 3},
    {"puska8(Clone)", 3},
    {"top1(Clone)", 10},
}};

} // namespace

int metak1::damageFrom(std::string_view shooterName)
{
    for (const ShooterRow& row : kBulletTable)
    {
        if (row.name == shooterName)
        {
            return row.damage;
        }
    }
    return 0;
}

void metak1::RotateAround(engine::Vec2 point, float angle)
{
    engine::Object& self = object();
    const float turnedTo = self.rotation() + angle;
    // The offset from the point is what turns: a bullet 0.5 to the right of the point, turned by
    // 90 degrees, ends 0.5 above it.
    self.setPosition(point + engine::rotate(self.position() - point, angle));
    self.setRotation(turnedTo);
}

void metak1::describe(engine::FieldVisitor& fields)
{
    fields.field("timer", timer);
    fields.field("contact", contact);
    fields.field("father", father);
}

void metak1::onUpdate()
{
    timer += time().deltaTime();
    if (timer > kLifetime && !object().destroyRequested())
    {
        scene().destroy(object());
    }
}

void metak1::onCollisionEnter(const engine::Collision& collision)
{
    stick* figure = collision.otherObject ? figureOfTouched(*collision.otherObject) : nullptr;
    if (!figure || contact)
    {
        return;
    }
    // A figure that is already down only bleeds, yet it still uses up the bullet. A standing one
    // cries out even when father is gone and the damage comes to 0.
    if (figure->stay)
    {
        deathCry(*figure);
        const engine::Object* shooter = father.get();
        const int damage = shooter ? damageFrom(shooter->name) : 0;
        if (damage > 0)
        {
            figure->minusHealth(damage);
        }
    }
    const engine::Vec2 wound =
        collision.contactPoints.empty() ? collision.otherObject->position() : collision.contactPoints.front();
    figure->createKrv(wound);
    contact = true;
}

} // namespace ragbox
