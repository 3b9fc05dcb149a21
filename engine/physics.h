// Rigid bodies, colliders, trigger areas, joints and queries, backed by Box2D.
// Behaviours use these components; they never include a Box2D header.
#pragma once

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

class b2World;
class b2Body;
class b2Fixture;
class b2Joint;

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
    float m_lastInvDt = 50.0f;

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

/// Settings for a new physics world.
struct PhysicsWorldDef
{
    Vec2 gravity{0.0f, -9.81f};
    int velocityIterations = 8;
    int positionIterations = 3;
    /// Metres from the origin, on either axis, beyond which a body has left the world: after a step it is
    /// destroyed with its object, as if deleted. Far outside anything the game's camera can show (it pans
    /// within about 50 m of the origin), and beyond the 510 m that the fastest throw Box2D allows can rise,
    /// so nothing that would come back is lost, and nothing tumbles away for ever.
    float killDistance = 1000.0f;
    /// Fastest a body may move, metres per second. Box2D lets a body move at most 2 m a step, which is
    /// 100 m/s at the normal 0.02 s step; the same limit in m/s keeps a shorter step (slow motion) from
    /// letting bodies fly four times as fast, where they would cross far more of the world each step and
    /// meet far more bodies to test.
    float maxSpeed = 100.0f;
};

/// The Box2D world with the game's rules: a 32-layer collision matrix, ignored collider pairs, queries
/// that skip layer 2, events collected during a step and delivered after it.
class PhysicsWorld
{
  public:
    /// The layer that queries and the pointer ignore.
    static constexpr int kIgnoreQueriesLayer = 2;

    explicit PhysicsWorld(const PhysicsWorldDef& def = {});
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// Steps the world by dt game seconds: applies the queued physics moves, steps Box2D, destroys the
    /// objects of bodies that left the world (beyond killDistance) and limits speeds to maxSpeed, then
    /// delivers joint-break callbacks, the contact-begin and trigger-enter callbacks of the step in the order
    /// the contacts began, and a trigger-stay for every trigger contact touching after the step (also the
    /// step it began in). Each side of a contact hears of it on its collider's object and, when that is
    /// another object, on its rigid body's object.
    void step(float dt);

    /// Whether layers a and b collide (all pairs do at start).
    bool layersCollide(int a, int b) const;
    /// Sets whether layers a and b collide.
    void setLayerCollision(int a, int b, bool collide);
    /// Makes two colliders never (or again) collide with each other.
    void ignoreCollision(Collider& a, Collider& b, bool ignore = true);
    /// True when the pair was told never to collide.
    bool isIgnored(const Collider& a, const Collider& b) const;

    /// The collider at a world point, or nullptr. Skips layer 2, disabled colliders and inactive objects;
    /// of several, the one whose object was created last.
    Collider* overlapPoint(Vec2 worldPoint) const;
    /// Every collider overlapping a circle, skipping layer 2, disabled colliders and inactive objects,
    /// in creation order of their objects.
    std::vector<Collider*> overlapCircle(Vec2 center, float radius) const;

    /// World gravity in world units per second squared.
    Vec2 gravity() const;
    /// Sets the world gravity.
    void setGravity(Vec2 g);

    /// The Box2D world; engine use only.
    b2World& box2d() { return *m_world; }
    /// Registers a body's pending physics move; engine use only.
    void queueMove(RigidBody& body);
    /// Forgets a body or collider that is being removed; engine use only.
    void forget(RigidBody& body);
    void forget(Collider& collider);
    void forget(Joint& joint);
    /// Registers a joint with the world, which checks it against its break force after each step;
    /// engine use only.
    void trackJoint(Joint& joint);
    /// Re-evaluates the contact filter for every fixture (after a layer change); engine use only.
    void refilterAll();

  private:
    friend class RigidBody;
    friend class Collider;
    friend class Joint;
    struct Impl;
    std::unique_ptr<b2World> m_world;
    std::unique_ptr<Impl> m_impl;
    void boundBodies();
    std::array<std::uint32_t, 32> m_layerMask{};
    int m_velocityIterations;
    int m_positionIterations;
    float m_killDistance;
    float m_maxSpeed;
};

} // namespace ragbox::engine
