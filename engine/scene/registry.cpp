/*
 * Fills the name-to-factory map with the engine's built-in components and makes new ones from it.
 * Each type is stored under its own kTypeName, and adding a name again replaces its earlier
 * factory.
 */
#include "engine/scene/registry.h"

#include "engine/physics/physics.h"
#include "engine/platform/audio.h"
#include "engine/render/camera.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"

namespace ragbox::engine
{

ComponentRegistry::ComponentRegistry()
{
    add<RigidBody>(RigidBody::kTypeName);
    add<BoxCollider>(BoxCollider::kTypeName);
    add<CircleCollider>(CircleCollider::kTypeName);
    add<PolygonCollider>(PolygonCollider::kTypeName);
    add<TriggerArea>(TriggerArea::kTypeName);
    add<HingeJoint>(HingeJoint::kTypeName);
    add<DistanceJoint>(DistanceJoint::kTypeName);
    add<SpriteRenderer>(SpriteRenderer::kTypeName);
    add<LineRenderer>(LineRenderer::kTypeName);
    add<Camera>(Camera::kTypeName);
    add<SoundSource>(SoundSource::kTypeName);
    add<Canvas>(Canvas::kTypeName);
    add<UIRect>(UIRect::kTypeName);
    add<Image>(Image::kTypeName);
    add<Button>(Button::kTypeName);
    add<Text>(Text::kTypeName);
}

std::unique_ptr<Component> ComponentRegistry::create(const std::string& name) const
{
    // A lookup with find leaves the map unchanged; an unknown name gives nullptr, which the caller
    // must check before using the component.
    auto it = m_factories.find(name);
    return it == m_factories.end() ? nullptr : it->second();
}

} // namespace ragbox::engine
