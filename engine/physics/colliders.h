// Colliders and trigger areas: the shapes of bodies, and the areas that report what enters them.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

#include <string>
#include <vector>

class b2Body;
class b2Fixture;

namespace ragbox::engine
{

class PhysicsWorld;
class RigidBody;

/// Base of colliders and trigger areas. A collider belongs to the rigid body on its object or its nearest
/// ancestor; without one it is static. Its shape follows the object's offset, rotation and scale.
class Collider : public Component
{
  public:
    static constexpr const char* kTypeName = "collider";
    ~Collider() override;

    bool isTrigger = false;  ///< a trigger area reports overlaps and pushes nothing
    bool enabled = true;     ///< a disabled collider collides with nothing and queries skip it
    Vec2 offset;             ///< shape centre in the object's local space
    float friction = 0.4f;   ///< Coulomb friction coefficient
    float bounciness = 0.0f; ///< restitution

    void describe(FieldVisitor& fields) override;
    int attachPhase() const override { return 1; }
    void onAttach() override;
    void onActiveChanged(bool activeInHierarchy) override;
    void onDetach() override;
    void onTransformChanged() override;

    /// Enables or disables the collider at run time.
    void setEnabled(bool on);
    /// The rigid body this collider moves with, or nullptr for a static collider.
    RigidBody* attachedRigidBody() const;
    /// True when the collider takes part in physics now (enabled and its object active).
    bool isActive() const;
    /// True when a world point lies inside the shape.
    bool overlapPoint(Vec2 worldPoint) const;
    /// Colliders this one never collides with.
    const std::vector<Collider*>& ignoredColliders() const { return m_ignored; }

    /// The Box2D fixtures; engine use only.
    const std::vector<b2Fixture*>& fixtures() const { return m_fixtures; }

  protected:
    /// Adds this collider's Box2D shapes to body, given the shape transform relative to the body.
    virtual void buildShapes(b2Body* body, Vec2 localOrigin, float localAngleDegrees, Vec2 scale) = 0;
    /// Adds one fixture with this collider's settings; for buildShapes.
    void addFixture(b2Body* body, const void* b2shape);
    void rebuild();
    void destroyFixtures();
    /// Creates the collider's own body (static, or dynamic for a trigger area) at a world pose.
    b2Body* makeOwnBody(Vec2 position, float degrees, bool dynamic);
    /// Runs the contact filter again for this collider's contacts and pairs.
    void refilter();
    /// Registers the attached collider with the physics world.
    void registerAttached();
    /// Trigger areas keep their own body and never join a rigid body.
    bool m_standalone = false;
    bool m_attached = false;
    PhysicsWorld* m_world = nullptr; // set while attached
    b2Body* m_ownBody = nullptr;     // when no rigid body owns this collider (or for a trigger area)

  private:
    friend class PhysicsWorld;
    friend class RigidBody;
    /// Where the shape sits in its body's frame, from the object's transform now.
    struct Placement
    {
        Vec2 origin;
        float angle = 0.0f;
        Vec2 scale{1.0f, 1.0f};
    };
    Placement placement() const;
    RigidBody* findBody() const;
    std::vector<b2Fixture*> m_fixtures;
    RigidBody* m_body = nullptr;
    std::vector<Collider*> m_ignored;
    Placement m_built; // placement of the current shapes
};

/// A box collider of a size in local units.
class BoxCollider final : public Collider
{
  public:
    static constexpr const char* kTypeName = "box";
    Vec2 size{1.0f, 1.0f}; ///< local units, scaled by the object's scale
    void describe(FieldVisitor& fields) override;

  protected:
    void buildShapes(b2Body* body, Vec2 localOrigin, float localAngleDegrees, Vec2 scale) override;
};

/// A circle collider.
class CircleCollider final : public Collider
{
  public:
    static constexpr const char* kTypeName = "circle";
    float radius = 0.5f; ///< local units, scaled by the larger of the object's scale factors
    void describe(FieldVisitor& fields) override;

  protected:
    void buildShapes(b2Body* body, Vec2 localOrigin, float localAngleDegrees, Vec2 scale) override;
};

/// A convex polygon collider (3 to 8 points, counter-clockwise).
class PolygonCollider final : public Collider
{
  public:
    static constexpr const char* kTypeName = "polygon";
    std::vector<Vec2> points; ///< local units, scaled by the object's scale
    void describe(FieldVisitor& fields) override;
    /// Refuses authored outlines that are not convex and counter-clockwise with 3 to 8 distinct points.
    void checkAuthored() const override;
    /// What is wrong with an outline as a polygon collider's points, or "" when nothing is.
    static std::string outlineProblem(const std::vector<Vec2>& points);

  protected:
    void buildShapes(b2Body* body, Vec2 localOrigin, float localAngleDegrees, Vec2 scale) override;
};

/// A box trigger area that keeps its own body and is placed in the world by setArea each frame;
/// UI elements use it to follow their rectangle on screen (the trash bin does).
class TriggerArea final : public Collider
{
  public:
    static constexpr const char* kTypeName = "triggerArea";
    TriggerArea()
    {
        isTrigger = true;
        m_standalone = true;
    }
    /// When true the UI canvas places the area over the object's UI rectangle every frame; when false
    /// the area is a unit box of the object's space at its position (plus offset), without rotation.
    bool followUiRect = true;
    void describe(FieldVisitor& fields) override;
    void onAttach() override;
    void onTransformChanged() override;
    /// Places the area: a box of `size` world units centred at `center`.
    void setArea(Vec2 center, Vec2 size);
    /// The area's current centre and size.
    Vec2 center() const { return m_center; }
    Vec2 areaSize() const { return m_size; }

  protected:
    void buildShapes(b2Body* body, Vec2 localOrigin, float localAngleDegrees, Vec2 scale) override;

  private:
    Vec2 m_center;
    Vec2 m_size{0.01f, 0.01f};
};

} // namespace ragbox::engine
