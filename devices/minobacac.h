// The mortar: its device button fires two shells, one up to the right and one up to the left.
// The mortar: when its device button is pressed it fires a volley of two shells, the first up and to the
// right, the second up and to the left, and shows in its picture which shells are gone.
#pragma once

#include "engine/core/math.h"
#include "engine/io/assets.h"
#include "engine/scene/behaviour.h"

namespace ragbox
{

class display;

/// Sits on the mortar template "minobacac1", whose object also carries a sprite renderer and a sound source
/// with the launch sound. The volley starts when `go` is set and ends with the mortar at rest again.
class minobacac : public engine::Behaviour
{
  public:
    static constexpr const char* kTypeName = "minobacac";

    /// Game seconds into the volley after which each shell leaves, and the volley ends (strictly more).
    static constexpr float kFirstShellAfter = 0.25f;
    static constexpr float kSecondShellAfter = 0.5f; ///< see kFirstShellAfter
    static constexpr float kVolleyLength = 1.0f;     ///< see kFirstShellAfter
    /// Where each shell appears, from the mortar's position in world axes (it does not turn with the mortar).
    static constexpr engine::Vec2 kFirstMuzzle{0.5f, 1.0f};
    static constexpr engine::Vec2 kSecondMuzzle{-0.5f, 1.0f}; ///< see kFirstMuzzle
    /// The push that sends each shell off, newtons in world axes (a continuous force for one physics step).
    static constexpr engine::Vec2 kFirstPush{200.0f, 700.0f};
    static constexpr engine::Vec2 kSecondPush{-200.0f, 700.0f}; ///< see kFirstPush

    /// Game seconds since the volley began.
    float timer = 0.0f;
    /// True while a volley runs; set by the mortar's device button.
    bool go = false;
    /// True once the first shell of the volley has left.
    bool isp1 = false;
    /// True once the second shell has left.
    bool isp2 = false;
    /// The shell template (its copies carry `minobacacRaketa`, a rigid body and a collider). Authored.
    const engine::Template* raketa = nullptr;

    void describe(engine::FieldVisitor& fields) override;
    void onUpdate() override;

  private:
    /// Fires the first shell, up and to the right.
    void ispali1();
    /// Fires the second shell, up and to the left.
    void ispali2();
    /// Spawns a shell at an offset from the mortar and pushes it off; the launch sounds.
    void fire(engine::Vec2 muzzle, engine::Vec2 push);
    /// Shows the controller's mortar picture of that index (0 at rest, 1 and 2 after each shell).
    void showPicture(std::size_t index);
};

} // namespace ragbox
