#include "hazards/swallowing_machine.h"

#include "engine/core/random.h"
#include "engine/physics/physics.h"
#include "engine/platform/audio.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/scene.h"
#include "figures/body_part.h"
#include "figures/stick.h"
#include "world/display.h"
#include "world/held_item.h"
#include "world/stick_press.h"

#include <vector>

namespace ragbox
{

namespace
{

bool heldByPlayer(const engine::Object& o)
{
    const auto* grab = o.getComponent<stickPress>();
    return grab && grab->press;
}

// Gives every body part its share of the push by its mass, so the whole figure flies off as one. Pushed on
// its first part alone, the copy would lose that part at once: the part alone would reach the physics
// engine's top speed in one step and tear its joint, which holds a few thousand newtons.
void throwWhole(engine::Object& figure, engine::Vec2 push)
{
    std::vector<engine::RigidBody*> parts;
    float mass = 0.0f;
    for (engine::Object* part : figure.children())
    {
        if (auto* body = part->getComponent<engine::RigidBody>())
        {
            parts.push_back(body);
            mass += body->getMass();
        }
    }
    if (mass <= 0.0f)
    {
        return;
    }
    for (engine::RigidBody* body : parts)
    {
        body->addForce(push * (body->getMass() / mass));
    }
}

} // namespace

const engine::Template* swallowDraggedFigure(engine::Behaviour& machine, const engine::Collision& collision)
{
    display* world = findDisplay(machine);
    if (!world || !collision.otherObject || heldByPlayer(machine.object()))
    {
        return nullptr; // dragging the machine onto a figure does nothing
    }
    engine::Object* held = world->pressedInst.get();
    if (!held || !isBodyPartTag(held->tag))
    {
        return nullptr; // a figure thrown in, not dragged, is not swallowed
    }
    engine::Object* figureRoot = held->parent();
    if (!figureRoot || collision.otherObject->parent() != figureRoot)
    {
        return nullptr;
    }
    const stick* figure = figureRoot->getComponent<stick>();
    const engine::Template* copy = figure ? figure->myCopy : nullptr;
    if (!copy)
    {
        return nullptr;
    }
    if (!figureRoot->destroyRequested())
    {
        machine.scene().destroy(*figureRoot);
    }
    releaseHold(*world);
    return copy;
}

engine::Object& throwOutCopy(engine::Behaviour& machine, const ThrowDef& def)
{
    engine::Object& copy = machine.scene().spawn(*def.figure, def.at, 0.0f);
    copy.setActive(true);
    auto* figure = copy.getComponent<stick>();
    if (figure)
    {
        figure->stayOff();
    }
    throwWhole(copy, def.push);
    if (figure)
    {
        figure->myCopy = def.figure;
    }
    // The draw happens even without clips, so the random sequence does not depend on the data.
    const auto cry = static_cast<std::size_t>(machine.random().range(0, 2));
    auto* voice = copy.getComponent<engine::SoundSource>();
    if (voice && def.cries && cry < def.cries->size() && (*def.cries)[cry])
    {
        voice->clip = (*def.cries)[cry];
        voice->play();
    }
    if (display* world = findDisplay(machine))
    {
        world->globalList.emplace_back(&copy);
    }
    return copy;
}

} // namespace ragbox
