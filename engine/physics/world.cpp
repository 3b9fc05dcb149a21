// The physics world: stepping, physics moves, joint breaks, the layer matrix and ignored pairs.
// Contact events are delivered by events.cpp, queries live in queries.cpp.

#include "engine/engine.h"
#include "engine/physics/internal.h"
#include "engine/scene/behaviour.h"

#include <algorithm>

namespace ragbox::engine
{

namespace
{

constexpr std::uint32_t kAllLayers = 0xffffffffu;

bool validLayer(int layer)
{
    return layer >= 0 && layer < 32;
}

} // namespace

PhysicsWorld::PhysicsWorld(const PhysicsWorldDef& def)
    : m_world(std::make_unique<b2World>(toB2(def.gravity))), m_impl(std::make_unique<Impl>(*this)),
      m_velocityIterations(def.velocityIterations), m_positionIterations(def.positionIterations),
      m_killDistance(def.killDistance), m_maxSpeed(std::min(def.maxSpeed, kMaxSpeed))
{
    m_layerMask.fill(kAllLayers);
    m_world->SetContactListener(m_impl.get());
    m_world->SetContactFilter(m_impl.get());
    m_world->SetDestructionListener(m_impl.get());
}

PhysicsWorld::~PhysicsWorld()
{
    // Components that outlive the world must not reach into it.
    for (RigidBody* body : m_impl->bodies)
    {
        body->m_body = nullptr;
        body->m_world = nullptr;
    }
    for (Collider* collider : m_impl->colliders)
    {
        collider->m_fixtures.clear();
        collider->m_ownBody = nullptr;
        collider->m_body = nullptr;
        collider->m_world = nullptr;
        collider->m_attached = false;
    }
    for (Joint* joint : m_impl->joints)
    {
        joint->m_joint = nullptr;
        joint->m_world = nullptr;
    }
    m_world.reset(); // before the listeners in m_impl go
}

void PhysicsWorld::step(float dt)
{
    if (!(dt > 0.0f))
    {
        return;
    }
    const float invDt = 1.0f / dt;
    m_impl->lastInvDt = invDt;

    // Physics moves: give each moved body the velocity that carries it to its target in this step.
    std::vector<RigidBody*> moves;
    moves.swap(m_impl->moves);
    for (RigidBody* body : moves)
    {
        b2Body* b = body->m_body;
        if (!b)
        {
            continue;
        }
        body->m_velocityBeforeMove = fromB2(b->GetLinearVelocity());
        body->m_angularBeforeMove = b->GetAngularVelocity();
        if (b->GetType() == b2_staticBody)
        {
            continue; // placed after the step
        }
        if (body->m_hasMove)
        {
            b->SetLinearVelocity(toB2((body->m_moveTarget - fromB2(b->GetPosition())) * invDt));
        }
        if (body->m_hasRotationMove)
        {
            b->SetAngularVelocity((degToRad(body->m_rotationTarget) - b->GetAngle()) * invDt);
        }
        b->SetAwake(true);
    }

    m_world->Step(dt, m_velocityIterations, m_positionIterations);

    // Finish the moves: land exactly on the target and take the move's velocity away again.
    for (RigidBody* body : moves)
    {
        b2Body* b = body->m_body;
        if (!b)
        {
            continue;
        }
        const b2Vec2 p = body->m_hasMove ? toB2(body->m_moveTarget) : b->GetPosition();
        const float angle = body->m_hasRotationMove ? degToRad(body->m_rotationTarget) : b->GetAngle();
        b->SetTransform(p, angle);
        if (body->m_hasMove)
        {
            b->SetLinearVelocity(toB2(body->m_velocityBeforeMove));
        }
        if (body->m_hasRotationMove)
        {
            b->SetAngularVelocity(body->m_angularBeforeMove);
        }
        body->m_hasMove = false;
        body->m_hasRotationMove = false;
    }

    boundBodies();

    // Joint breaks: find them all first, since the callbacks may add or remove joints. A joint between
    // sleeping (or static) bodies carries the same force as when they fell asleep, so only the joints of
    // the bodies awake after the step are checked, each once, and the broken ones are handled in
    // registration order.
    std::vector<Joint*> breaking;
    for (b2Body* body : m_impl->awake)
    {
        for (b2JointEdge* edge = body->GetJointList(); edge; edge = edge->next)
        {
            b2Joint* j = edge->joint;
            if (j->GetBodyA() != body && j->GetBodyA()->IsAwake())
            {
                continue; // checked from its first body
            }
            Joint* joint = jointOf(j);
            if (joint && std::isfinite(joint->breakForce) &&
                j->GetReactionForce(invDt).Length() > joint->breakForce)
            {
                breaking.push_back(joint);
            }
        }
    }
    m_impl->awake.clear(); // the step's own: its bodies may be destroyed before the next one
    std::vector<Ref<Joint>> broken;
    if (!breaking.empty())
    {
        for (Joint* joint : m_impl->joints)
        {
            if (std::find(breaking.begin(), breaking.end(), joint) != breaking.end())
            {
                broken.emplace_back(joint);
            }
        }
    }
    for (const Ref<Joint>& ref : broken)
    {
        Joint* joint = ref.get();
        if (!joint || !joint->m_joint)
        {
            continue;
        }
        joint->destroyJoint();
        Object& object = joint->object();
        object.scene().destroy(*joint);
        const float limit = joint->breakForce;
        for (Behaviour* behaviour : object.getComponents<Behaviour>())
        {
            Ref<Behaviour> alive(behaviour);
            if (alive && object.activeInHierarchy())
            {
                behaviour->onJointBreak(limit);
            }
        }
    }

    m_impl->deliverEvents();
}

void PhysicsWorld::boundBodies()
{
    // A sleeping body has not moved and has no speed: only awake ones can leave the world or fly too fast.
    // Our Box2D keeps a list of exactly the awake bodies, so the sleeping ones cost nothing here; the awake
    // ones are kept for the joints. Nothing below wakes a body or puts one to sleep while the list is walked.
    std::vector<RigidBody*> leaving;
    const double maxSpeedSquared = double(m_maxSpeed) * double(m_maxSpeed);
    const float maxSpin = degToRad(kMaxAngularSpeed);
    m_impl->awake.clear();
    for (b2Body* b = m_world->GetAwakeBodyList(); b; b = b->GetNextAwake())
    {
        m_impl->awake.push_back(b);
        RigidBody* body = rigidBodyOf(b);
        if (!body)
        {
            continue; // a collider's own body, placed by hand
        }
        const b2Vec2 p = b->GetPosition();
        if (!(std::fabs(p.x) <= m_killDistance && std::fabs(p.y) <= m_killDistance)) // NaN counts as out
        {
            leaving.push_back(body);
            continue;
        }
        // Only a speed that is too high is touched: setting a velocity wakes a sleeping body. The squared
        // length in double needs no root and cannot overflow; NaN fails the comparison and is handled below.
        const b2Vec2 velocity = b->GetLinearVelocity();
        const double speedSquared = double(velocity.x) * velocity.x + double(velocity.y) * velocity.y;
        if (!(speedSquared <= maxSpeedSquared))
        {
            Vec2 v = fromB2(velocity);
            const Vec2 before = v;
            if (!boundedLength(v, m_maxSpeed))
            {
                v = {};
            }
            if (!(v == before))
            {
                b->SetLinearVelocity(toB2(v));
            }
        }
        const float spin = b->GetAngularVelocity();
        if (!(std::fabs(spin) <= maxSpin))
        {
            b->SetAngularVelocity(std::isfinite(spin) ? std::copysign(maxSpin, spin) : 0.0f);
        }
    }
    // In registration order, as everything the world hands the game.
    std::vector<Ref<RigidBody>> lost;
    if (!leaving.empty())
    {
        for (RigidBody* body : m_impl->bodies)
        {
            if (std::find(leaving.begin(), leaving.end(), body) != leaving.end())
            {
                lost.emplace_back(body);
            }
        }
    }
    // Destroyed the game's way: a figure's body part takes its figure along, as when it is dropped in the
    // bin.
    for (const Ref<RigidBody>& ref : lost)
    {
        if (RigidBody* body = ref.get(); body && !body->object().destroyRequested())
        {
            body->object().scene().destroy(body->object());
        }
    }
}

bool PhysicsWorld::layersCollide(int a, int b) const
{
    if (!validLayer(a) || !validLayer(b))
    {
        return true;
    }
    return (m_layerMask[a] >> b) & 1u;
}

void PhysicsWorld::setLayerCollision(int a, int b, bool collide)
{
    if (!validLayer(a) || !validLayer(b) || layersCollide(a, b) == collide)
    {
        return;
    }
    if (collide)
    {
        m_layerMask[a] |= 1u << b;
        m_layerMask[b] |= 1u << a;
    }
    else
    {
        m_layerMask[a] &= ~(1u << b);
        m_layerMask[b] &= ~(1u << a);
    }
    refilterAll();
}

void PhysicsWorld::ignoreCollision(Collider& a, Collider& b, bool ignore)
{
    if (&a == &b || isIgnored(a, b) == ignore)
    {
        return;
    }
    if (ignore)
    {
        a.m_ignored.push_back(&b);
        b.m_ignored.push_back(&a);
        // Only a contact that exists between the two has to go; figures ignore many pairs that never touch.
        bool touching = false;
        for (b2Fixture* fa : a.m_fixtures)
        {
            for (b2ContactEdge* edge = fa->GetBody()->GetContactList(); edge && !touching; edge = edge->next)
            {
                const Collider* ca = colliderOf(edge->contact->GetFixtureA());
                const Collider* cb = colliderOf(edge->contact->GetFixtureB());
                touching = (ca == &a && cb == &b) || (ca == &b && cb == &a);
            }
        }
        if (touching)
        {
            a.refilter();
        }
    }
    else
    {
        eraseItem(a.m_ignored, &b);
        eraseItem(b.m_ignored, &a);
        a.refilter();
    }
}

bool PhysicsWorld::isIgnored(const Collider& a, const Collider& b) const
{
    // Search the shorter list: a figure's parts ignore about a dozen colliders each.
    if (a.m_ignored.size() <= b.m_ignored.size())
    {
        return std::find(a.m_ignored.begin(), a.m_ignored.end(), &b) != a.m_ignored.end();
    }
    return std::find(b.m_ignored.begin(), b.m_ignored.end(), &a) != b.m_ignored.end();
}

Vec2 PhysicsWorld::gravity() const
{
    return fromB2(m_world->GetGravity());
}

void PhysicsWorld::setGravity(Vec2 g)
{
    if (boundedLength(g, kMaxGravity))
    {
        m_world->SetGravity(toB2(g));
    }
}

void PhysicsWorld::queueMove(RigidBody& body)
{
    if (std::find(m_impl->moves.begin(), m_impl->moves.end(), &body) == m_impl->moves.end())
    {
        m_impl->moves.push_back(&body);
    }
}

void PhysicsWorld::forget(RigidBody& body)
{
    eraseItem(m_impl->bodies, &body);
    eraseItem(m_impl->moves, &body);
}

void PhysicsWorld::forget(Collider& collider)
{
    eraseItem(m_impl->colliders, &collider);
    for (Collider* other : collider.m_ignored)
    {
        eraseItem(other->m_ignored, &collider);
    }
    collider.m_ignored.clear();
}

void PhysicsWorld::forget(Joint& joint)
{
    eraseItem(m_impl->joints, &joint);
}

void PhysicsWorld::trackJoint(Joint& joint)
{
    if (std::find(m_impl->joints.begin(), m_impl->joints.end(), &joint) == m_impl->joints.end())
    {
        m_impl->joints.push_back(&joint);
    }
}

void PhysicsWorld::awakeBodyObjects(std::vector<const Object*>& objects) const
{
    objects.clear();
    for (b2Body* b = m_world->GetAwakeBodyList(); b; b = b->GetNextAwake())
    {
        if (const RigidBody* body = rigidBodyOf(b))
        {
            objects.push_back(&body->object());
        }
    }
}

void PhysicsWorld::refilterAll()
{
    for (b2Body* body = m_world->GetBodyList(); body; body = body->GetNext())
    {
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
        {
            f->Refilter();
        }
    }
}

void PhysicsWorld::Impl::relinkJointsOf(const RigidBody& body)
{
    // Copy: rebuilding never adds or removes joints, but stay safe against it.
    const std::vector<Joint*> all = joints;
    for (Joint* joint : all)
    {
        // A joint's own body is the one on its object.
        if (joint->connectedBody.get() == &body ||
            (&joint->object() == &body.object() && joint->ownBody() == &body))
        {
            joint->rebuild();
        }
    }
}

bool PhysicsWorld::Impl::ShouldCollide(b2Fixture* fa, b2Fixture* fb)
{
    const Collider* a = colliderOf(fa);
    const Collider* b = colliderOf(fb);
    if (!a || !b)
    {
        return true;
    }
    if (!a->isActive() || !b->isActive())
    {
        return false;
    }
    if (!world.layersCollide(a->object().layer, b->object().layer))
    {
        return false;
    }
    return !world.isIgnored(*a, *b);
}

void PhysicsWorld::Impl::SayGoodbye(b2Joint* joint)
{
    if (Joint* j = jointOf(joint))
    {
        j->forgetBox2dJoint();
    }
}

void PhysicsWorld::Impl::SayGoodbye(b2Fixture* fixture)
{
    if (Collider* c = colliderOf(fixture))
    {
        eraseItem(c->m_fixtures, fixture);
    }
}

} // namespace ragbox::engine
