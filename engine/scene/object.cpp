/*
 * Computes world transforms from the stored local values by walking up the parents, and turns
 * world values back into local ones. While a driver is set, it answers for position and rotation,
 * and their setters hand it a world pose instead of writing local fields. Without one, a setter
 * stores its value and transformChanged tells the whole subtree.
 */
#include "engine/scene/object.h"

#include "engine/scene/scene.h"

namespace ragbox::engine
{

Object::~Object() = default;

Engine& Object::engine() const
{
    return m_scene->engine();
}

void Object::setActive(bool active)
{
    if (m_activeSelf == active)
    {
        return;
    }
    m_activeSelf = active;
    m_scene->activeChanged(*this);
}

void Object::setLocalPosition(Vec2 p)
{
    // The driver takes world values, so the parent-relative point is converted first; the current
    // rotation goes along because a teleport sets both.
    if (m_driver)
    {
        const Vec2 world = m_parent ? m_parent->transformPoint(p) : p;
        m_driver->drivenTeleport(world, rotation());
        return;
    }
    m_localPosition = p;
    transformChanged();
}

void Object::setLocalRotation(float degrees)
{
    if (m_driver)
    {
        m_driver->drivenTeleport(position(), (m_parent ? m_parent->rotation() : 0.0f) + degrees);
        return;
    }
    m_localRotation = degrees;
    transformChanged();
}

void Object::setLocalScale(Vec2 s)
{
    m_localScale = s;
    transformChanged();
}

Vec2 Object::position() const
{
    if (m_driver)
    {
        return m_driver->drivenPosition();
    }
    return m_parent ? m_parent->transformPoint(m_localPosition) : m_localPosition;
}

void Object::setPosition(Vec2 p)
{
    if (m_driver)
    {
        m_driver->drivenTeleport(p, rotation());
        return;
    }
    m_localPosition = m_parent ? m_parent->inverseTransformPoint(p) : p;
    transformChanged();
}

float Object::rotation() const
{
    if (m_driver)
    {
        return m_driver->drivenRotation();
    }
    return (m_parent ? m_parent->rotation() : 0.0f) + m_localRotation;
}

void Object::setRotation(float degrees)
{
    if (m_driver)
    {
        m_driver->drivenTeleport(position(), degrees);
        return;
    }
    m_localRotation = degrees - (m_parent ? m_parent->rotation() : 0.0f);
    transformChanged();
}

Vec2 Object::lossyScale() const
{
    Vec2 s = m_localScale;
    for (const Object* p = m_parent; p; p = p->m_parent)
    {
        s = {s.x * p->m_localScale.x, s.y * p->m_localScale.y};
    }
    return s;
}

Vec2 Object::transformPoint(Vec2 local) const
{
    const Vec2 s = lossyScale();
    // Scale, then rotate, then move: for an object at (10, 0), turned 90 degrees and scaled (2,
    // 1), local (1, 0) becomes (2, 0), (0, 2), then (10, 2).
    return position() + rotate({local.x * s.x, local.y * s.y}, rotation());
}

Vec2 Object::inverseTransformPoint(Vec2 world) const
{
    const Vec2 s = lossyScale();
    const Vec2 r = rotate(world - position(), -rotation());
    // An axis scaled to 0 has no inverse, so it yields 0 instead of a division by zero.
    return {s.x != 0.0f ? r.x / s.x : 0.0f, s.y != 0.0f ? r.y / s.y : 0.0f};
}

void Object::transformChanged()
{
    for (const auto& c : m_components)
    {
        c->onTransformChanged();
    }
    for (Object* child : m_children)
    {
        child->transformChanged();
    }
}

} // namespace ragbox::engine
