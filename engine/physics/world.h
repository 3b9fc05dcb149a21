// The physics world: Box2D's world with the game's rules, stepped by the engine, with a layer matrix and
// ignored pairs. Queries are in queries.h, the events a step delivers in events.h.
#pragma once

#include "engine/core/math.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class b2World;

namespace ragbox::engine
{

class Object;
class RigidBody;
class Collider;
class Joint;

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
    /// objects of awake bodies that left the world (beyond killDistance) and limits the speeds of awake
    /// bodies to maxSpeed (a sleeping body does not move), checks the joints of awake bodies against their
    /// break force, then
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

    /// World gravity in world units per second squared.
    Vec2 gravity() const;
    /// Sets the world gravity.
    void setGravity(Vec2 g);

    /// The Box2D world; engine use only.
    b2World& box2d() { return *m_world; }
    /// The Box2D world, for queries; engine use only.
    const b2World& box2d() const { return *m_world; }
    /// Registers a body's pending physics move; engine use only.
    void queueMove(RigidBody& body);
    /// Forgets a body or collider that is being removed; engine use only.
    void forget(RigidBody& body);
    void forget(Collider& collider);
    void forget(Joint& joint);
    /// Registers a joint with the world, which checks it against its break force after each step;
    /// engine use only.
    void trackJoint(Joint& joint);
    /// Fills `objects` with the objects whose transforms awake bodies drive (the bodies that can move this
    /// step), in no particular order; engine use only.
    void awakeBodyObjects(std::vector<const Object*>& objects) const;
    /// Re-evaluates the contact filter for every fixture (after a layer change); engine use only.
    void refilterAll();

    /// How many times a body or joint has been made or destroyed, or a body enabled, disabled or given
    /// another type: the changes that can join or split the groups of bodies that Box2D puts to sleep and
    /// wakes together (bodies joined by joints). A behaviour that rests while such a group sleeps checks
    /// that this has not changed since it last looked.
    std::uint64_t islandChanges() const { return m_islandChanges; }
    /// Counts one change of the kind islandChanges counts; engine use only.
    void noteIslandChange() { ++m_islandChanges; }

  private:
    friend class RigidBody;
    friend class Collider;
    friend class Joint;
    struct Impl;
    std::unique_ptr<b2World> m_world;
    std::unique_ptr<Impl> m_impl;
    std::uint64_t m_islandChanges = 0;
    void boundBodies();
    std::array<std::uint32_t, 32> m_layerMask{};
    int m_velocityIterations;
    int m_positionIterations;
    float m_killDistance;
    float m_maxSpeed;
};

} // namespace ragbox::engine
