// A figure's breakable joint: when a hard knock tears it, the figure cries, bleeds, goes limp and vanishes.
// Tells a figure that one of its joints broke.
#pragma once

#include "engine/scene/behaviour.h"

namespace ragbox
{

/// Sits on a body part whose hinge can break, and reports the break to the `stick` on the part's parent.
class JointBrokeDetect : public engine::Behaviour
{
  public:
    static constexpr const char* kTypeName = "JointBrokeDetect";

    void onJointBreak(float breakForce) override;
};

} // namespace ragbox
