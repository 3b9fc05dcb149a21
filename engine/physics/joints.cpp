// Joints: a Box2D joint between the rigid body on the joint's object and a connected body.
// The Box2D joint exists only while both bodies are there and active.

#include "engine/engine.h"
#include "engine/physics/internal.h"
#include "engine/scene/fields.h"

#include <algorithm>

namespace ragbox::engine
{

namespace
{

/// A joint anchor Box2D can hold: a point on a body, within the world's bounds; the body's origin when it is
/// not finite.
b2Vec2 boundedAnchor(Vec2 local)
{
    return boundedPosition(local) ? toB2(local) : b2Vec2(0.0f, 0.0f);
}

} // namespace

Joint::~Joint()
{
    // Normally onDetach has run; a Box2D joint must never outlive its component.
    if (m_world)
    {
        destroyJoint();
        m_world->forget(*this);
    }
}

void Joint::onAttach()
{
    if (m_world)
    {
        return;
    }
    m_world = &engine().physics();
    m_world->trackJoint(*this);
    m_configurePending = true;
    rebuild();
}

void Joint::onActiveChanged(bool activeInHierarchy)
{
    (void)activeInHierarchy;
    rebuild();
}

void Joint::onDetach()
{
    if (!m_world)
    {
        return;
    }
    destroyJoint();
    m_world->forget(*this);
    m_world = nullptr;
}

void Joint::describeJoint(FieldVisitor& fields)
{
    fields.field("connectedBody", connectedBody);
    fields.field("anchor", anchor);
    fields.field("connectedAnchor", connectedAnchor);
    fields.field("autoConfigureConnectedAnchor", autoConfigureConnectedAnchor);
    fields.field("enableCollision", enableCollision);
    fields.field("breakForce", breakForce);
}

void Joint::setConnectedBody(RigidBody* body)
{
    connectedBody.reset(body);
    m_configurePending = true;
    rebuild();
}

Vec2 Joint::reactionForce() const
{
    // The force of the last step: its impulse over that step's length.
    const float invDt = m_world ? m_world->m_impl->lastInvDt : kNormalInvDt;
    return m_joint ? fromB2(m_joint->GetReactionForce(invDt)) : Vec2{};
}

RigidBody* Joint::ownBody() const
{
    return object().getComponent<RigidBody>();
}

bool Joint::ownBodyAwake() const
{
    return m_joint && m_joint->GetBodyA()->IsAwake(); // the own body is always the Box2D joint's first
}

void Joint::configure(b2Body* own, b2Body* other)
{
    if (autoConfigureConnectedAnchor)
    {
        connectedAnchor = fromB2(other->GetLocalPoint(own->GetWorldPoint(boundedAnchor(anchor))));
    }
}

void Joint::rebuild()
{
    destroyJoint();
    if (!m_world || destroyRequested())
    {
        return;
    }
    RigidBody* own = ownBody();
    RigidBody* other = connectedBody.get();
    if (!own || !other || own == other || !own->box2dBody() || !other->box2dBody())
    {
        return;
    }
    // The automatic settings come from the pose at the moment of connecting, even when the link itself
    // waits for the objects to become active.
    if (m_configurePending)
    {
        configure(own->box2dBody(), other->box2dBody());
        m_configurePending = false;
    }
    if (!object().activeInHierarchy() || !own->object().activeInHierarchy() ||
        !other->object().activeInHierarchy())
    {
        return;
    }
    m_joint = createJoint(m_world->box2d(), own->box2dBody(), other->box2dBody());
    m_world->noteIslandChange();
    if (m_joint)
    {
        m_joint->GetUserData().pointer = reinterpret_cast<std::uintptr_t>(this);
    }
}

void Joint::destroyJoint()
{
    if (m_joint && m_world)
    {
        m_world->box2d().DestroyJoint(m_joint);
        m_world->noteIslandChange();
    }
    m_joint = nullptr;
}

void HingeJoint::describe(FieldVisitor& fields)
{
    describeJoint(fields);
    fields.field("useMotor", useMotor);
    fields.field("motorSpeed", motorSpeed);
    fields.field("maxMotorTorque", maxMotorTorque);
    fields.field("useLimits", useLimits);
    fields.field("lowerAngle", lowerAngle);
    fields.field("upperAngle", upperAngle);
}

void HingeJoint::setUseMotor(bool on)
{
    useMotor = on;
    if (m_joint)
    {
        static_cast<b2RevoluteJoint*>(m_joint)->EnableMotor(on); // wakes both bodies
    }
}

void HingeJoint::setMotorSpeed(float degreesPerSecond)
{
    motorSpeed = degreesPerSecond;
    if (m_joint && boundedValue(degreesPerSecond, kMaxAngularSpeed))
    {
        static_cast<b2RevoluteJoint*>(m_joint)->SetMotorSpeed(
            degToRad(degreesPerSecond)); // wakes both bodies
    }
}

float HingeJoint::jointAngle() const
{
    return m_joint ? radToDeg(static_cast<b2RevoluteJoint*>(m_joint)->GetJointAngle()) : 0.0f;
}

void HingeJoint::configure(b2Body* own, b2Body* other)
{
    Joint::configure(own, other);
    m_referenceAngle = other->GetAngle() - own->GetAngle();
}

b2Joint* HingeJoint::createJoint(b2World& world, b2Body* own, b2Body* other)
{
    // Body A is this joint's body, so angles and motor speed are those of the connected body relative to it.
    b2RevoluteJointDef def;
    def.bodyA = own;
    def.bodyB = other;
    def.localAnchorA = boundedAnchor(anchor);
    def.localAnchorB = boundedAnchor(connectedAnchor);
    def.referenceAngle = m_referenceAngle;
    def.collideConnected = enableCollision;
    def.enableMotor = useMotor;
    float speed = motorSpeed;
    def.motorSpeed = boundedValue(speed, kMaxAngularSpeed) ? degToRad(speed) : 0.0f;
    float torque = maxMotorTorque;
    def.maxMotorTorque = boundedValue(torque, kMaxForce) ? std::max(0.0f, torque) : 0.0f;
    // Limits that are not numbers limit nothing.
    float lower = lowerAngle;
    float upper = upperAngle;
    def.enableLimit = useLimits && boundedDegrees(lower) && boundedDegrees(upper);
    def.lowerAngle = def.enableLimit ? degToRad(std::min(lower, upper)) : 0.0f;
    def.upperAngle = def.enableLimit ? degToRad(std::max(lower, upper)) : 0.0f;
    return world.CreateJoint(&def);
}

void DistanceJoint::describe(FieldVisitor& fields)
{
    describeJoint(fields);
    fields.field("distance", distance);
    fields.field("autoConfigureDistance", autoConfigureDistance);
    fields.field("maxDistanceOnly", maxDistanceOnly);
}

void DistanceJoint::configure(b2Body* own, b2Body* other)
{
    Joint::configure(own, other);
    if (autoConfigureDistance)
    {
        distance = b2Distance(own->GetWorldPoint(boundedAnchor(anchor)),
                              other->GetWorldPoint(boundedAnchor(connectedAnchor)));
    }
}

b2Joint* DistanceJoint::createJoint(b2World& world, b2Body* own, b2Body* other)
{
    const float length =
        std::isfinite(distance) ? std::clamp(distance, b2_linearSlop, 2.0f * kMaxCoordinate) : b2_linearSlop;
    b2DistanceJointDef def;
    def.bodyA = own;
    def.bodyB = other;
    def.localAnchorA = boundedAnchor(anchor);
    def.localAnchorB = boundedAnchor(connectedAnchor);
    def.collideConnected = enableCollision;
    def.length = length;
    // A rope only stops the ends from parting further; a rod keeps them at the distance.
    def.minLength = maxDistanceOnly ? 0.0f : length;
    def.maxLength = length;
    def.stiffness = 0.0f;
    def.damping = 0.0f;
    return world.CreateJoint(&def);
}

} // namespace ragbox::engine
