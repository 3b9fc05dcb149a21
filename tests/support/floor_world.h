// The real game scene with its loose things cleared away, for tests of what is spawned onto the floor:
// figures, weapons, hazards and devices go where a test wants them, and are played through the pointer and
// the device buttons.
#pragma once

#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"
#include "figures/stick.h"
#include "tests/support/test_world.h"
#include "world/display.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace ragbox::testing
{

/// A game whose floor is empty: the scene's own figures and crates are gone. It runs the frames its
/// script lines give, at the frame time of the scripted runs unless a test sets another.
class FloorWorld
{
  public:
    /// Clears the floor and runs `firstLines` (one frame at least, so that the scene has started).
    explicit FloorWorld(const std::string& firstLines = "frames 1")
    {
        game.clearFloor();
        game.run(firstLines);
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

/// The floor world for weapons, blades and machines, at the scripted runs' frame time.
using WeaponWorld = FloorWorld;

/// The floor world for devices, stepped at exactly one physics step of 0.02 s per frame, so that a push
/// given in one frame shows as a change of velocity after the next.
class DeviceWorld : public FloorWorld
{
  public:
    /// One frame: one physics step.
    static constexpr float kFrame = 0.02f;

    DeviceWorld() : FloorWorld("dt 0.02\nframes 1") {}

    /// Presses and releases the pointer at a world point, one frame each.
    void tap(engine::Vec2 at)
    {
        std::ostringstream s;
        s << "pointer down " << at.x << " " << at.y << "\nframes 1\npointer up " << at.x << " " << at.y
          << "\nframes 1";
        game.run(s.str());
    }

    /// Taps an object at its position.
    void tap(const engine::Object& object) { tap(object.position()); }

    /// Runs frames for about that many game seconds at normal speed.
    void seconds(float s) { game.frames(static_cast<int>(s / kFrame + 0.5f), kFrame); }

    /// The device buttons that are shown, by object name, in the controller's order.
    std::vector<std::string> shownButtons()
    {
        std::vector<std::string> shown;
        display& world = controller();
        for (const engine::Ref<engine::Object>* button :
             {&world.detonateButton, &world.detonate2Button, &world.vatrometButton, &world.autoButton,
              &world.magnetButton, &world.kisaButton, &world.tenkButton, &world.minobacacButton,
              &world.lampaButton, &world.zvucnikButton})
        {
            if (button->get() && button->get()->activeSelf())
            {
                shown.push_back(button->get()->name);
            }
        }
        return shown;
    }

    /// The picture on a device button.
    const engine::Sprite* pictureOn(const engine::Ref<engine::Object>& button)
    {
        return button->getComponent<engine::Image>()->sprite;
    }
};

} // namespace ragbox::testing
