// The finger's anchor: an unseen body that follows the finger and holds whatever is being dragged.
// The pointer anchor: a scene object with a rigid body and a hinge joint that follows the pointer each
// frame by physics moves, inside a fixed rectangle. Grabbing links its hinge joint to the held body.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/behaviour.h"

namespace ragbox
{

/// Moves the pointer anchor to the pointer.
class MouseHinge : public engine::Behaviour
{
  public:
    static constexpr const char* kTypeName = "MouseHinge";

    /// The pointer's world point computed this frame, taken at depth 100 in front of the camera.
    engine::Vec3 s;

    /// The rectangle the anchor stays in, world units.
    static constexpr float kMinX = -25.18f;
    static constexpr float kMaxX = 25.0f;  ///< see kMinX
    static constexpr float kMinY = -5.7f;  ///< see kMinX
    static constexpr float kMaxY = 17.76f; ///< see kMinX
    /// Depth in front of the camera at which the pointer's world point is taken.
    static constexpr float kPointerDepth = 100.0f;

    void describe(engine::FieldVisitor& fields) override;
    void onUpdate() override;
};

} // namespace ragbox
