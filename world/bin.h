// The trash bin under the inventory: drag anything onto it and it is deleted.
// The trash bin: a UI element below the inventory panel. When the pointer anchor's checker collider enters
// its trigger area while something is held, the held object is destroyed on the spot.
#pragma once

#include "engine/scene/behaviour.h"

namespace ragbox
{

/// The trash bin.
class bin : public engine::Behaviour
{
  public:
    static constexpr const char* kTypeName = "bin";

    /// True while the pointer is over the bin.
    bool over = false;

    /// How much the bin's scale grows in x and y while the pointer is over it.
    static constexpr float kHoverGrowth = 0.15f;
    /// Name of the collider object that moves with the pointer anchor.
    static constexpr const char* kPointerColliderName = "HingeCheckerCollider";

    void describe(engine::FieldVisitor& fields) override;
    void onPointerEnter() override;
    void onPointerExit() override;
    void onTriggerEnter(engine::Collider& other) override;
    /// While time stands still no trigger contact is found, so the bin watches the pointer itself.
    void onUpdate() override;

  private:
    bool m_pointerInside = false;
    void consumeHeld();
};

} // namespace ragbox
