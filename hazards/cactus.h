// The cactus: it pricks every figure part that comes near and throws it away hard.
// The cactus: its spines prick every figure part that comes near and throw it away hard; a figure in one
// piece loses a point of health at each prick.
#pragma once

#include "engine/scene/behaviour.h"

namespace ragbox
{

/// Sits on the cactus item, whose spines are a trigger area around the plant on the cactus's body.
class cactus : public engine::Behaviour
{
  public:
    static constexpr const char* kTypeName = "cactus";

    /// Push on a pricked part straight away from the cactus, newtons (a continuous force for one step).
    static constexpr float kPush = 10000.0f;
    /// Health one prick takes from a figure in one piece.
    static constexpr int kPrickDamage = 1;

    void onTriggerEnter(engine::Collider& other) override;
};

} // namespace ragbox
