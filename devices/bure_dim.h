// A puff of the smoking barrel's smoke: it drifts up and fades away.
// A puff of the smoking barrel's smoke: it takes a random size, drifts upwards a little every frame and
// vanishes after two seconds.
#pragma once

#include "engine/scene/behaviour.h"

namespace ragbox
{

/// Sits on the smoke puff template "bureDim".
class bureDim : public engine::Behaviour
{
  public:
    static constexpr const char* kTypeName = "bureDim";

    /// Smallest and largest size of a puff, as a scale in x and y.
    static constexpr float kMinScale = 0.25f;
    static constexpr float kMaxScale = 0.6f; ///< see kMinScale
    /// Game seconds a puff lives (strictly more).
    static constexpr float kLifetime = 2.0f;
    /// How far a puff rises each frame, world units; per frame, so the drift follows the frame rate.
    static constexpr float kRisePerFrame = 0.01f;

    /// The puff's age in game seconds.
    float timerCount = 0.0f;
    /// The puff's size, drawn when the puff is created, before it is first drawn.
    float scale = 0.0f;

    void describe(engine::FieldVisitor& fields) override;
    void onCreated() override;
    void onUpdate() override;
};

} // namespace ragbox
