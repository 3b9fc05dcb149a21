// A small world for figure tests: a main camera with the world controller, a made-up figure template with
// eleven body parts, three zombie looks and a blood effect. No gravity, so nothing moves unless pushed.
#pragma once

#include "engine/engine.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/render.h"
#include "figures/blood.h"
#include "figures/figures_registry.h"
#include "figures/stick.h"
#include "tests/support/test_world.h"
#include "world/display.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace ragbox::figtest
{

/// Body parts of the test figure whose hinge runs a motor. Part 3 is not one the figure switches off.
inline bool hasMotor(int part)
{
    return part == 0 || part == 2 || part == 3 || (part >= 7 && part <= 10);
}

/// A figure template: root "stick" (tagged "stick") with `stick` and a sound source, body parts P0..P10
/// (boxes with a rigid body, a sprite "<skin><i>" and a hinge to P1, except P1 itself); P0 holds the health
/// bar "Bar" at scale 1.75; P1 sits at (0, 0.5). Parts 7 to 10 have their rotation frozen.
inline nlohmann::json figureTemplate(const std::string& skin, bool active = true)
{
    using nlohmann::json;
    json parts = json::array();
    json childrens = json::array();
    for (int i = 0; i <= 10; ++i)
    {
        const std::string name = "P" + std::to_string(i);
        childrens.push_back(name);
        json components = json::array({
            {{"type", "rigidbody"}, {"fixedRotation", i >= 7}},
            {{"type", "box"}, {"size", {0.2, 0.2}}},
            {{"type", "spriteRenderer"}, {"sprite", skin + std::to_string(i)}},
        });
        if (i != 1)
        {
            components.push_back({{"type", "hinge"},
                                  {"connectedBody", "P1"},
                                  {"useMotor", hasMotor(i)},
                                  {"breakForce", 1.0e9}});
            components.push_back({{"type", "JointBrokeDetect"}});
        }
        json part = {{"name", name},
                     {"tag", i == 0 ? "glava" : "telo1"},
                     {"position", {0.3 * (i - 5), i == 1 ? 0.5 : 0.0}},
                     {"components", components}};
        if (i == 0)
        {
            part["children"] = json::array({{{"name", "Bar"}, {"scale", {1.75, 1.0}}}});
        }
        parts.push_back(part);
    }
    return {
        {"name", "stick"},
        {"tag", "stick"},
        {"active", active},
        {"components", json::array({{{"type", "stick"}, {"childrens", childrens}, {"healthBar", "P0/Bar"}},
                                    {{"type", "soundSource"}}})},
        {"children", parts}};
}

/// A blood effect with `drops` droplets (each a circle with a rigid body of mass 0.5), named "krv".
inline nlohmann::json bloodTemplate(int drops)
{
    using nlohmann::json;
    json children = json::array();
    for (int i = 0; i < drops; ++i)
    {
        children.push_back({{"name", "D" + std::to_string(i)},
                            {"position", {0.5 * i, 0.0}},
                            {"components", json::array({{{"type", "rigidbody"}, {"mass", 0.5}},
                                                        {{"type", "circle"}, {"radius", 0.1}}})}});
    }
    return {{"name", "krv"}, {"components", json::array({{{"type", "blood"}}})}, {"children", children}};
}

/// Real seconds of one frame in figure tests: long enough that timers move in a few frames.
inline constexpr float kFigureFrame = 0.25f;

/// The world for figure tests, made by the test-world builder: fixture assets with the test figure "stick",
/// its three zombie looks "za", "zb" and "zc" and the blood effect "krv"; the game's behaviours; a scene of
/// the main camera with the world controller (death cries "cry0" and "cry1", the blood effect, and one
/// inactive copy of each zombie look placed high above). No gravity, so nothing moves unless pushed.
inline testing::TestWorld figureWorld(std::uint32_t seed = 1)
{
    using nlohmann::json;
    testing::TestWorldBuilder builder;
    engine::Assets& assets = builder.assets();
    for (const char* skin : {"s", "za", "zb", "zc"})
    {
        for (int i = 0; i <= 10; ++i)
        {
            engine::Sprite s;
            s.name = skin + std::to_string(i);
            s.pixelSize = {20, 20};
            assets.addSprite(s);
        }
    }
    assets.addClip({"cry0", "", 0.5f});
    assets.addClip({"cry1", "", 0.5f});
    assets.addTemplate("stick", figureTemplate("s"), "stick.json");
    assets.addTemplate("za", figureTemplate("za", false), "za.json");
    assets.addTemplate("zb", figureTemplate("zb", false), "zb.json");
    assets.addTemplate("zc", figureTemplate("zc", false), "zc.json");
    assets.addTemplate("krv", bloodTemplate(3), "krv.json");

    const json camera = {{"name", "MainCamera"},
                         {"tag", "MainCamera"},
                         {"components", json::array({{{"type", "camera"}},
                                                     {{"type", "display"},
                                                      {"stickDead", {"cry0", "cry1"}},
                                                      {"krvObject", "krv"},
                                                      {"zombie1Real", "za"},
                                                      {"zombie2Real", "zb"},
                                                      {"zombie3Real", "zc"}}})}};
    const json objects = json::array({camera,
                                      {{"template", "za"}, {"name", "za"}, {"position", {0, 20}}},
                                      {{"template", "zb"}, {"name", "zb"}, {"position", {0, 30}}},
                                      {{"template", "zc"}, {"name", "zc"}, {"position", {0, 40}}}});
    testing::TestWorld world = builder.scene(objects, "FigureScene").seed(seed).build();
    world.physics().setGravity({0.0f, 0.0f});
    return world;
}

/// The world controller of a figure world.
inline display& controllerOf(testing::TestWorld& world)
{
    return *world.engine().mainCamera()->object().getComponent<display>();
}

/// Spawns the test figure and returns its `stick`.
inline stick& spawnFigure(testing::TestWorld& world, engine::Vec2 at = {0.0f, 0.0f})
{
    return *world.spawn("stick", at).getComponent<stick>();
}

/// Runs frames of kFigureFrame real time each.
inline void frames(testing::TestWorld& world, int count)
{
    world.frames(count, kFigureFrame);
}

} // namespace ragbox::figtest
