// A small engine for the physics tests: objects built from JSON, and a probe behaviour that records what
// the physics world delivers to it.
#pragma once

#include "engine/behaviour.h"
#include "engine/engine.h"
#include "engine/physics.h"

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

/// An engine with no scene loaded; objects are spawned from JSON templates.
class PhysicsTest : public ::testing::Test
{
  protected:
    PhysicsTest()
    {
        registry.add<probe>(probe::kTypeName);
        engine::EngineDef def;
        def.assets = &assets;
        def.registry = &registry;
        engine = std::make_unique<engine::Engine>(def);
    }

    engine::Scene& scene() { return engine->scene(); }
    engine::PhysicsWorld& physics() { return engine->physics(); }

    /// Spawns a copy of an object description at a position (the copy is named "<name>(Clone)").
    engine::Object& spawn(const json& object, Vec2 at = {}, float degrees = 0.0f)
    {
        const std::string name = object.at("name").get<std::string>() + "#" + std::to_string(m_templates++);
        return scene().spawn(assets.addTemplate(name, object, name + ".json"), at, degrees);
    }

    /// Steps the physics world alone `count` times by dt.
    void step(int count = 1, float dt = 0.02f)
    {
        for (int i = 0; i < count; ++i)
        {
            physics().step(dt);
        }
    }

    engine::Assets assets;
    engine::ComponentRegistry registry;
    std::unique_ptr<engine::Engine> engine;

  private:
    int m_templates = 0;
};

} // namespace ragbox::physics_test
