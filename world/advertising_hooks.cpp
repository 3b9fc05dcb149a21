/*
 * Reaches the advertising behaviour by its type name and by named operations, so nothing here
 * depends on its concrete class. Both other functions start from findAdvertising, which searches
 * the camera's components anew on each call, so no pointer is kept between calls.
 */
#include "world/advertising_hooks.h"

#include "engine/behaviour.h"
#include "engine/object.h"
#include "engine/render.h"

#include <functional>

namespace ragbox
{

engine::Behaviour* findAdvertising(const engine::Behaviour& from)
{
    engine::Camera* camera = from.mainCamera();
    if (!camera)
    {
        return nullptr;
    }
    for (const auto& component : camera->object().components())
    {
        // isBehaviour must hold for the static_cast below. A component already marked for
        // destruction is passed over.
        if (component->typeName() == kAdvertisingTypeName && component->isBehaviour() &&
            !component->destroyRequested())
        {
            return static_cast<engine::Behaviour*>(component.get());
        }
    }
    return nullptr;
}

void callAdvertising(const engine::Behaviour& from, const char* operation)
{
    engine::Behaviour* ads = findAdvertising(from);
    if (!ads)
    {
        return;
    }
    engine::OperationTable ops;
    ads->operations(ops);
    if (std::function<void()> op = ops.find(operation))
    {
        op();
    }
}

bool advertisingInterstitialLoaded(const engine::Behaviour& from)
{
    // dynamic_cast turns null into null, so a missing behaviour and one without this interface
    // both give false.
    const auto* status = dynamic_cast<const InterstitialStatus*>(findAdvertising(from));
    return status && status->interstitialLoaded();
}

} // namespace ragbox
