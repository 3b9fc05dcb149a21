/*
 * Turns an engine physics world into a bare Box2D world that behaves alike, so the two can be
 * timed against each other. The layers in use are read from the source's fixtures first, then
 * bodies are copied with filters built from those layers, and joints come last because they need
 * both copied bodies. The result shares nothing with the source: shapes are cloned by Box2D and no
 * user data is carried over, so the engine's world may be destroyed while the copy lives on.
 */
#include "bench/game_worlds.h"

#include "engine/physics/physics.h"
#include "engine/scene/object.h"

#include <map>
#include <set>

namespace ragbox::bench
{

testing::TestWorld gameSceneWorld()
{
    return testing::TestWorldBuilder().gameScene().build();
}

namespace
{

// Box2D has 16 category bits and the engine 32 layers: the layers in use get a bit each.
struct LayerBits
{
    // Holds just the layers found on the source's fixtures, in ascending order: layers 0, 5 and 9
    // in use get bits 0, 1 and 2.
    std::map<int, int> bitOfLayer;

    explicit LayerBits(b2World& source)
    {
        std::set<int> layers;
        for (b2Body* b = source.GetBodyList(); b; b = b->GetNext())
        {
            for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
            {
                if (auto* collider = reinterpret_cast<engine::Collider*>(f->GetUserData().pointer))
                {
                    layers.insert(collider->object().layer);
                }
            }
        }
        for (int layer : layers)
        {
            // The size before the insertion is the next free bit.
            const int bit = static_cast<int>(bitOfLayer.size());
            bitOfLayer[layer] = bit < 16 ? bit : 15; // more than 16 layers never happens in the game
        }
    }

    // The collider must belong to the world given to the constructor, since `at` throws for a
    // layer not found there.
    b2Filter filterOf(const engine::Collider& collider, engine::PhysicsWorld& physics) const
    {
        b2Filter filter;
        const int layer = collider.object().layer;
        filter.categoryBits = static_cast<uint16>(1u << bitOfLayer.at(layer));
        filter.maskBits = 0;
        // Box2D lets two fixtures meet when each one's mask holds the other's category, so a layer
        // that meets those on bits 0 and 2 gets the mask 1 | 4 = 5.
        for (const auto& [other, bit] : bitOfLayer)
        {
            if (physics.layersCollide(layer, other))
            {
                filter.maskBits = static_cast<uint16>(filter.maskBits | (1u << bit));
            }
        }
        // An inactive collider keeps its fixture in the copy but meets nothing.
        if (!collider.isActive())
        {
            filter.maskBits = 0;
        }
        return filter;
    }
};

} // namespace

std::unique_ptr<b2World> copyToBareBox2D(engine::PhysicsWorld& physics)
{
    b2World& source = physics.box2d();
    const LayerBits layers(source);
    auto world = std::make_unique<b2World>(source.GetGravity());
    std::map<const b2Body*, b2Body*> copies;
    std::map<const engine::Object*, int16> groups;
    for (b2Body* b = source.GetBodyList(); b; b = b->GetNext())
    {
        b2BodyDef def;
        def.type = b->GetType();
        def.position = b->GetPosition();
        def.angle = b->GetAngle();
        def.linearVelocity = b->GetLinearVelocity();
        def.angularVelocity = b->GetAngularVelocity();
        def.linearDamping = b->GetLinearDamping();
        def.angularDamping = b->GetAngularDamping();
        def.fixedRotation = b->IsFixedRotation();
        def.bullet = b->IsBullet();
        def.gravityScale = b->GetGravityScale();
        def.enabled = b->IsEnabled();
        def.awake = b->IsAwake();
        def.allowSleep = b->IsSleepingAllowed();
        b2Body* copy = world->CreateBody(&def);
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
        {
            b2FixtureDef fd;
            fd.shape = f->GetShape();
            fd.friction = f->GetFriction();
            fd.restitution = f->GetRestitution();
            fd.density = f->GetDensity();
            fd.isSensor = f->IsSensor();
            // Stands for fixtures without a collider; the others have it replaced below.
            fd.filter = f->GetFilterData();
            if (auto* collider = reinterpret_cast<engine::Collider*>(f->GetUserData().pointer))
            {
                fd.filter = layers.filterOf(*collider, physics);
                // A figure's own parts never meet; bare Box2D says so with one negative group per figure.
                const engine::Object* root = collider->object().parent();
                if (root && root->tag == "stick")
                {
                    // The first figure gets -1, the second -2; for a figure already listed,
                    // `emplace` keeps its number and drops the new one. Box2D looks at a shared
                    // group before the masks, while parts of different figures fall back to their
                    // layers.
                    auto [it, added] = groups.emplace(root, static_cast<int16>(-1 - groups.size()));
                    fd.filter.groupIndex = it->second;
                }
            }
            copy->CreateFixture(&fd);
        }
        // Must follow the fixtures, because creating one with density recomputes the body's mass
        // and would overwrite these values.
        b2MassData mass;
        b->GetMassData(&mass);
        copy->SetMassData(&mass);
        copies[b] = copy;
    }
    // Joints of other types are left out.
    for (b2Joint* j = source.GetJointList(); j; j = j->GetNext())
    {
        if (j->GetType() == e_revoluteJoint)
        {
            auto* r = static_cast<b2RevoluteJoint*>(j);
            b2RevoluteJointDef def;
            def.bodyA = copies[r->GetBodyA()];
            def.bodyB = copies[r->GetBodyB()];
            def.localAnchorA = r->GetLocalAnchorA();
            def.localAnchorB = r->GetLocalAnchorB();
            // Limits are measured from this angle, so it is copied and not taken from the current
            // pose, which may already be bent.
            def.referenceAngle = r->GetReferenceAngle();
            def.enableLimit = r->IsLimitEnabled();
            def.lowerAngle = r->GetLowerLimit();
            def.upperAngle = r->GetUpperLimit();
            def.enableMotor = r->IsMotorEnabled();
            def.motorSpeed = r->GetMotorSpeed();
            def.maxMotorTorque = r->GetMaxMotorTorque();
            def.collideConnected = r->GetCollideConnected();
            world->CreateJoint(&def);
        }
        else if (j->GetType() == e_distanceJoint)
        {
            auto* d = static_cast<b2DistanceJoint*>(j);
            b2DistanceJointDef def;
            def.bodyA = copies[d->GetBodyA()];
            def.bodyB = copies[d->GetBodyB()];
            def.localAnchorA = d->GetLocalAnchorA();
            def.localAnchorB = d->GetLocalAnchorB();
            // The joint's own rest length, not the present distance between the anchors.
            def.length = d->GetLength();
            def.minLength = d->GetMinLength();
            def.maxLength = d->GetMaxLength();
            def.stiffness = d->GetStiffness();
            def.damping = d->GetDamping();
            def.collideConnected = d->GetCollideConnected();
            world->CreateJoint(&def);
        }
    }
    return world;
}

std::unique_ptr<b2World> copyToBareBox2DWithContacts(engine::PhysicsWorld& physics)
{
    std::unique_ptr<b2World> world = copyToBareBox2D(physics);
    // The 8 velocity and 3 position iterations go unused here, as the solver is skipped.
    world->Step(0.0f, 8, 3); // finds and updates contacts; with no time nothing is solved or moved
    return world;
}

} // namespace ragbox::bench
