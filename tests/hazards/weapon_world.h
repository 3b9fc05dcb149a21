// The real game scene with its loose things cleared away, for weapon tests: figures and weapons are spawned
// where a test wants them.
#pragma once

#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "figures/stick.h"
#include "tests/support/test_world.h"
#include "world/display.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace ragbox::testing
{

/// A game whose floor is empty: the scene's own figures and crates are gone.
class WeaponWorld
{
  public:
    WeaponWorld()
    {
        game.clearFloor();
        game.run("frames 1");
    }

    /// The world controller.
    display& controller() { return *game.engine().mainCamera()->object().getComponent<display>(); }

    /// Spawns a copy of a template at a world point and runs one frame; returns the copy.
    engine::Object& spawn(const std::string& tmpl, float x, float y)
    {
        std::ostringstream s;
        s << "spawn " << tmpl << " " << x << " " << y << "\nframes 1";
        game.run(s.str());
        engine::Object* o = game.find(tmpl + "(Clone)");
        EXPECT_NE(o, nullptr) << tmpl;
        return *o;
    }

    /// Spawns a figure standing on the floor at x (it lands and settles).
    stick& standingFigure(float x)
    {
        std::ostringstream s;
        s << "spawn Stick " << x << " -1.5\nseconds 1.5";
        game.run(s.str());
        stick* figure = game.get<stick>("Stick(Clone)");
        EXPECT_NE(figure, nullptr);
        EXPECT_TRUE(figure && figure->stay);
        return *figure;
    }

    /// Live objects of that name.
    int count(const std::string& name) { return game.countNamed(name); }

    TestWorld game = TestWorldBuilder().gameScene().build();
};

} // namespace ragbox::testing
