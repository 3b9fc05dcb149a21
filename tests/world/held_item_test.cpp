// Ending a hold from outside the grab: the held object lets go at once and the consumed item is destroyed.
#include "tests/world/world_scene.h"

#include "engine/physics/physics.h"
#include "world/held_item.h"
#include "world/stick_press.h"

#include <gtest/gtest.h>

#include <string>

using namespace ragbox;
using namespace ragbox::testing;

TEST(HeldItem, ReleaseAndConsumeLetsGoEverywhereAndDestroysTheItem)
{
    auto game = gameWithHooks();
    game->run("frames 30");
    display& world = controllerOf(*game);
    // This is a Ref rather than a plain pointer because it is tested after the object is gone,
    // when a plain pointer would dangle.
    engine::Ref<engine::Object> crate = game->find("crate2");
    // The position is read after the 30 frames, so the press lands where the crate has come to
    // rest.
    const engine::Vec2 at = crate->position();
    game->run("pointer down " + std::to_string(at.x) + " " + std::to_string(at.y) + "\nframes 1");
    stickPress* grab = crate->getComponent<stickPress>();
    // A hold is recorded in three places: the crate's press flag, the controller's pressedInst and
    // the hinge's connected body. All are checked as set first, or finding them cleared later
    // would prove nothing.
    ASSERT_TRUE(grab->press);
    ASSERT_EQ(world.pressedInst.get(), crate.get());
    auto* hinge = game->get<engine::HingeJoint>("MouseHinge");
    ASSERT_NE(hinge->connectedBody.get(), nullptr);

    releaseAndConsume(world, *crate);
    // No frame runs before these checks, so the release has to be immediate; only the destruction
    // is given a frame.
    EXPECT_FALSE(grab->press);
    EXPECT_EQ(world.pressedInst.get(), nullptr);
    EXPECT_EQ(hinge->connectedBody.get(), nullptr);
    game->run("frames 1");
    EXPECT_FALSE(crate);

    // The later release finds nothing held.
    game->run("pointer up " + std::to_string(at.x) + " " + std::to_string(at.y) + "\nframes 1");
    EXPECT_EQ(world.pressedInst.get(), nullptr);
}

TEST(HeldItem, ReleaseHoldWithNothingHeldChangesNothing)
{
    auto game = gameWithHooks();
    game->run("frames 5");
    display& world = controllerOf(*game);
    releaseHold(world);
    EXPECT_EQ(world.pressedInst.get(), nullptr);
    EXPECT_NE(game->find("crate2"), nullptr);
}
