// The base of everything that sits on an object: built-in components and the game's behaviours.
#pragma once

#include "engine/core/math.h"
#include "engine/core/ref.h"

#include <memory>
#include <string>
#include <type_traits>

namespace ragbox::engine
{

class Object;
class Engine;
class FieldVisitor;
class Behaviour;
class Collider;
class Joint;

/// The engine's families of components. A component records the families it belongs to when it is made,
/// so that a lookup of a family (or of a class within one) rules out the others without a dynamic_cast.
enum ComponentFamily : unsigned
{
    kBehaviourFamily = 1u << 0, ///< game behaviours
    kColliderFamily = 1u << 1,  ///< colliders and trigger areas
    kJointFamily = 1u << 2,     ///< hinge and distance joints
};

/// The families a component class belongs to.
template <class T> constexpr unsigned componentFamiliesOf()
{
    return (std::is_base_of_v<Behaviour, T> ? kBehaviourFamily : 0u) |
           (std::is_base_of_v<Collider, T> ? kColliderFamily : 0u) |
           (std::is_base_of_v<Joint, T> ? kJointFamily : 0u);
}

/// One address per component class: its identity, compared instead of a dynamic_cast.
template <class T> inline constexpr char kComponentClassTag = 0;

/// A component that owns its object's world transform (a rigid body does).
class TransformDriver
{
  public:
    virtual ~TransformDriver() = default;
    /// World position of the driven object.
    virtual Vec2 drivenPosition() const = 0;
    /// World rotation of the driven object, in degrees.
    virtual float drivenRotation() const = 0;
    /// Moves the driven object at once to a world position and rotation.
    virtual void drivenTeleport(Vec2 position, float rotationDegrees) = 0;
};

/// A component sits on exactly one object and lives until it or its object is destroyed.
class Component : public Tracked
{
  public:
    ~Component() override = default;

    /// The object this component sits on.
    Object& object() const { return *m_object; }
    Object* ownerObject() override { return m_object; }

    /// The engine that runs this component's scene.
    Engine& engine() const;

    /// The registered type name, e.g. "rigidbody" or "stick".
    const std::string& typeName() const { return m_typeName; }

    /// Lists the authored fields once, for loading, dumping and scripted `set`.
    virtual void describe(FieldVisitor& fields) { (void)fields; }
    /// Checks the values that authored data gave, once a loaded tree is complete; throws FieldError naming
    /// the field for a value that the component cannot work with.
    virtual void checkAuthored() const {}

    /// True for game behaviours, false for the engine's built-in components.
    virtual bool isBehaviour() const { return false; }

    /// True when this component is a T or derives from one. Cheap: the class and the families recorded when
    /// the component was made answer it, and a dynamic_cast runs only for a class that may have subclasses
    /// (one that is not `final`) and is not this component's own.
    template <class T> bool is() const
    {
        if (m_classTag == &kComponentClassTag<T>)
        {
            return true;
        }
        constexpr unsigned families = componentFamiliesOf<T>();
        if constexpr (families != 0)
        {
            if ((m_families & families) != families)
            {
                return false;
            }
            if constexpr (std::is_same_v<T, Behaviour> || std::is_same_v<T, Collider> ||
                          std::is_same_v<T, Joint>)
            {
                return true;
            }
        }
        if constexpr (std::is_final_v<T>)
        {
            return false;
        }
        else
        {
            return dynamic_cast<const T*>(this) != nullptr;
        }
    }

    /// True once the scene has been asked to destroy this component (it goes at the end of the frame).
    bool destroyRequested() const { return m_destroyRequested; }

    // Engine hooks for built-in components. They run on the game thread, never inside a Box2D callback.

    /// Attach order within a tree: rigid bodies (0), colliders (1), joints (2), everything else (3).
    virtual int attachPhase() const { return 3; }
    /// Called once the whole object tree is built and its fields are loaded, in tree order.
    virtual void onAttach() {}
    /// Called when the object's active-in-hierarchy state changes.
    virtual void onActiveChanged(bool activeInHierarchy) { (void)activeInHierarchy; }
    /// Called just before the component is freed.
    virtual void onDetach() {}
    /// Called after the object's (or an ancestor's) transform was set directly, e.g. its scale.
    virtual void onTransformChanged() {}

  private:
    friend class Object;
    friend class Scene;
    template <class T> friend std::unique_ptr<T> makeComponent();
    Object* m_object = nullptr;
    std::string m_typeName;
    bool m_destroyRequested = false;
    const char* m_classTag = nullptr; // the kComponentClassTag of the concrete class
    unsigned m_families = 0;          // its ComponentFamily bits
};

/// Makes a component of class T that knows its class; every component is made here.
template <class T> std::unique_ptr<T> makeComponent()
{
    static_assert(std::is_base_of_v<Component, T>, "a component derives from Component");
    auto c = std::make_unique<T>();
    c->m_classTag = &kComponentClassTag<T>;
    c->m_families = componentFamiliesOf<T>();
    return c;
}

} // namespace ragbox::engine
