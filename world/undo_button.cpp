/*
 * Holds one snapshot of deleted trees together with a countdown that limits how long it can be
 * restored. The offer must be made before the trees are destroyed, because the snapshot reads the
 * live objects. Each new offer replaces the one before; a click restores the snapshot and clears
 * it, so a second click finds nothing.
 */
#include "world/undo_button.h"

#include "engine/core/time.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui.h"
#include "world/display.h"
#include "world/stick_press.h"

#include <algorithm>

namespace ragbox
{

void undoButton::describe(engine::FieldVisitor& fields)
{
    fields.field("offerLeft", offerLeft);
}

void undoButton::operations(engine::OperationTable& ops)
{
    ops.add("onUndoClick", [this] { onUndoClick(); });
}

void undoButton::show(bool shown)
{
    if (engine::Image* image = object().getComponent<engine::Image>())
    {
        image->enabled = shown;
    }
    if (engine::Button* button = object().getComponent<engine::Button>())
    {
        button->interactable = shown;
    }
}

void undoButton::onUpdate()
{
    if (offerLeft > 0.0f)
    {
        offerLeft = std::max(offerLeft - time().unscaledDeltaTime(), 0.0f);
    }
    show(offerLeft > 0.0f && !m_snapshot.empty());
}

void undoButton::offer(display& world, const std::vector<engine::Object*>& roots)
{
    m_snapshot.capture(world, roots);
    // When capture keeps none of the roots, the time goes to 0, which also ends an offer still
    // running from an earlier deletion.
    offerLeft = m_snapshot.empty() ? 0.0f : kOfferSeconds;
}

void undoButton::onUndoClick()
{
    display* world = findDisplay(*this);
    if (!world || offerLeft <= 0.0f || m_snapshot.empty())
    {
        return;
    }
    m_snapshot.restore(*world, scene());
    m_snapshot = UndoSnapshot();
    offerLeft = 0.0f;
    show(false);
}

void offerUndo(display& world, const std::vector<engine::Object*>& roots)
{
    engine::Object* o = world.undoButton.get();
    if (undoButton* button = o ? o->getComponent<undoButton>() : nullptr)
    {
        button->offer(world, roots);
    }
}

void offerUndoOfHeld(display& world, engine::Object& held)
{
    engine::Object* goes = &held;
    if (const stickPress* grab = held.getComponent<stickPress>())
    {
        // Destroying a part takes its father along through stickPress::onDestroyed, so the whole
        // figure has to be kept and not just the part.
        if (engine::Object* father = grab->father.get())
        {
            goes = father;
        }
    }
    offerUndo(world, {goes});
}

} // namespace ragbox
