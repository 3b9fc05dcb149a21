// Joints: hinges and distance joints between two bodies, with their limits, motors and break forces.
#pragma once

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/physics/body.h"
#include "engine/scene/component.h"

#include <limits>

class b2World;
class b2Body;
class b2Joint;

namespace ragbox::engine
{

class PhysicsWorld;

/// Base of joints: a joint on an object's rigid body, connected to another body (or none).
class Joint : public Component
{
  public:
    ~Joint() override;
    int attachPhase() const override { return 2; }
    void onAttach() override;
    void onActiveChanged(bool activeInHierarchy) override;
    void onDetach() override;

    Ref<RigidBody> connectedBody;             ///< the other body; none means the joint holds nothing
    Vec2 anchor;                              ///< point on this body, in its local frame
    Vec2 connectedAnchor;                     ///< point on the connected body, in its local frame
    bool autoConfigureConnectedAnchor = true; ///< place connectedAnchor at anchor's world point on connect
    bool enableCollision = false;             ///< whether the two bodies still collide
    float breakForce = std::numeric_limits<float>::infinity(); ///< newtons; infinity never breaks

    /// Connects the joint to a body (nullptr frees it), rebuilding the Box2D joint.
    void setConnectedBody(RigidBody* body);
    /// The reaction force of the last step in newtons (0 when free).
    Vec2 reactionForce() const;
    /// The body this joint sits on.
    RigidBody* ownBody() const;
    /// True while a Box2D joint exists (connected, both bodies present and active).
    bool isLinked() const { return m_joint != nullptr; }
    /// True while linked and the body this joint sits on is awake: one read, where ownBody() searches the
    /// object's components.
    bool ownBodyAwake() const;

    /// The Box2D joint; engine use only.
    b2Joint* box2dJoint() const { return m_joint; }
    /// Forgets the Box2D joint after Box2D destroyed it with a body; engine use only.
    void forgetBox2dJoint() { m_joint = nullptr; }

  protected:
    void describeJoint(FieldVisitor& fields);
    /// Creates the Box2D joint between the two bodies.
    virtual b2Joint* createJoint(b2World& world, b2Body* own, b2Body* other) = 0;
    /// Takes the automatic settings from the bodies' pose at the moment of connecting.
    virtual void configure(b2Body* own, b2Body* other);
    void rebuild();
    void destroyJoint();
    b2Joint* m_joint = nullptr;
    static constexpr float kNormalInvDt = 50.0f; // steps a second at the normal 0.02 s step

  private:
    friend class PhysicsWorld;
    PhysicsWorld* m_world = nullptr; // set while attached
    bool m_configurePending = false; // connected, but the automatic settings are not taken yet
};

/// A hinge: the two bodies turn about a shared point, optionally with angle limits and a motor.
class HingeJoint final : public Joint
{
  public:
    static constexpr const char* kTypeName = "hinge";
    bool useMotor = false;   ///< drive the relative angle at motorSpeed
    float motorSpeed = 0.0f; ///< degrees per second; positive turns the connected body counter-clockwise
    float maxMotorTorque = 10000.0f; ///< newton-metres the motor may use
    bool useLimits = false;          ///< keep the relative angle within [lowerAngle, upperAngle]
    /// Degrees: the angle of the connected body relative to this body, counter-clockwise, 0 at the pose
    /// in which the two were connected.
    float lowerAngle = 0.0f;
    float upperAngle = 0.0f; ///< degrees, as lowerAngle
    void describe(FieldVisitor& fields) override;

    /// Switches the motor on or off.
    void setUseMotor(bool on);
    /// Sets the speed the motor drives at, in degrees per second (takes effect in the next step).
    void setMotorSpeed(float degreesPerSecond);
    /// The angle of the connected body relative to this one in degrees (0 at the connecting pose).
    float jointAngle() const;

  protected:
    b2Joint* createJoint(b2World& world, b2Body* own, b2Body* other) override;
    void configure(b2Body* own, b2Body* other) override;

  private:
    float m_referenceAngle = 0.0f; // radians: the connected body's angle relative to this one when connected
};

/// A distance joint: keeps the two anchors at `distance`, or only at most that far with maxDistanceOnly.
class DistanceJoint final : public Joint
{
  public:
    static constexpr const char* kTypeName = "distance";
    float distance = 1.0f;             ///< world units between the anchors
    bool autoConfigureDistance = true; ///< take the anchors' distance when connected
    bool maxDistanceOnly = false;      ///< a rope: the anchors may come closer but not farther apart
    void describe(FieldVisitor& fields) override;

  protected:
    b2Joint* createJoint(b2World& world, b2Body* own, b2Body* other) override;
    void configure(b2Body* own, b2Body* other) override;
};

} // namespace ragbox::engine
