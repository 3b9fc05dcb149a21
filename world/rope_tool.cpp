/*
 * Ties ropes, cuts them and keeps their lines in place, with two parallel lists in which equal
 * indices form one pair. The first press in tie mode only stores a pending end; a press on another
 * object hands both to tieRope, which puts a distance joint and a line on the first end and
 * appends the pair. Cutting looks up the end that carries the line, destroys joint and line there
 * and drops the pair. The refresh step copies the ends' positions into the line again and drops
 * pairs with a missing end.
 */
#include "world/rope_tool.h"

#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "engine/scene/scene.h"
#include "world/display.h"

namespace ragbox
{

namespace
{

// Accepts null and gives null back, so callers can pass what an emptied reference returns without
// a test of their own.
engine::LineRenderer* lineOf(engine::Object* end)
{
    return end ? end->getComponent<engine::LineRenderer>() : nullptr;
}

} // namespace

void tieRope(display& world, engine::Object& first, engine::Object& second)
{
    engine::Scene& scene = first.scene();

    // The rope holds the two objects by their own positions, as long as they were apart when tied.
    engine::DistanceJoint& joint = scene.addComponent<engine::DistanceJoint>(first);
    // Only the largest distance is held: the ends may come closer, and the rope then hangs slack
    // instead of pushing them apart like a rod.
    joint.maxDistanceOnly = true;
    joint.enableCollision = true;
    joint.autoConfigureDistance = true;
    joint.anchor = {0.0f, 0.0f};
    joint.autoConfigureConnectedAnchor = false;
    joint.connectedAnchor = {0.0f, 0.0f};
    joint.setConnectedBody(second.getComponent<engine::RigidBody>());

    engine::LineRenderer& line = scene.addComponent<engine::LineRenderer>(first);
    line.sortingLayer = RopeLook::kSortingLayer;
    line.sortingOrder = RopeLook::kSortingOrder;
    line.startWidth = RopeLook::kWidth;
    line.endWidth = RopeLook::kWidth;
    line.startColor = engine::Color::white();
    line.endColor = engine::Color::white();
    line.material = world.lineMaterial;
    // Both points are set here so that the line is right before the first ropeRefreshStep; point 0
    // belongs to the first end, as it does there.
    line.setPosition(0, first.position());
    line.setPosition(1, second.position());

    // The lists must grow together, since an index is all that links the two ends of a rope.
    world.ropeList.emplace_back(&first);
    world.ropeList2.emplace_back(&second);
}

namespace
{

// Erases the same index from both lists, which keeps the later pairs aligned; each of them moves
// down by one.
void removePair(display& world, std::size_t i)
{
    world.ropeList.erase(world.ropeList.begin() + static_cast<std::ptrdiff_t>(i));
    world.ropeList2.erase(world.ropeList2.begin() + static_cast<std::ptrdiff_t>(i));
}

} // namespace

void ropeTieStep(display& world, engine::Object& pressed)
{
    engine::Object* first = world.preesedInstRope1.get();
    if (!first)
    {
        world.preesedInstRope1 = &pressed;
        return;
    }
    if (world.preesedInstRope2 || first == &pressed)
    {
        return; // pressing the pending end again keeps it pending
    }
    // An object can be the first end of one rope at a time here. With A tied to B, pressing A and
    // then C ties nothing, while pressing C and then A ties them if C carries no line.
    if (!lineOf(first))
    {
        world.preesedInstRope2 = &pressed;
        tieRope(world, *first, pressed);
    }
    // A first end that already carries a line ties nothing; either way the choice starts over.
    world.preesedInstRope1 = nullptr;
    world.preesedInstRope2 = nullptr;
}

void ropeCutStep(display& world, engine::Object& pressed)
{
    for (std::size_t i = 0; i < world.ropeList.size(); ++i)
    {
        engine::Object* first = world.ropeList[i].get();
        engine::Object* second = world.ropeList2[i].get();
        engine::Object* holder = nullptr;
        if (first == &pressed)
        {
            holder = lineOf(first) ? first : second;
        }
        else if (second == &pressed)
        {
            // With A tied to B and no line on B, a press on B takes A as the holder, because joint
            // and line sit on the first end.
            holder = lineOf(second) ? second : first;
        }
        else
        {
            continue;
        }
        if (holder)
        {
            if (auto* joint = holder->getComponent<engine::DistanceJoint>())
            {
                holder->scene().destroy(*joint);
            }
            if (auto* line = lineOf(holder))
            {
                holder->scene().destroy(*line);
            }
        }
        removePair(world, i);
    }
}

void ropeRefreshStep(display& world)
{
    for (std::size_t i = 0; i < world.ropeList.size(); ++i)
    {
        engine::Object* first = world.ropeList[i].get();
        engine::Object* second = world.ropeList2[i].get();
        if (first && second)
        {
            if (engine::LineRenderer* line = lineOf(first))
            {
                line->setPosition(0, first->position());
                line->setPosition(1, second->position());
            }
            continue;
        }
        // The joint stays: a rope whose second end went leaves it on the surviving first end.
        if (engine::LineRenderer* line = lineOf(first))
        {
            first->scene().destroy(*line);
        }
        if (engine::LineRenderer* line = lineOf(second))
        {
            second->scene().destroy(*line);
        }
        removePair(world, i);
    }
}

} // namespace ragbox
