// The jump pad: it throws every figure that lands on it straight up.
// The jump pad: every part of a figure that lands on it is thrown straight up, and the pad shows its pressed
// picture for a moment.
#pragma once

#include "engine/scene/behaviour.h"

namespace ragbox
{

/// Sits on the jump pad beside its sprite renderer and the trigger area above the pad. Its two pictures are
/// the world controller's `skakaonica`: 0 at rest, 1 pressed.
class skakaonica : public engine::Behaviour
{
  public:
    static constexpr const char* kTypeName = "skakaonica";

    /// Upward push on each figure part that enters the pad, newtons for one physics step.
    static constexpr float kJumpPush = 30000.0f;
    /// Seconds of game time the pressed picture shows, counted from the first press.
    static constexpr float kPressedTime = 0.1f;

    void describe(engine::FieldVisitor& fields) override;
    void onTriggerEnter(engine::Collider& other) override;
    void onUpdate() override;

  private:
    // True while the pad shows its pressed picture.
    bool jump = false;
    // Seconds the pressed picture has shown.
    float timerJump = 0.0f;

    /// Shows the world controller's `skakaonica` picture at that index, when there is one.
    void showPicture(std::size_t index);
};

} // namespace ragbox
