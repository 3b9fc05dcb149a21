// The ball: it bounces about and thuds whenever it hits the walls or the floor.
// The ball: it bounces about like any body, and sounds only when it hits the walls or the floor of the play
// area; figures, items and other balls meet it silently.
#pragma once

#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"

namespace ragbox
{

namespace engine
{
class SoundSource;
}

/// Sits on the ball beside its collider and the sound source that holds the bounce.
class basketball : public engine::Behaviour
{
  public:
    static constexpr const char* kTypeName = "basketball";

    /// The ball's own sound source, looked up when created.
    engine::Ref<engine::SoundSource> aSource;

    /// The object whose children are the walls and the floor of the play area.
    static constexpr const char* kWallsName = "Zid";

    void describe(engine::FieldVisitor& fields) override;
    void onCreated() override;
    void onCollisionEnter(const engine::Collision& collision) override;
};

} // namespace ragbox
