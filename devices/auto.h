// The car: started by its device button, it drives to the right for two seconds.
#pragma once

#include "engine/scene/behaviour.h"

namespace ragbox
{

/// Sits on the car ("sanke1(Clone)"), which carries a rigid body. Named with a trailing underscore because
/// `auto` is a keyword; its type name in authored data is "auto".
class auto_ : public engine::Behaviour
{
  public:
    static constexpr const char* kTypeName = "auto";

    /// True while the car drives. Set by the car's device button.
    bool go = false;
    /// Game seconds of the current drive.
    float timer = 0.0f;

    /// Game seconds one drive lasts.
    static constexpr float kDriveTime = 2.0f;
    /// The push to the right in world axes in every frame of the drive, newtons.
    static constexpr float kPush = 5000.0f;

    void describe(engine::FieldVisitor& fields) override;
    void onUpdate() override;
};

} // namespace ragbox
