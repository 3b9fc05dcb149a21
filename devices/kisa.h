// The rain machine: its device button switches the rain over the whole world on and off.
// The rain machine: its two operations switch the world's rain, which belongs to the world controller, so
// every rain machine switches the same rain and deleting one leaves the rain as it is.
#pragma once

#include "engine/scene/behaviour.h"

namespace ragbox
{

/// Sits on the rain machine ("kisaMasina1(Clone)"). Keeps no state of its own.
class kisa : public engine::Behaviour
{
  public:
    static constexpr const char* kTypeName = "kisa";

    /// Index of the world controller's sound source that plays the rain.
    static constexpr std::size_t kRainSource = 2;

    void describe(engine::FieldVisitor& fields) override;
    void operations(engine::OperationTable& ops) override;

    /// The rain starts: the controller's `kis` is set, its rain effect shown and the rain loop played.
    void kisaOn();
    /// The rain stops: `kis` cleared, the rain effect hidden, the rain loop stopped.
    void kisaOff();

  private:
    /// Sets the rain on or off.
    void rain(bool on);
};

} // namespace ragbox
