// The juice machine: every third press throws out one to three juice bottles.
#pragma once

#include "engine/io/assets.h"
#include "engine/scene/behaviour.h"

namespace ragbox
{

/// Sits on the juice machine ("masinaZaSok1(Clone)"). The device selection counts each press on it.
class masinaZaSok : public engine::Behaviour
{
  public:
    static constexpr const char* kTypeName = "masinaZaSok";

    /// Presses since the last bottles.
    int clicks = 0;
    /// The juice bottle template; its copies carry a picture and a rigid body. Authored.
    const engine::Template* flasicaCopy = nullptr;

    /// Presses that throw bottles.
    static constexpr int kPressesPerThrow = 3;
    /// Fewest and most bottles one throw makes.
    static constexpr int kFewestBottles = 1;
    static constexpr int kMostBottles = 3;
    /// The largest sideways push on a bottle either way, and the largest push upwards, newtons.
    static constexpr float kMostSidewaysPush = 50.0f;
    static constexpr float kMostUpwardPush = 50.0f;

    void describe(engine::FieldVisitor& fields) override;
    void operations(engine::OperationTable& ops) override;

    /// Counts one press; the third throws the bottles and starts counting again.
    void increaseClick();

  private:
    /// One bottle out of the machine, with one of the world controller's bottle pictures.
    void throwBottle();
};

} // namespace ragbox
