// A small engine for the physics tests: objects built from JSON, and a probe behaviour that records what
// the physics world delivers to it.
#pragma once

#include "engine/engine.h"
#include "engine/physics/physics.h"
#include "engine/scene/behaviour.h"
#include "tests/support/test_world.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace ragbox::physics_test
{

using engine::Vec2;
using nlohmann::json;

/// Records every physics callback it gets; `react` runs inside each callback.
class probe : public engine::Behaviour
{
  public:
    static constexpr const char* kTypeName = "probe";
    std::vector<engine::Collision> collisions;
    std::vector<engine::Collider*> enters;
    std::vector<engine::Collider*> stays;
    std::vector<float> breaks;
    std::function<void(probe&)> react;

    void onCollisionEnter(const engine::Collision& c) override
    {
        collisions.push_back(c);
        run();
    }
    void onTriggerEnter(engine::Collider& other) override
    {
        enters.push_back(&other);
        run();
    }
    void onTriggerStay(engine::Collider& other) override
    {
        stays.push_back(&other);
        run();
    }
    void onJointBreak(float breakForce) override
    {
        breaks.push_back(breakForce);
        run();
    }

  private:
    void run()
    {
        if (react)
        {
            auto call = react; // the reaction may replace itself
            call(*this);
        }
    }
};

/// A rigid body component description.
inline json bodyJson(const char* type = "dynamic", float mass = 1.0f, float gravityScale = 1.0f)
{
    return {{"type", "rigidbody"}, {"bodyType", type}, {"mass", mass}, {"gravityScale", gravityScale}};
}

inline json boxJson(float w, float h)
{
    return {{"type", "box"}, {"size", {w, h}}};
}

inline json circleJson(float r)
{
    return {{"type", "circle"}, {"radius", r}};
}

inline json probeJson()
{
    return {{"type", "probe"}};
}

/// An object description with components and children.
inline json objectJson(const std::string& name, std::vector<json> components, std::vector<json> children = {})
{
    return {{"name", name}, {"components", components}, {"children", children}};
}

/// A world of the engine's built-in components and the probe, on fixture assets, with no scene loaded;
/// objects are spawned from JSON descriptions. Made by the test-world builder.
inline testing::TestWorld physicsWorld()
{
    return testing::TestWorldBuilder().fixtureAssets().engineTypesOnly().type<probe>().build();
}

/// A test over a physics world; `restart()` replaces it with a fresh one.
class PhysicsTest : public ::testing::Test
{
  protected:
    engine::Scene& scene() { return m_world->scene(); }
    engine::PhysicsWorld& physics() { return m_world->physics(); }
    engine::Engine& engine() { return m_world->engine(); }

    /// Spawns a copy of an object description at a position (named "<name>#K(Clone)", K counting copies).
    engine::Object& spawn(const json& object, Vec2 at = {}, float degrees = 0.0f)
    {
        return m_world->spawnObject(object, at, degrees);
    }

    /// Steps the physics world alone `count` times by dt.
    void step(int count = 1, float dt = 0.02f) { m_world->steps(count, dt); }

    /// Starts over in a fresh world.
    void restart() { m_world = std::make_unique<testing::TestWorld>(physicsWorld()); }

  private:
    std::unique_ptr<testing::TestWorld> m_world = std::make_unique<testing::TestWorld>(physicsWorld());
};

} // namespace ragbox::physics_test
