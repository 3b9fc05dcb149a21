// The undo button: for 10 s after a delete-all, or after something was dropped on the trash bin or deleted
// from the object menu, it offers to bring back what went, where it was and as it was, with its ropes.
// Only the last such deletion is kept; pressing the button restores it once. The countdown is real time,
// so it runs on while the game is paused.
#pragma once

#include "engine/scene/behaviour.h"
#include "world/undo_snapshot.h"

#include <vector>

namespace ragbox
{

class display;

/// The undo button's behaviour; the world controller's `undoButton` names its object.
class undoButton : public engine::Behaviour
{
  public:
    static constexpr const char* kTypeName = "undoButton";

    /// Real seconds the offer has left; 0 when nothing is offered.
    float offerLeft = 0.0f;

    /// Real seconds an undo is offered for.
    static constexpr float kOfferSeconds = 10.0f;

    void describe(engine::FieldVisitor& fields) override;
    void operations(engine::OperationTable& ops) override;
    void onUpdate() override;

    /// Keeps these trees (about to be destroyed) and offers to bring them back.
    void offer(display& world, const std::vector<engine::Object*>& roots);
    /// Brings back what the offer kept; the offer ends.
    void onUndoClick();

  private:
    void show(bool shown);
    UndoSnapshot m_snapshot;
};

/// Offers an undo of these trees, about to be destroyed, when the controller has an undo button.
void offerUndo(display& world, const std::vector<engine::Object*>& roots);
/// Offers an undo of what destroying `held` takes along: its grab's `father` (a figure), or itself.
void offerUndoOfHeld(display& world, engine::Object& held);

} // namespace ragbox
