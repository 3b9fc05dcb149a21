#include "figures/stick.h"

#include "engine/core/time.h"
#include "engine/platform/audio.h"
#include "engine/render/render.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "figures/death_cry.h"
#include "world/display.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace ragbox
{

namespace
{

// Body parts whose hinge runs a motor while the figure stands.
constexpr std::array<std::size_t, 6> kMotorParts{0, 2, 7, 8, 9, 10};
// Body parts whose rotation is frozen while the figure stands.
constexpr std::array<std::size_t, 4> kFrozenParts{7, 8, 9, 10};

// While the figure stands its motors work as servos towards the standing pose (joint angle 0, the pose the
// template is authored in): each step a motor turns at this many degrees per second for each degree off.
constexpr float kServoGain = 12.0f;
// Degrees per second: the fastest a servo turns a joint back.
constexpr float kServoMaxSpeed = 360.0f;
// Degrees: closer to the pose than this a servo rests at speed 0, so a figure standing still may sleep.
constexpr float kServoDeadband = 0.25f;

// One health point is this much of the bar's scale when health is taken.
constexpr float kBarLossPerPoint = 5.7f;
// One health point is this much of the bar's scale when health is given.
constexpr float kBarScalePerPoint = 0.175f;

} // namespace

void stick::describe(engine::FieldVisitor& fields)
{
    fields.field("childrens", childrens);
    fields.namingField("myCopy", myCopy); // machines spawn it, the figure never does
    fields.field("healthBar", healthBar);
    fields.field("health", health);
    fields.field("death", death);
    fields.field("joint", joint);
    fields.field("stay", stay);
    fields.field("stickSkin", stickSkin);
    fields.field("deathing", deathing);
    fields.field("deathingTimer", deathingTimer);
    fields.field("deathingCount", deathingCount);
    fields.field("sesir", sesir);
    fields.field("boots", boots);
    fields.field("oklop", oklop);
    fields.field("eye", eye);
    fields.field("timer", timer);
    fields.field("timerCount", timerCount);
}

// Each entry captures `this`, so it may be called only while this figure exists.
void stick::operations(engine::OperationTable& ops)
{
    ops.add("stayOff", [this] { stayOff(); });
    ops.add("deleteJoints", [this] { deleteJoints(); });
    ops.add("changeZombie1", [this] { changeZombie1(); });
    ops.add("changeZombie2", [this] { changeZombie2(); });
    ops.add("changeZombie3", [this] { changeZombie3(); });
    ops.add("BrokeJoint", [this] { BrokeJoint(); });
}

void stick::minusHealth(int minus)
{
    health -= minus;
    if (engine::Object* bar = healthBar.get())
    {
        // The bar shrinks from its current scale, so a dead figure's hidden bar keeps shrinking too.
        const engine::Vec2 s = bar->localScale();
        // Relative change: 2 points off a full bar give 1.75 - 2 / 5.7, about 1.399, close to the
        // 8 * 0.175 = 1.4 that addHealth would set.
        bar->setLocalScale({s.x - static_cast<float>(minus) / kBarLossPerPoint, s.y});
    }
    // A fatal hit on a standing figure ends at exactly 0, because stayOff resets the health: 1 - 2
    // = -1 becomes 0. On a dead figure stayOff returns early and the negative value stays.
    if (health <= 0)
    {
        stayOff();
    }
}

void stick::minusHealthWithSound(int minus)
{
    minusHealth(minus);
    deathCry(*this);
}

void stick::addHealth(int addHealth)
{
    // Raises the number only; `stay` is untouched, so health given to a dead figure does not
    // revive it.
    health = std::min(health + addHealth, kMaxHealth);
    if (engine::Object* bar = healthBar.get())
    {
        // Set from the total rather than added, which also clears any drift left by the
        // subtractions in minusHealth.
        bar->setLocalScale({static_cast<float>(health) * kBarScalePerPoint, bar->localScale().y});
    }
}

void stick::createKrv(engine::Vec2 pos)
{
    const display* world = controller();
    if (!world || !world->krvObject)
    {
        return;
    }
    engine::Object& krv = scene().spawn(*world->krvObject, pos, 0.0f);
    krv.setActive(true);
}

void stick::stayOff()
{
    // Several paths end here, sometimes one after another, so repeated calls must change nothing.
    if (!stay)
    {
        return;
    }
    health = 0;
    stay = false;
    if (engine::Object* bar = healthBar.get())
    {
        bar->setActive(false);
    }
    // With the motors off the hinges still hold the parts together, but no longer drive them; that
    // makes the body limp rather than broken.
    for (std::size_t i : kMotorParts)
    {
        if (engine::HingeJoint* hinge = hingeAt(i))
        {
            hinge->setUseMotor(false);
        }
    }
    for (std::size_t i : kFrozenParts)
    {
        if (i < childrens.size() && childrens[i])
        {
            if (auto* body = childrens[i]->object().getComponent<engine::RigidBody>())
            {
                body->setFixedRotation(false);
            }
        }
    }
}

void stick::deleteJoints()
{
    // Death comes first, while the hinges still exist for their motors to be switched off.
    stayOff();
    for (std::size_t i = 0; i < childrens.size(); ++i)
    {
        if (engine::HingeJoint* hinge = hingeAt(i))
        {
            scene().destroy(*hinge);
        }
    }
    joint = false;
    // Starts the removal count in onUpdate. `timerCount` is not reset here, so a later call cannot
    // postpone the removal.
    timer = true;
}

void stick::changeZombie1()
{
    const display* world = controller();
    wearSkin(world ? world->zombie2Real.get() : nullptr, 1);
}

void stick::changeZombie2()
{
    const display* world = controller();
    wearSkin(world ? world->zombie1Real.get() : nullptr, 2);
}

void stick::changeZombie3()
{
    const display* world = controller();
    wearSkin(world ? world->zombie3Real.get() : nullptr, 3);
}

void stick::BrokeJoint()
{
    deathCry(*this);
    // Blood comes out of the torso whichever joint broke.
    if (const engine::Object* torso = object().child(1))
    {
        createKrv(torso->position());
    }
    stayOff();
    // The other hinges are left in place, unlike in deleteJoints, yet the figure counts as apart
    // from now on.
    joint = false;
    timer = true;
}

void stick::onStart()
{
    // A figure's own parts never collide with each other; they still collide with everything else.
    for (std::size_t i = 0; i < childrens.size(); ++i)
    {
        // Starting at i + 1 visits each pair once: 11 parts make 55 pairs. The a != b test below
        // covers a collider listed twice.
        for (std::size_t j = i + 1; j < childrens.size(); ++j)
        {
            engine::Collider* a = childrens[i].get();
            engine::Collider* b = childrens[j].get();
            if (a && b && a != b)
            {
                physics().ignoreCollision(*a, *b);
            }
        }
    }
}

void stick::onFixedUpdate()
{
    if (!stay || servoMayRest())
    {
        return;
    }
    m_restingOn = nullptr;
    const engine::HingeJoint* watched = nullptr;
    for (std::size_t slot = 0; slot < kMotorParts.size(); ++slot)
    {
        if (engine::HingeJoint* hinge = servoHinge(slot); hinge && hinge->useMotor && hinge->isLinked())
        {
            const float error = -hinge->jointAngle();
            const float speed = std::fabs(error) < kServoDeadband
                                    ? 0.0f
                                    : std::clamp(error * kServoGain, -kServoMaxSpeed, kServoMaxSpeed);
            hinge->setMotorSpeed(speed);
            if (!watched)
            {
                watched = hinge;
            }
        }
    }
    // A figure's parts are joined by its hinges, so Box2D puts them to sleep and wakes them together, and a
    // part that sleeps does not move. Found asleep now, the angles stay as they are until the figure wakes
    // or its bodies or joints change, and every pass until then would set the speeds just set: the servo
    // rests. A speed that changed now wakes its hinge's parts, and the whole figure with them in the next
    // step, before the next pass (a figure just woken cannot fall asleep again in the same step).
    if (const engine::RigidBody* body = watched && !watched->ownBodyAwake() ? watched->ownBody() : nullptr;
        body && body->hasBox2DBody() && !body->isAwake())
    {
        m_restingOn = body;
        m_restingSince = physics().islandChanges();
    }
}

bool stick::servoMayRest() const
{
    return m_restingOn && physics().islandChanges() == m_restingSince && !m_restingOn->isAwake();
}

void stick::onUpdate()
{
    const float dt = time().deltaTime();

    if (timer)
    {
        timerCount += dt;
        // The request check keeps the figure from being destroyed twice if it is still updated
        // after the request.
        if (timerCount > kRemoveAfter && !object().destroyRequested())
        {
            scene().destroy(object());
        }
    }

    // Death stops the ticks but leaves `deathing` set.
    if (deathing && stay)
    {
        deathingTimer += dt;
        if (deathingTimer > kPoisonTickEvery)
        {
            // The excess over one second is dropped, so a long frame deals one tick at most.
            deathingTimer = 0.0f;
            ++deathingCount;
            minusHealth(kPoisonTickDamage);
            deathCry(*this);
            if (health <= 0)
            {
                stayOff();
            }
            // Four ticks take 4 * 2 = 8 points: a figure at 10 survives with 2, one at 8 dies on
            // the last tick. Clearing the count gives the next poisoning its full four ticks.
            if (deathingCount >= kPoisonTicks)
            {
                deathingTimer = 0.0f;
                deathingCount = 0;
                deathing = false;
            }
        }
    }
}

display* stick::controller() const
{
    return findDisplay(*this);
}

void stick::wearSkin(engine::Object* zombie, int skin)
{
    const stick* model = zombie ? zombie->getComponent<stick>() : nullptr;
    if (model)
    {
        // Sprites are matched by index, so both figures must list their parts in the same order;
        // the shorter list sets the limit.
        for (std::size_t i = 0; i < childrens.size() && i < model->childrens.size(); ++i)
        {
            if (!childrens[i] || !model->childrens[i])
            {
                continue;
            }
            auto* own = childrens[i]->object().getComponent<engine::SpriteRenderer>();
            const auto* skinPart = model->childrens[i]->object().getComponent<engine::SpriteRenderer>();
            if (own && skinPart)
            {
                own->sprite = skinPart->sprite;
            }
        }
    }
    // The number is set even when no model was found and the sprites stayed the same.
    stickSkin = skin;
}

engine::HingeJoint* stick::hingeAt(std::size_t index) const
{
    if (index >= childrens.size() || !childrens[index])
    {
        return nullptr;
    }
    return childrens[index]->object().getComponent<engine::HingeJoint>();
}

engine::HingeJoint* stick::servoHinge(std::size_t slot)
{
    static_assert(kMotorParts.size() == kServoHinges);
    const std::size_t index = kMotorParts[slot];
    engine::Collider* part = index < childrens.size() ? childrens[index].get() : nullptr;
    ServoHinge& last = m_servoHinges[slot];
    // Components are only ever added behind the others, so the hinge found first stays first while it lasts.
    if (part && last.part.get() == part)
    {
        if (engine::HingeJoint* hinge = last.hinge.get(); hinge && !hinge->destroyRequested())
        {
            return hinge;
        }
    }
    engine::HingeJoint* hinge = hingeAt(index);
    last.part.reset(part);
    last.hinge.reset(hinge);
    return hinge;
}

} // namespace ragbox
