// Objects: the nodes of the scene, with a name, a tag, a layer, a transform, children and components.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/subtree.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ragbox::engine
{

class Scene;
struct Template;

/// Unique id of an object within one run, in creation order.
using ObjectId = std::int64_t;

/// A node of the scene. Objects are made and destroyed by the Scene only.
class Object : public Tracked
{
  public:
    ~Object() override;
    Object* ownerObject() override { return this; }

    /// Creation-order id, unique within the run.
    ObjectId id() const { return m_id; }
    /// The scene this object belongs to.
    Scene& scene() const { return *m_scene; }
    /// The engine that runs this object's scene.
    Engine& engine() const;

    std::string name;
    std::string tag;
    /// The template this object was copied from when it is the root of a copy (spawned, or placed in a
    /// scene); nullptr otherwise. Lets the game make a fresh copy of the same thing.
    const Template* fromTemplate = nullptr;
    /// Physics layer, 0 to 31.
    int layer = 0;

    /// The object's own active flag.
    bool activeSelf() const { return m_activeSelf; }
    /// True when this object and all its ancestors are active.
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    /// Activates or deactivates the object; behaviours get their created and enabled callbacks on activation.
    void setActive(bool active);

    /// The parent, or nullptr for a top-level object.
    Object* parent() const { return m_parent; }
    /// Children in their authored order.
    const std::vector<Object*>& children() const { return m_children; }
    /// The child at an index, or nullptr when there is none.
    Object* child(std::size_t index) const { return index < m_children.size() ? m_children[index] : nullptr; }

    // Transform. Local values are relative to the parent; world values compose the parents' transforms.

    /// Local position relative to the parent, in world units.
    Vec2 localPosition() const { return m_localPosition; }
    void setLocalPosition(Vec2 p);
    /// Depth; only kept and reported, never used for drawing order.
    float z = 0.0f;
    /// Local rotation in degrees, counter-clockwise.
    float localRotation() const { return m_localRotation; }
    void setLocalRotation(float degrees);
    /// Local scale.
    Vec2 localScale() const { return m_localScale; }
    void setLocalScale(Vec2 s);

    /// World position. For an object driven by a rigid body this is the body's position.
    Vec2 position() const;
    /// Moves the object to a world position (a teleport for bodies).
    void setPosition(Vec2 p);
    /// World rotation in degrees.
    float rotation() const;
    /// Sets the world rotation in degrees.
    void setRotation(float degrees);
    /// Product of the scales of this object and its ancestors.
    Vec2 lossyScale() const;
    /// Converts a point from this object's local space to world space.
    Vec2 transformPoint(Vec2 local) const;
    /// Converts a world point to this object's local space.
    Vec2 inverseTransformPoint(Vec2 world) const;

    /// The first component of type T on this object, or nullptr. Cheap: see Component::is.
    template <class T> T* getComponent() const
    {
        for (const auto& c : m_components)
        {
            if (!c->destroyRequested() && c->template is<T>())
            {
                return static_cast<T*>(c.get());
            }
        }
        return nullptr;
    }

    /// Every component of type T on this object, in order.
    template <class T> std::vector<T*> getComponents() const
    {
        std::vector<T*> found;
        for (const auto& c : m_components)
        {
            if (!c->destroyRequested() && c->template is<T>())
            {
                found.push_back(static_cast<T*>(c.get()));
            }
        }
        return found;
    }

    /// Every component of type T on this object and its descendants, in hierarchy order (depth first).
    template <class T> std::vector<T*> getComponentsInChildren() const
    {
        std::vector<T*> found;
        forEachInSubtree(*this,
                         [&found](const Object& o)
                         {
                             for (const auto& c : o.m_components)
                             {
                                 if (!c->destroyRequested() && c->template is<T>())
                                 {
                                     found.push_back(static_cast<T*>(c.get()));
                                 }
                             }
                         });
        return found;
    }

    /// The first component of type T on this object or its nearest ancestor that has one.
    template <class T> T* getComponentInParent() const
    {
        for (const Object* o = this; o; o = o->m_parent)
        {
            if (T* t = o->getComponent<T>())
            {
                return t;
            }
        }
        return nullptr;
    }

    /// All components, in order (including ones that will be destroyed at the end of the frame).
    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

    /// True once destroy was requested for this object or an ancestor.
    bool destroyRequested() const { return m_destroyRequested; }

    /// Called by the transform setters so that bodies and UI follow; engine use only.
    void transformChanged();
    /// Lets a rigid body own this object's world transform (nullptr gives it back); engine use only.
    void setTransformDriver(TransformDriver* driver) { m_driver = driver; }
    /// The component that owns this object's world transform, or nullptr.
    TransformDriver* transformDriver() const { return m_driver; }

  private:
    friend class Scene;
    ObjectId m_id = 0;
    Scene* m_scene = nullptr;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = false; // kept up to date by the scene
    bool m_destroyRequested = false;
    bool m_created = false; // the created callback ran
    Object* m_parent = nullptr;
    std::vector<Object*> m_children;
    Vec2 m_localPosition;
    float m_localRotation = 0.0f;
    Vec2 m_localScale{1.0f, 1.0f};
    std::vector<std::unique_ptr<Component>> m_components;
    TransformDriver* m_driver = nullptr;
};

} // namespace ragbox::engine
