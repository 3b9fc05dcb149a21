// The spinner: a turning paddle that bats figures and loose weapons away.
// The spinner: a turning paddle that bats away whatever it hits. A figure's part is thrown sideways and the
// figure collapses with a cry; a loose weapon, syringe or bomb is knocked aside. The paddle's own turning is
// the template's hinge motor, not this behaviour.
#pragma once

#include "engine/core/ref.h"
#include "engine/io/assets.h"
#include "engine/scene/behaviour.h"

#include <string_view>

namespace ragbox
{

namespace engine
{
class SoundSource;
}

/// Sits on the spinner's paddle, beside its collider.
class vrteska : public engine::Behaviour
{
  public:
    static constexpr const char* kTypeName = "vrteska";

    /// Where the whack plays. Authored.
    engine::Ref<engine::SoundSource> aSource;
    /// The whack. Authored.
    const engine::SoundClip* clip = nullptr;

    /// Sideways push on a struck body part, newtons for one physics step (left or right at random).
    static constexpr float kFigurePush = 50000.0f;
    /// Sideways push on a struck weapon, syringe or bomb, newtons for one physics step.
    static constexpr float kItemPush = 10000.0f;

    /// True for the tags of things the spinner knocks aside: firearms, syringes, melee weapons, the stun gun,
    /// drills and bombs.
    static bool isLooseItemTag(std::string_view tag);

    void describe(engine::FieldVisitor& fields) override;
    void onCollisionEnter(const engine::Collision& collision) override;

  private:
    /// Plays the whack on aSource.
    void whack();
    /// Pushes the other object's own rigid body sideways by `force`, to a random side.
    void pushAside(engine::Object& other, float force);
};

} // namespace ragbox
