// Food: pressed against a standing figure while held, it is eaten and gives the figure health.
#pragma once

#include "engine/scene/behaviour.h"

namespace ragbox
{

/// Serves every food item. The template also carries `stickPress`, a rigid body and a collider.
class Hrana : public engine::Behaviour
{
  public:
    static constexpr const char* kTypeName = "Hrana";

    /// Health points this food gives; the figure never goes above its maximum of 10. Authored.
    int addHealth = 0;

    void describe(engine::FieldVisitor& fields) override;
    void onCollisionEnter(const engine::Collision& collision) override;
};

} // namespace ragbox
