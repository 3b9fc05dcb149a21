// Wearables: press a hat, the sunglasses, boots or the turtle shell against a figure to dress it.
// Wearables: two hats, the eye accessory, boots and the turtle shell. Every figure already holds each
// accessory, hidden, in its place; touching a figure with a held wearable shows the figure's accessory and
// uses the item up.
#pragma once

#include "engine/scene/behaviour.h"

namespace ragbox
{

/// Serves all five wearables; which one an item is comes from its spawned name ("hat1(Clone)", "hat2(Clone)",
/// "eye(Clone)", "boots(Clone)", "kornjacaOklop(Clone)"). The template also carries `stickPress`, a rigid
/// body and a collider.
class Hat : public engine::Behaviour
{
  public:
    static constexpr const char* kTypeName = "Hat";

    void onCollisionEnter(const engine::Collision& collision) override;
};

} // namespace ragbox
