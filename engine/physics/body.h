// Rigid bodies: what moves an object by physics, with its mass, velocity, forces and physics moves.
#pragma once

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"

class b2Body;

namespace ragbox::engine
{

class PhysicsWorld;
class Collider;

/// How a body moves.
enum class BodyType
{
    Dynamic,   ///< moved by forces, gravity and contacts
    Kinematic, ///< moved only by velocity and physics moves
    Static     ///< never moves
};

/// A rigid body. Its object's world transform follows the body.
class RigidBody final : public Component, public TransformDriver
{
  public:
    static constexpr const char* kTypeName = "rigidbody";
    ~RigidBody() override;

    // Authored settings (loaded before the body exists; use the setters afterwards).
    BodyType bodyType = BodyType::Dynamic;
    float mass = 1.0f;                  ///< kilograms; authored, not derived from the shapes
    float gravityScale = 1.0f;          ///< multiplier of the world's gravity
    float linearDrag = 0.0f;            ///< linear damping
    float angularDrag = 0.05f;          ///< angular damping
    bool fixedRotationAuthored = false; ///< freeze rotation at start
    bool continuous = false;            ///< continuous collision detection against other dynamic bodies

    void describe(FieldVisitor& fields) override;
    int attachPhase() const override { return 0; }
    void onAttach() override;
    void onActiveChanged(bool activeInHierarchy) override;
    void onDetach() override;
    void onTransformChanged() override;

    /// Linear velocity in world units per second.
    Vec2 velocity() const;
    /// Sets the linear velocity in world units per second.
    void setVelocity(Vec2 v);
    /// Angular velocity in degrees per second, counter-clockwise.
    float angularVelocity() const;
    /// Sets the angular velocity in degrees per second, counter-clockwise.
    void setAngularVelocity(float degreesPerSecond);
    /// Adds a continuous force at the centre of mass: it acts during the next physics step only,
    /// changing the velocity by force * step / mass.
    void addForce(Vec2 force);
    /// Adds a continuous force at a world point.
    void addForceAtPosition(Vec2 force, Vec2 worldPoint);
    /// Adds a continuous torque (newton-metres) for the next physics step.
    void addTorque(float torque);
    /// Moves the body to a world position during the next physics step (reached within that step).
    void movePosition(Vec2 target);
    /// Rotates the body to an angle in degrees during the next physics step.
    void moveRotation(float degrees);
    /// True while Box2D simulates the body; a sleeping body neither moves nor turns until something wakes
    /// it (a touch, a joint's partner, a force, a new velocity, a teleport). False without a Box2D body.
    bool isAwake() const;
    /// True while the body has its Box2D body (its object active and in the scene).
    bool hasBox2DBody() const { return m_body != nullptr; }
    /// World position of the body's origin.
    Vec2 position() const;
    /// World rotation in degrees.
    float rotation() const;
    /// Teleports the body to a world position.
    void setPosition(Vec2 p);
    /// Turns the body at once to a world rotation in degrees.
    void setRotation(float degrees);
    /// Freeze rotation.
    bool fixedRotation() const;
    /// Freezes or frees rotation; freezing stops any spin.
    void setFixedRotation(bool frozen);
    /// The body type.
    BodyType type() const { return bodyType; }
    /// Changes the body type at run time.
    void setType(BodyType type);
    /// The body's mass in kilograms.
    float getMass() const { return mass; }
    /// Sets the mass in kilograms.
    void setMass(float kilograms);
    /// World centre of mass.
    Vec2 worldCenterOfMass() const;
    /// Velocity of the body at a world point.
    Vec2 pointVelocity(Vec2 worldPoint) const;
    /// Converts a world point to the body's local frame.
    Vec2 localPoint(Vec2 worldPoint) const;
    /// Converts a point in the body's local frame to world space.
    Vec2 worldPoint(Vec2 localPoint) const;

    // TransformDriver
    Vec2 drivenPosition() const override { return position(); }
    float drivenRotation() const override { return rotation(); }
    void drivenTeleport(Vec2 p, float degrees) override;

    /// The Box2D body; engine use only.
    b2Body* box2dBody() const { return m_body; }
    /// Recomputes mass data after fixtures changed; engine use only.
    void refreshMass();

  private:
    friend class PhysicsWorld;
    friend class Collider;
    void destroyBody(bool releaseObject);
    b2Body* m_body = nullptr;
    PhysicsWorld* m_world = nullptr; // set while attached
    bool m_hasMove = false;
    Vec2 m_moveTarget;
    bool m_hasRotationMove = false;
    float m_rotationTarget = 0.0f;
    Vec2 m_velocityBeforeMove;        // restored after a physics move of a dynamic body
    float m_angularBeforeMove = 0.0f; // radians per second
    Vec2 m_lastPosition;              // reported once the Box2D body is gone
    float m_lastRotation = 0.0f;
};

} // namespace ragbox::engine
