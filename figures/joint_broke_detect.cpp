/*
 * Passes a hinge break up to the `stick` on the parent object; without one, nothing happens.
 */
#include "figures/joint_broke_detect.h"

#include "figures/stick.h"

namespace ragbox
{

void JointBrokeDetect::onJointBreak(float breakForce)
{
    (void)breakForce;
    engine::Object* figure = object().parent();
    if (stick* owner = figure ? figure->getComponent<stick>() : nullptr)
    {
        owner->BrokeJoint();
    }
}

} // namespace ragbox
