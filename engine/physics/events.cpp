// Contact events: recorded while Box2D steps, delivered to the behaviours once the step is over.

#include "engine/physics/internal.h"
#include "engine/scene/behaviour.h"

namespace ragbox::engine
{

namespace
{

/// Calls `call` on every behaviour of an object that is still there and active.
template <class Call> void callBehaviours(Object& object, const Call& call)
{
    Ref<Object> alive(&object);
    for (Behaviour* behaviour : object.getComponents<Behaviour>())
    {
        Ref<Behaviour> current(behaviour);
        if (!alive || !object.activeInHierarchy())
        {
            return;
        }
        if (current && !behaviour->destroyRequested())
        {
            call(*behaviour);
        }
    }
}

/// Calls `call` on the behaviours of a collider's object, and of its rigid body's object when that differs.
template <class Call> void callReceivers(Collider& collider, const Call& call)
{
    Ref<Collider> alive(&collider);
    Object& own = collider.object();
    RigidBody* body = collider.attachedRigidBody();
    Ref<Object> bodyObject(body && &body->object() != &own ? &body->object() : nullptr);
    callBehaviours(own, call);
    if (alive && bodyObject)
    {
        callBehaviours(*bodyObject, call);
    }
}

/// Trigger callbacks go both ways: each side hears of the other collider.
void deliverTrigger(const Ref<Collider>& a, const Ref<Collider>& b, void (Behaviour::*callback)(Collider&))
{
    if (!a || !b)
    {
        return;
    }
    callReceivers(*a,
                  [&](Behaviour& behaviour)
                  {
                      if (Collider* other = b.get())
                      {
                          (behaviour.*callback)(*other);
                      }
                  });
    if (!a || !b)
    {
        return;
    }
    callReceivers(*b,
                  [&](Behaviour& behaviour)
                  {
                      if (Collider* other = a.get())
                      {
                          (behaviour.*callback)(*other);
                      }
                  });
}

void deliverCollision(const BeganContact& contact)
{
    for (int side = 0; side < 2; ++side)
    {
        Collider* own = side == 0 ? contact.a.get() : contact.b.get();
        Collider* other = side == 0 ? contact.b.get() : contact.a.get();
        if (!own || !other)
        {
            return;
        }
        Collision collision;
        collision.collider = own;
        collision.otherCollider = other;
        collision.otherObject = &other->object();
        collision.contactPoints = contact.points;
        collision.relativeVelocity =
            side == 0 ? contact.relativeVelocityOfB : contact.relativeVelocityOfB * -1.0f;
        callReceivers(*own, [&](Behaviour& behaviour) { behaviour.onCollisionEnter(collision); });
    }
}

} // namespace

void PhysicsWorld::Impl::BeginContact(b2Contact* contact)
{
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    if (fa->IsSensor() || fb->IsSensor())
    {
        ++touchingTriggerCount;
        touchingTriggersChanged = true;
    }
    Collider* a = colliderOf(fa);
    Collider* b = colliderOf(fb);
    if (!a || !b)
    {
        return;
    }
    BeganContact event;
    event.a.reset(a);
    event.b.reset(b);
    event.trigger = fa->IsSensor() || fb->IsSensor();
    if (!event.trigger)
    {
        b2WorldManifold manifold;
        contact->GetWorldManifold(&manifold);
        const int count = contact->GetManifold()->pointCount;
        for (int i = 0; i < count; ++i)
        {
            event.points.push_back(fromB2(manifold.points[i]));
        }
        // The velocities before the step resolves the contact: how hard the two met.
        const b2Vec2 at = count > 0 ? manifold.points[0] : fa->GetBody()->GetWorldCenter();
        event.relativeVelocityOfB = fromB2(fb->GetBody()->GetLinearVelocityFromWorldPoint(at) -
                                           fa->GetBody()->GetLinearVelocityFromWorldPoint(at));
    }
    began.push_back(std::move(event));
}

void PhysicsWorld::Impl::EndContact(b2Contact* contact)
{
    if (contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor())
    {
        --touchingTriggerCount;
        touchingTriggersChanged = true;
    }
}

void PhysicsWorld::Impl::findTouchingTriggers()
{
    // The walk ends at the last touching trigger contact, and untouching contacts are skipped before their
    // fixtures are read: a heap of bodies has thousands of contacts.
    touchingTriggers.clear();
    int left = touchingTriggerCount;
    for (b2Contact* c = world.m_world->GetContactList(); c && left > 0; c = c->GetNext())
    {
        if (c->IsTouching() && (c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor()))
        {
            touchingTriggers.push_back(c);
            --left;
        }
    }
    touchingTriggersChanged = false;
}

void PhysicsWorld::Impl::deliverEvents()
{
    // Take the touching trigger contacts now, before any callback changes the world.
    struct Pair
    {
        Ref<Collider> a;
        Ref<Collider> b;
    };
    if (touchingTriggersChanged)
    {
        findTouchingTriggers();
    }
    std::vector<Pair> stays;
    for (b2Contact* c : touchingTriggers)
    {
        Collider* a = colliderOf(c->GetFixtureA());
        Collider* b = colliderOf(c->GetFixtureB());
        if (a && b)
        {
            stays.push_back({Ref<Collider>(a), Ref<Collider>(b)});
        }
    }

    std::vector<BeganContact> events;
    events.swap(began);
    for (const BeganContact& event : events)
    {
        if (event.trigger)
        {
            deliverTrigger(event.a, event.b, &Behaviour::onTriggerEnter);
        }
        else
        {
            deliverCollision(event);
        }
    }
    for (const Pair& pair : stays)
    {
        deliverTrigger(pair.a, pair.b, &Behaviour::onTriggerStay);
    }
}

} // namespace ragbox::engine
