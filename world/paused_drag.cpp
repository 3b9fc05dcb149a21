/*
 * Drags a held thing during a pause by setting positions directly, moving the anchor first and
 * then shifting the bodies of the held object's whole tree by the same offset.
 */
#include "world/paused_drag.h"

#include "engine/physics/physics.h"
#include "engine/scene/object.h"
#include "engine/scene/subtree.h"

#include <vector>

namespace ragbox
{

engine::Object& rootOf(engine::Object& object)
{
    engine::Object* o = &object;
    while (o->parent())
    {
        o = o->parent();
    }
    return *o;
}

void carryWhileTimeStands(engine::Object& anchor, engine::Vec2 target)
{
    engine::RigidBody* anchorBody = anchor.getComponent<engine::RigidBody>();
    if (!anchorBody)
    {
        return;
    }
    // Taken before the anchor moves, as it would be zero afterwards. An anchor going from (2, 1)
    // to (5, 1) shifts each carried body by 3 in x, so the parts keep their places relative to it.
    const engine::Vec2 offset = target - anchorBody->position();
    if (offset.x == 0.0f && offset.y == 0.0f)
    {
        return;
    }
    anchorBody->setPosition(target);
    engine::HingeJoint* hinge = anchor.getComponent<engine::HingeJoint>();
    engine::RigidBody* held = hinge ? hinge->connectedBody.get() : nullptr;
    if (!held)
    {
        return;
    }
    std::vector<engine::RigidBody*> bodies;
    bool movable = true;
    engine::forEachInSubtree(rootOf(held->object()),
                             [&](engine::Object& o)
                             {
                                 if (engine::RigidBody* body = o.getComponent<engine::RigidBody>())
                                 {
                                     movable = movable && body->type() == engine::BodyType::Dynamic;
                                     bodies.push_back(body);
                                 }
                             });
    // One body that is not dynamic holds back the whole tree, so the types are all checked before
    // any held body moves.
    if (!movable)
    {
        return;
    }
    for (engine::RigidBody* body : bodies)
    {
        body->setPosition(body->position() + offset);
        body->setVelocity({0.0f, 0.0f});
        body->setAngularVelocity(0.0f);
    }
}

} // namespace ragbox
