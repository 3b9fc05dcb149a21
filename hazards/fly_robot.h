// The flying robot: it rests and flies about by turns and stings the standing figures it reaches.
// The flying robot: it rests and flies by turns, each turn lasting two to four seconds and facing a new side
// at random, and it stings every part of a standing figure that comes into its reach.
#pragma once

#include "engine/core/routine.h"
#include "engine/scene/behaviour.h"

namespace ragbox
{

/// Sits on the robot beside its rigid body, its sprite (drawn facing +x) and the trigger area of its sting.
class FlyRobot : public engine::Behaviour
{
  public:
    static constexpr const char* kTypeName = "FlyRobot";

    /// Push while flying, newtons, given once a frame: sideways towards `side`, and upwards.
    static constexpr float kFlySideways = 500.0f;
    static constexpr float kFlyUp = 800.0f; ///< see kFlySideways
    /// The robot's size; its x scale takes the sign of `side` to face that way.
    static constexpr float kScale = 0.8f;
    /// Shortest and longest turn of rest or flight, whole seconds of game time.
    static constexpr int kShortestTurn = 2;
    static constexpr int kLongestTurn = 4; ///< see kShortestTurn
    /// Health a sting takes from a standing figure.
    static constexpr int kStingDamage = 2;

    void describe(engine::FieldVisitor& fields) override;
    void onCreated() override;
    void onUpdate() override;
    void onTriggerEnter(engine::Collider& other) override;

  private:
    // True while the robot flies.
    bool walk = false;
    // The side it faces, -1 (left) or +1 (right).
    int side = 1;

    /// Waits out one turn, switches between rest and flight, faces a random side, and starts the next.
    engine::Routine takeTurns();
};

} // namespace ragbox
