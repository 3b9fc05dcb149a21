// Grabbing: press a figure's part or an item to hold it and drag it about with one finger.
// Grabbing: every grabbable object (a body part or an item) carries stickPress. A press over it holds it,
// links the pointer anchor's hinge joint to the body under the pointer and runs the device selection and
// the rope step; the release lets go.
#pragma once

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/physics/physics.h"
#include "engine/scene/behaviour.h"

namespace ragbox
{

class display;

/// The grab behaviour of a grabbable object.
class stickPress : public engine::Behaviour
{
  public:
    static constexpr const char* kTypeName = "stickPress";

    /// True while the player holds this object (from the press until the release or a consumed hold).
    bool press = false;
    /// Kept for the authored data; nothing uses it.
    engine::Vec2 pressPos;
    /// Kept for the authored data; nothing uses it.
    engine::Ref<engine::RigidBody> rig;
    /// True while the pointer is over this object's collider.
    bool over = false;
    /// Destroyed whenever this behaviour is destroyed (a body part names its figure). Authored.
    engine::Ref<engine::Object> father;
    /// The body that this object's last press linked to the pointer anchor; none after the release.
    engine::Ref<engine::RigidBody> selectedRigidbody;

    void describe(engine::FieldVisitor& fields) override;
    void onUpdate() override;
    /// A press or a release is all a grab waits for.
    bool updatesOnlyWhenThePointerGoesDownOrUp() const override { return true; }
    void onPointerEnter() override { over = true; }
    void onPointerExit() override { over = false; }
    void onDestroyed() override;

    /// Ends this object's hold: press false, the controller's pressedInst none, the pointer anchor's hinge
    /// linked to nothing.
    void release(display& world);

  private:
    void pressHere(display& world);
    void grab(display& world);
};

/// The hinge joint of the pointer anchor named by the world controller, or nullptr.
engine::HingeJoint* pointerAnchorHinge(const display& world);

} // namespace ragbox
