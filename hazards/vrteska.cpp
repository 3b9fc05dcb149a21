/*
 * Answers a contact according to the struck object's tag. A body part is pushed hard and its
 * figure goes limp and cries; a loose item gets a weaker push; both sound the whack, and other
 * tags are ignored.
 */
#include "hazards/vrteska.h"

#include "engine/core/random.h"
#include "engine/physics/physics.h"
#include "engine/platform/audio.h"
#include "engine/scene/fields.h"
#include "figures/body_part.h"
#include "figures/death_cry.h"
#include "figures/stick.h"

#include <array>

namespace ragbox
{

namespace
{

constexpr std::array<std::string_view, 6> kLooseItemTags{"gun", "spric", "noz", "soker", "busilica", "bomb"};

} // namespace

bool vrteska::isLooseItemTag(std::string_view tag)
{
    for (std::string_view loose : kLooseItemTags)
    {
        if (tag == loose)
        {
            return true;
        }
    }
    return false;
}

void vrteska::describe(engine::FieldVisitor& fields)
{
    fields.field("aSource", aSource);
    fields.field("clip", clip);
}

void vrteska::onCollisionEnter(const engine::Collision& collision)
{
    engine::Object* other = collision.otherObject;
    if (!other)
    {
        return;
    }
    if (isBodyPartTag(other->tag))
    {
        pushAside(*other, kFigurePush);
        if (stick* figure = figureOf(*other))
        {
            // stayOff runs only while stay is set, so further hits on a limp figure add a push and
            // a cry but no second collapse.
            if (figure->stay)
            {
                figure->stayOff();
            }
            // A limp figure cries too: the whack hurts whether it stands or not.
            deathCry(*figure);
        }
        whack();
    }
    else if (isLooseItemTag(other->tag))
    {
        whack();
        pushAside(*other, kItemPush);
    }
}

void vrteska::whack()
{
    if (engine::SoundSource* source = aSource.get())
    {
        source->clip = clip;
        source->play();
    }
}

void vrteska::pushAside(engine::Object& other, float force)
{
    // The side is drawn before the body lookup, so an object without a rigid body still uses up a
    // random number. A sign of -1 with kItemPush gives the force (-10000, 0).
    const float side = static_cast<float>(random().sign());
    if (auto* body = other.getComponent<engine::RigidBody>())
    {
        body->addForce({force * side, 0.0f});
    }
}

} // namespace ragbox
