/*
 * Passes the clicks on the time controls to the world controller and shows the controller's state
 * on the buttons. The handler bound to a button decides what a click does, while the choice field
 * only decides how the button looks. The look is read back from the controller on each update, so
 * it also follows a pause or a speed set elsewhere.
 */
#include "world/time_button.h"

#include "engine/scene/fields.h"
#include "engine/ui/ui.h"
#include "world/display.h"

namespace ragbox
{

void timeButton::describe(engine::FieldVisitor& fields)
{
    // The names stand in the order of the Choice values and must be kept in step with them.
    fields.enumOf("choice", choice, {"pause", "slow", "normal", "step"});
    fields.field("cChosen", cChosen);
}

void timeButton::operations(engine::OperationTable& ops)
{
    ops.add("onPauseClick", [this] { onPauseClick(); });
    ops.add("onSlowClick", [this] { onSlowClick(); });
    ops.add("onNormalClick", [this] { onNormalClick(); });
    ops.add("onStepClick", [this] { onStepClick(); });
}

void timeButton::onPauseClick()
{
    if (display* world = findDisplay(*this))
    {
        world->setPaused(!world->paused);
    }
}

void timeButton::onSlowClick()
{
    if (display* world = findDisplay(*this))
    {
        world->setPlaySpeed(display::kSlowPlaySpeed);
    }
}

void timeButton::onNormalClick()
{
    if (display* world = findDisplay(*this))
    {
        world->setPlaySpeed(1.0f);
    }
}

void timeButton::onStepClick()
{
    if (display* world = findDisplay(*this))
    {
        world->stepOnce();
    }
}

void timeButton::onUpdate()
{
    const display* world = findDisplay(*this);
    if (!world)
    {
        return;
    }
    bool chosen = false;
    switch (choice)
    {
    case Choice::Pause:
        chosen = world->paused;
        break;
    case Choice::Slow:
        // Pause outranks speed: with a play speed of 0.25 while paused, the pause button is tinted
        // and the slow one is not.
        chosen = !world->paused && world->playSpeed < 1.0f;
        break;
    case Choice::Normal:
        chosen = !world->paused && world->playSpeed >= 1.0f;
        break;
    case Choice::Step:
        // A step is a single act and not a state, so its button keeps the white colour.
        break;
    }
    if (engine::Image* image = object().getComponent<engine::Image>())
    {
        image->color = chosen ? cChosen : engine::Color::white();
        if (choice == Choice::Step)
        {
            image->enabled = world->paused; // shown, and catching the pointer, only while paused
        }
    }
    if (choice == Choice::Step)
    {
        if (engine::Button* button = object().getComponent<engine::Button>())
        {
            button->interactable = world->paused;
        }
    }
}

} // namespace ragbox
