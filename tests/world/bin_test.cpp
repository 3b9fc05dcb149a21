// The trash bin: deleting the held object when the pointer reaches it, and its hover growth.
#include "tests/world/world_scene.h"

#include "engine/physics/physics.h"
#include "engine/ui/ui.h"
#include "world/bin.h"
#include "world/stick_press.h"

#include <gtest/gtest.h>

#include <string>

using namespace ragbox;
using namespace ragbox::testing;

namespace
{

// Plays the trash bin through scripted pointer input: a press picks up an object, small moves
// carry it to the bin's centre, and the tests then look at the controller's pressedInst and at
// which objects remain. The helpers turn points into script lines, in window pixels when they end
// in px and in world units otherwise. The tests run frames after their input before they check the
// outcome.
std::string pointer(const char* verb, engine::Vec2 p, bool px = false)
{
    return "pointer " + std::string(verb) + " " + std::to_string(p.x) + " " + std::to_string(p.y) +
           (px ? " px" : "") + "\n";
}

// The bin's centre in window pixels, so it has to be passed to pointer with px set; a rectangle at
// x 100 that is 60 wide gives 130.
engine::Vec2 binCentrePx(TestWorld& game)
{
    const auto r = game.get<engine::UIRect>("bin")->screenRect();
    return {r.x + r.w / 2.0f, r.y + r.h / 2.0f};
}

// Drags the pointer in small steps between two screen points, a frame each.
void drag(TestWorld& game, engine::Vec2 fromPx, engine::Vec2 toPx, int steps)
{
    // Starts at 1 because the press already left the pointer at fromPx, and ends with t exactly 1,
    // on toPx; with 40 steps each move covers a fortieth of the way.
    for (int i = 1; i <= steps; ++i)
    {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        game.run(pointer("move", fromPx + (toPx - fromPx) * t, true) + "frames 1");
    }
}

TEST(TrashBin, DeletesTheHeldObjectWhenThePointerReachesIt)
{
    auto game = gameWithHooks();
    game->run("frames 30");
    display& world = controllerOf(*game);
    // A Ref rather than a plain pointer, since the crate is destroyed during the test and the Ref
    // then tests false.
    engine::Ref<engine::Object> crate = game->find("crate2");
    game->find("detonateButton")->setActive(true);

    const engine::Vec2 startPx = game->engine().mainCamera()->worldToScreen(crate->position());
    game->run(pointer("down", startPx, true) + "frames 1");
    ASSERT_EQ(world.pressedInst.get(), crate.get());
    game->find("detonateButton")->setActive(true); // as if the device selection had shown it

    drag(*game, startPx, binCentrePx(*game), 40);
    game->run("frames 2");
    EXPECT_FALSE(crate); // gone before the release
    EXPECT_EQ(world.pressedInst.get(), nullptr);
    EXPECT_EQ(game->get<engine::HingeJoint>("MouseHinge")->connectedBody.get(), nullptr);
    EXPECT_FALSE(game->find("detonateButton")->activeSelf());

    // The button is still down after the deletion; releasing it with nothing held must leave the
    // other crate alone.
    game->run(pointer("up", binCentrePx(*game), true) + "frames 1");
    EXPECT_EQ(world.pressedInst.get(), nullptr);
    EXPECT_NE(game->find("crate1"), nullptr);
}

TEST(TrashBin, DeletingABodyPartTakesItsFigure)
{
    auto game = gameWithHooks();
    game->run("frames 10");
    engine::Ref<engine::Object> figure = game->find("Stick");
    engine::Object* torso = figure->child(1);
    const engine::Vec2 startPx = game->engine().mainCamera()->worldToScreen(torso->position());
    game->run(pointer("down", startPx, true) + "frames 1");
    engine::Object* part = controllerOf(*game).pressedInst.get();
    ASSERT_NE(part, nullptr);
    ASSERT_EQ(part->parent(), figure.get()); // whichever part lies on top there
    drag(*game, startPx, binCentrePx(*game), 40);
    game->run("frames 2");
    EXPECT_FALSE(figure);
}

TEST(TrashBin, HoverGrowsAndShrinksBackByTheSameAmount)
{
    auto game = gameWithHooks();
    game->run("frames 1");
    engine::Object& binObject = *game->find("bin");
    const engine::Vec2 scale = binObject.localScale();
    game->run(pointer("move", binCentrePx(*game), true) + "frames 1");
    EXPECT_TRUE(binObject.getComponent<bin>()->over);
    // The growth is added to each axis, not multiplied: a scale of 1 becomes 1.15 and one of 2
    // becomes 2.15.
    EXPECT_FLOAT_EQ(binObject.localScale().x, scale.x + 0.15f);
    EXPECT_FLOAT_EQ(binObject.localScale().y, scale.y + 0.15f);
    game->run("frames 5"); // passing the bin with nothing held deletes nothing
    EXPECT_NE(game->find("crate1"), nullptr);
    // Without px this is the world's origin, away from the bin, so the hover ends and the added
    // 0.15 must come off again.
    game->run("pointer move 0 0\nframes 1");
    EXPECT_FALSE(binObject.getComponent<bin>()->over);
    EXPECT_FLOAT_EQ(binObject.localScale().x, scale.x);
    EXPECT_FLOAT_EQ(binObject.localScale().y, scale.y);
}

TEST(TrashBin, ThingsFallingIntoTheBinAreKept)
{
    auto game = gameWithHooks();
    game->run("frames 30");
    // Hold a crate while another one falls through the bin's area.
    const engine::Vec2 held = game->find("crate1")->position();
    game->run(pointer("down", held) + "frames 1");
    const engine::Vec2 binWorld = game->engine().mainCamera()->screenToWorld(binCentrePx(*game));
    // The pointer stays on the held crate, so only the spawned one meets the bin: it starts one
    // unit above the bin's centre and has 60 frames to fall.
    game->run(pointer("move", held) + "spawn crate " + std::to_string(binWorld.x) + " " +
              std::to_string(binWorld.y + 1.0f) + "\nframes 60");
    EXPECT_NE(game->find("crate(Clone)"), nullptr);
    EXPECT_NE(game->find("crate1"), nullptr);
    EXPECT_EQ(controllerOf(*game).pressedInst.get(), game->find("crate1"));
}

} // namespace
