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
        triggersMayTouch = true;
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

void PhysicsWorld::Impl::deliverEvents()
{
    // Take the touching trigger contacts now, before any callback changes the world.
    struct Pair
    {
        Ref<Collider> a;
        Ref<Collider> b;
    };
    std::vector<Pair> stays;
    bool triggerTouching = false;
    for (b2Contact* c = triggersMayTouch ? world.m_world->GetContactList() : nullptr; c; c = c->GetNext())
    {
        b2Fixture* fa = c->GetFixtureA();
        b2Fixture* fb = c->GetFixtureB();
        if (c->IsTouching() && (fa->IsSensor() || fb->IsSensor()))
        {
            triggerTouching = true;
            if (colliderOf(fa) && colliderOf(fb))
            {
                stays.push_back({Ref<Collider>(colliderOf(fa)), Ref<Collider>(colliderOf(fb))});
            }
        }
    }
    triggersMayTouch = triggerTouching;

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
