// The time controls of the toolbar: pause, slow, normal speed and one step while paused.
// Each time button carries its own timeButton, bound to one handler; every frame it tints itself when its
// speed is the one playing, and the step button shows only while the game is paused.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/behaviour.h"

namespace ragbox
{

/// One button of the time controls.
class timeButton : public engine::Behaviour
{
  public:
    static constexpr const char* kTypeName = "timeButton";

    /// What this button does: its handler's choice.
    enum class Choice
    {
        Pause,
        Slow,
        Normal,
        Step
    };

    /// The button's choice. Authored.
    Choice choice = Choice::Pause;
    /// Tint of the button while its choice is the one in force. Authored.
    engine::Color cChosen{0.45f, 0.86f, 0.5f, 1.0f};

    void describe(engine::FieldVisitor& fields) override;
    void operations(engine::OperationTable& ops) override;
    void onUpdate() override;

    /// Pauses the game, or resumes it when it is paused.
    void onPauseClick();
    /// Plays at a quarter speed.
    void onSlowClick();
    /// Plays at normal speed.
    void onNormalClick();
    /// Runs one physics step of the paused game.
    void onStepClick();
};

} // namespace ragbox
