// Rigid bodies: a Box2D body that owns its object's world transform.

#include "engine/engine.h"
#include "engine/physics/internal.h"
#include "engine/scene/fields.h"

#include <algorithm>

namespace ragbox::engine
{

namespace
{

b2BodyType toB2(BodyType type)
{
    // Dynamic breaks out to the final return, which also catches a value outside the enumerators.
    // Without a default label, a compiler can still warn when a new type is left out.
    switch (type)
    {
    case BodyType::Kinematic:
        return b2_kinematicBody;
    case BodyType::Static:
        return b2_staticBody;
    case BodyType::Dynamic:
        break;
    }
    return b2_dynamicBody;
}

/// Smallest mass a body may have, in kilograms.
constexpr float kMinMass = 0.0001f;
/// Largest multiple of the world's gravity a body may feel.
constexpr float kMaxGravityScale = 1.0e3f;

} // namespace

RigidBody::~RigidBody()
{
    // Normally onDetach has run; this covers a scene torn down without it (the object is going too).
    destroyBody(false);
}

void RigidBody::describe(FieldVisitor& fields)
{
    // The labels stand in the order of the BodyType enumerators, so both lists must change
    // together.
    fields.enumOf("bodyType", bodyType, {"dynamic", "kinematic", "static"});
    fields.field("mass", mass);
    fields.field("gravityScale", gravityScale);
    fields.field("linearDrag", linearDrag);
    fields.field("angularDrag", angularDrag);
    fields.field("fixedRotation", fixedRotationAuthored);
    fields.field("continuous", continuous);
}

// Builds the Box2D body from the object's transform and the authored fields, takes over the
// transform, then pulls in the colliders and joints that belong to it.
void RigidBody::onAttach()
{
    if (m_body)
    {
        return;
    }
    m_world = &engine().physics();
    m_world->m_impl->bodies.push_back(this);

    b2BodyDef def;
    def.type = toB2(bodyType);
    Vec2 p = object().position();
    float degrees = object().rotation();
    // Position and angle fall back separately: an unusable position starts the body at the origin
    // but keeps a good angle, and the other way round.
    def.position = boundedPosition(p) ? toB2(p) : b2Vec2(0.0f, 0.0f);
    def.angle = boundedDegrees(degrees) ? degToRad(degrees) : 0.0f;
    float gravity = gravityScale;
    def.gravityScale = boundedValue(gravity, kMaxGravityScale) ? gravity : 1.0f;
    // With 0 as the first argument std::max also turns NaN into 0, because 0 < NaN is false.
    def.linearDamping = std::max(0.0f, linearDrag);
    def.angularDamping = std::max(0.0f, angularDrag);
    def.fixedRotation = fixedRotationAuthored;
    def.bullet = continuous;
    def.enabled = object().activeInHierarchy();
    // The stored address is that of a RigidBody. Code that reads it back must cast to RigidBody*,
    // since the class has two bases whose addresses can differ.
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    m_body = m_world->box2d().CreateBody(&def);
    m_world->noteIslandChange();
    // The driver is set only once m_body exists; before that drivenPosition() would report the
    // stale m_lastPosition.
    object().setTransformDriver(this);
    refreshMass();

    // Colliders below that were attached before this body (a body added at run time) move onto it.
    for (Collider* collider : object().getComponentsInChildren<Collider>())
    {
        // Standalone colliders keep their own body, and findBody() leaves out those with a nearer
        // rigid body between them and this object.
        if (collider->m_attached && !collider->m_standalone && collider->m_body != this &&
            collider->findBody() == this)
        {
            collider->rebuild();
        }
    }
    m_world->m_impl->relinkJointsOf(*this);
}

void RigidBody::onActiveChanged(bool activeInHierarchy)
{
    if (!m_body)
    {
        return;
    }
    // Disabling keeps the Box2D body and its fixtures and only takes them out of the simulation,
    // so velocity and settings survive until the object is active again.
    m_body->SetEnabled(activeInHierarchy);
    m_world->noteIslandChange();
    // Joints exist only between active bodies.
    m_world->m_impl->relinkJointsOf(*this);
}

void RigidBody::onDetach()
{
    if (!m_body || !m_world)
    {
        return;
    }
    // Collected before destroyBody, which clears m_body on these colliders and with it the only
    // mark that they belonged here.
    std::vector<Ref<Collider>> orphans;
    for (Collider* collider : m_world->m_impl->colliders)
    {
        if (collider->m_body == this)
        {
            orphans.emplace_back(collider);
        }
    }
    destroyBody(true);

    // Only this component goes: the object stays where the body left it, its colliders find a new home.
    if (!object().destroyRequested())
    {
        object().setPosition(m_lastPosition);
        object().setRotation(m_lastRotation);
    }
    for (const Ref<Collider>& ref : orphans)
    {
        Collider* collider = ref.get();
        // If the two setters above already led to Collider::onTransformChanged, the collider has
        // found a body or made its own, and a second rebuild would be wasted.
        if (collider && collider->m_attached && !collider->m_body && !collider->m_ownBody &&
            !collider->object().destroyRequested())
        {
            collider->rebuild();
        }
    }
}

void RigidBody::destroyBody(bool releaseObject)
{
    if (!m_body || !m_world)
    {
        m_body = nullptr;
        return;
    }
    // Must be read while m_body is set: afterwards position() and rotation() return these very
    // fields.
    m_lastPosition = position();
    m_lastRotation = rotation();
    b2Body* body = m_body;
    // Cleared before DestroyBody, so that anything called during the destruction sees a body that
    // is already gone and refreshMass() returns early.
    m_body = nullptr;
    // Box2D takes the fixtures and joints along and tells their components through the destruction listener.
    m_world->box2d().DestroyBody(body);
    m_world->noteIslandChange();
    for (Collider* collider : m_world->m_impl->colliders)
    {
        if (collider->m_body == this)
        {
            collider->m_body = nullptr;
        }
    }
    // Another driver may have taken over the object in the meantime; only our own registration is
    // removed.
    if (releaseObject && object().transformDriver() == this)
    {
        object().setTransformDriver(nullptr);
    }
    m_world->forget(*this);
    m_world = nullptr;
    // Pending moves are dropped, so a later attach does not start with targets from the previous
    // life of the body.
    m_hasMove = false;
    m_hasRotationMove = false;
}

void RigidBody::onTransformChanged()
{
    // The object's world transform is the body's; teleports reach it through drivenTeleport.
}

Vec2 RigidBody::velocity() const
{
    return m_body ? fromB2(m_body->GetLinearVelocity()) : Vec2{};
}

void RigidBody::setVelocity(Vec2 v)
{
    // A vector that fails the bound is ignored, not clamped: the body keeps the velocity it has.
    if (m_body && boundedLength(v, kMaxSpeed))
    {
        m_body->SetLinearVelocity(toB2(v));
    }
}

float RigidBody::angularVelocity() const
{
    return m_body ? radToDeg(m_body->GetAngularVelocity()) : 0.0f;
}

void RigidBody::setAngularVelocity(float degreesPerSecond)
{
    if (m_body && boundedValue(degreesPerSecond, kMaxAngularSpeed))
    {
        m_body->SetAngularVelocity(degToRad(degreesPerSecond));
    }
}

void RigidBody::addForce(Vec2 force)
{
    if (m_body && boundedLength(force, kMaxForce))
    {
        // The last argument wakes the body; Box2D drops a force applied to a sleeping one.
        m_body->ApplyForceToCenter(toB2(force), true);
    }
}

void RigidBody::addForceAtPosition(Vec2 force, Vec2 worldPoint)
{
    // A force whose line misses the centre of mass also turns the body. Both arguments must pass,
    // or nothing is applied.
    if (m_body && boundedLength(force, kMaxForce) && boundedPosition(worldPoint))
    {
        m_body->ApplyForce(toB2(force), toB2(worldPoint), true);
    }
}

void RigidBody::addTorque(float torque)
{
    if (m_body && boundedValue(torque, kMaxForce))
    {
        m_body->ApplyTorque(torque, true);
    }
}

void RigidBody::movePosition(Vec2 target)
{
    if (!boundedPosition(target))
    {
        return;
    }
    // Only the target is recorded here, and a later call overwrites it. Rotation has its own flag,
    // so either move can be pending without the other.
    m_hasMove = true;
    m_moveTarget = target;
    if (m_world)
    {
        m_world->queueMove(*this);
    }
}

void RigidBody::moveRotation(float degrees)
{
    if (!boundedDegrees(degrees))
    {
        return;
    }
    m_hasRotationMove = true;
    m_rotationTarget = degrees;
    if (m_world)
    {
        m_world->queueMove(*this);
    }
}

Vec2 RigidBody::position() const
{
    return m_body ? fromB2(m_body->GetPosition()) : m_lastPosition;
}

float RigidBody::rotation() const
{
    return m_body ? radToDeg(m_body->GetAngle()) : m_lastRotation;
}

void RigidBody::setPosition(Vec2 p)
{
    if (!m_body || !boundedPosition(p))
    {
        return;
    }
    m_body->SetTransform(toB2(p), m_body->GetAngle());
    // SetTransform does not wake a body. Without this a sleeping one would hang at its new place,
    // even in mid-air.
    m_body->SetAwake(true);
}

void RigidBody::setRotation(float degrees)
{
    if (!m_body || !boundedDegrees(degrees))
    {
        return;
    }
    m_body->SetTransform(m_body->GetPosition(), degToRad(degrees));
    m_body->SetAwake(true);
}

void RigidBody::drivenTeleport(Vec2 p, float degrees)
{
    // One bad value rejects the whole teleport, so position and angle never change by halves.
    if (!m_body || !boundedPosition(p) || !boundedDegrees(degrees))
    {
        return;
    }
    m_body->SetTransform(toB2(p), degToRad(degrees));
    m_body->SetAwake(true);
}

bool RigidBody::isAwake() const
{
    return m_body && m_body->IsAwake();
}

bool RigidBody::fixedRotation() const
{
    return m_body ? m_body->IsFixedRotation() : fixedRotationAuthored;
}

void RigidBody::setFixedRotation(bool frozen)
{
    // Stored even without a Box2D body, because onAttach reads it when it builds one.
    fixedRotationAuthored = frozen;
    if (!m_body)
    {
        return;
    }
    m_body->SetFixedRotation(frozen); // resets the mass data from the shapes
    // Puts the authored mass back: a 2 x 3 box of density 1 has just made the body weigh 6 kg,
    // whatever the mass field says.
    refreshMass();
    m_body->SetAwake(true);
}

void RigidBody::setType(BodyType type)
{
    bodyType = type;
    if (!m_body)
    {
        return;
    }
    m_body->SetType(toB2(type)); // resets the mass data from the shapes
    m_world->noteIslandChange();
    // Has an effect only when the new type is Dynamic, the one type refreshMass() handles.
    refreshMass();
}

void RigidBody::setMass(float kilograms)
{
    if (!std::isfinite(kilograms))
    {
        return;
    }
    // The value is stored as given and clamped only on its way to Box2D: after setMass(0)
    // getMass() returns 0 while a dynamic body weighs kMinMass.
    mass = kilograms;
    refreshMass();
}

Vec2 RigidBody::worldCenterOfMass() const
{
    return m_body ? fromB2(m_body->GetWorldCenter()) : m_lastPosition;
}

Vec2 RigidBody::pointVelocity(Vec2 worldPoint) const
{
    return m_body ? fromB2(m_body->GetLinearVelocityFromWorldPoint(toB2(worldPoint))) : Vec2{};
}

Vec2 RigidBody::localPoint(Vec2 worldPoint) const
{
    if (m_body)
    {
        return fromB2(m_body->GetLocalPoint(toB2(worldPoint)));
    }
    // Undoes the move first, then the turn: with the last pose at (2, 0) and 90 degrees, world
    // point (2, 1) becomes (0, 1) and then (1, 0). worldPoint() takes the same steps backwards.
    return rotate(worldPoint - m_lastPosition, -m_lastRotation);
}

Vec2 RigidBody::worldPoint(Vec2 localPoint) const
{
    if (m_body)
    {
        return fromB2(m_body->GetWorldPoint(toB2(localPoint)));
    }
    return m_lastPosition + rotate(localPoint, m_lastRotation);
}

void RigidBody::refreshMass()
{
    if (!m_body || m_body->GetType() != b2_dynamicBody)
    {
        return;
    }
    // The shapes give the centre of mass and how the mass spreads; the authored mass replaces theirs.
    // Trigger shapes count only when the body has nothing else.
    bool solid = false;
    for (b2Fixture* f = m_body->GetFixtureList(); f; f = f->GetNext())
    {
        solid = solid || !f->IsSensor();
    }
    float shapeMass = 0.0f;
    b2Vec2 weighted(0.0f, 0.0f);
    float inertiaAtOrigin = 0.0f;
    for (b2Fixture* f = m_body->GetFixtureList(); f; f = f->GetNext())
    {
        if (solid && f->IsSensor())
        {
            continue;
        }
        b2MassData data;
        f->GetMassData(&data);
        shapeMass += data.mass;
        weighted += data.mass * data.center;
        // Box2D gives each shape's inertia about the body's origin, not the shape's centre, which
        // is why the values can simply be added.
        inertiaAtOrigin += data.I;
    }

    const float m = std::isfinite(mass) ? std::clamp(mass, kMinMass, kMaxMass) : 1.0f;
    b2MassData out;
    out.mass = m;
    float inertiaAtCenter;
    if (shapeMass > 0.0f)
    {
        out.center = (1.0f / shapeMass) * weighted;
        // Parallel axis theorem, then scaling to the authored mass. A 1 x 1 box at (2, 0) has mass
        // 1 and inertia 4.167 about the origin; less 1 * 4 that is 0.167 about its centre. For a
        // mass of 3 it becomes 0.5, and out.I below ends up as 0.5 + 3 * 4 = 12.5.
        inertiaAtCenter = (inertiaAtOrigin - shapeMass * b2Dot(out.center, out.center)) * (m / shapeMass);
    }
    else
    {
        out.center.SetZero();
        inertiaAtCenter = 0.125f * m; // a disc of radius 0.5
    }
    const float offset2 = b2Dot(out.center, out.center);
    // Box2D requires a positive inertia about the centre after it subtracts m * |c|^2 again.
    inertiaAtCenter = std::max(inertiaAtCenter, m * (1e-8f + 1e-5f * offset2));
    out.I = inertiaAtCenter + m * offset2;
    m_body->SetMassData(&out);
}

} // namespace ragbox::engine
