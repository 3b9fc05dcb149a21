#include "figures/blood.h"

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "world/display.h"

#include <algorithm>

namespace ragbox
{

namespace
{

// The name of a spawned blood effect.
constexpr const char* kBloodName = "blood(Clone)";

// True for a counted effect that is still alive and not on its way out.
bool stillLive(const engine::Ref<engine::Object>& effect)
{
    return effect && !effect->destroyRequested();
}

// The world's bound on live effects, added to the world controller's object on first use; nullptr in a
// world without a controller.
bloodEffects* effectsOf(const engine::Behaviour& effect)
{
    display* world = findDisplay(effect);
    if (!world)
    {
        return nullptr;
    }
    engine::Object& holder = world->object();
    if (auto* effects = holder.getComponent<bloodEffects>())
    {
        return effects;
    }
    return &effect.scene().addComponent<bloodEffects>(holder);
}

} // namespace

bool isBloodDrop(const engine::Object& object)
{
    // Looks one level up only, so an object deeper below the root does not match.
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

void bloodEffects::describe(engine::FieldVisitor& fields)
{
    fields.readOnly("live", static_cast<float>(liveCount()));
}

void bloodEffects::admit(engine::Object& effect)
{
    m_live.erase(std::remove_if(m_live.begin(), m_live.end(),
                                [](const engine::Ref<engine::Object>& e) { return !stillLive(e); }),
                 m_live.end());
    m_live.emplace_back(&effect);
    while (m_live.size() > kMaxLive)
    {
        effect.scene().destroy(*m_live.front());
        m_live.pop_front();
    }
}

std::size_t bloodEffects::liveCount() const
{
    return static_cast<std::size_t>(std::count_if(m_live.begin(), m_live.end(), stillLive));
}

void blood::onEnabled()
{
    go = true;
}

void blood::onStart()
{
    if (bloodEffects* effects = effectsOf(*this))
    {
        effects->admit(object());
    }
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
    // The timer stays above the limit once passed, so the second test keeps a further update from
    // asking for destruction again.
    if (timer > kLifetime && !object().destroyRequested())
    {
        scene().destroy(object());
    }
}

} // namespace ragbox
