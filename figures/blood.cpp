#include "figures/blood.h"

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"

namespace ragbox
{

namespace
{

// The name of a spawned blood effect.
constexpr const char* kBloodName = "blood(Clone)";

} // namespace

bool isBloodDrop(const engine::Object& object)
{
    const engine::Object* parent = object.parent();
    return object.name == kBloodName || (parent && parent->name == kBloodName);
}

void blood::describe(engine::FieldVisitor& fields)
{
    fields.field("timer", timer);
    fields.field("go", go);
    fields.field("childrens", childrens);
    fields.readOnly("scale", scale);
}

void blood::onEnabled()
{
    go = true;
}

void blood::onStart()
{
    childrens.clear();
    for (engine::Collider* droplet : object().getComponentsInChildren<engine::Collider>())
    {
        childrens.emplace_back(droplet);
    }
    for (const engine::Ref<engine::Collider>& droplet : childrens)
    {
        engine::Object& drop = droplet->object();
        scale = random().range(kMinScale, kMaxScale);
        drop.setLocalScale({scale, scale});
        const float fx = random().range(-kMaxPush, kMaxPush);
        const float fy = random().range(-kMaxPush, kMaxPush);
        // Only the droplet's own body is pushed; a droplet without one keeps just its size.
        if (auto* body = drop.getComponent<engine::RigidBody>())
        {
            body->addForce({fx, fy});
        }
    }
}

void blood::onUpdate()
{
    if (!go)
    {
        return;
    }
    timer += time().deltaTime();
    if (timer > kLifetime && !object().destroyRequested())
    {
        scene().destroy(object());
    }
}

} // namespace ragbox
