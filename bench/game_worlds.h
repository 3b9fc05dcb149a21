// The worlds the benchmarks measure: the game scene (camera, toolbar, inventory, trash bin, walls and what
// it places) with more things spawned into it, and the same bodies copied into a bare Box2D world.
#pragma once

#include "tests/support/test_world.h"

#include <box2d/box2d.h>

#include <memory>
#include <string>

namespace ragbox::bench
{

/// The game scene, headless, as the game starts it.
testing::TestWorld gameSceneWorld();

/// Spawns copies of a template as a scripted `spawn` does (active, and joining the delete-all list).
/// `position(i)` gives the i-th copy's place in world units.
template <class Position>
void spawnMany(testing::TestWorld& world, const std::string& templateName, int count, Position position)
{
    std::string script;
    for (int i = 0; i < count; ++i)
    {
        const engine::Vec2 p = position(i);
        script += "spawn " + templateName + " " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n";
    }
    world.run(script);
}

/// Copies every body, fixture, hinge and distance joint of an engine's physics world into a new bare Box2D
/// world that collides the same pairs: layers that may not meet get Box2D category and mask bits, and the
/// parts of one object tree (a figure's body parts) one negative group, as the engine never lets them meet.
std::unique_ptr<b2World> copyToBareBox2D(engine::PhysicsWorld& physics);

/// copyToBareBox2D, then a step of no time in which Box2D finds the contacts between the copied bodies and
/// moves nothing. The game's world already has its contacts; a fresh copy would spend its first timed step
/// finding every pair anew, which is the copy's cost and not Box2D's.
std::unique_ptr<b2World> copyToBareBox2DWithContacts(engine::PhysicsWorld& physics);

} // namespace ragbox::bench
