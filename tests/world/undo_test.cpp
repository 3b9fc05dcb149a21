// Undo of the last delete-all or trash-bin drop, offered for 10 s: what went comes back where it was, with
// its velocities, its state and its ropes, registered for delete-all again.
#include "tests/world/world_scene.h"

#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"
#include "world/undo_button.h"

#include <gtest/gtest.h>

#include <string>

using namespace ragbox;
using namespace ragbox::testing;

namespace
{

// Formats a world point as the two numbers a scripted pointer command takes, so (3, -2) becomes
// "3.000000 -2.000000".
std::string at(engine::Vec2 p)
{
    return std::to_string(p.x) + " " + std::to_string(p.y);
}

// Runs one frame after the press and one after the release, so the game meets them in separate
// frames.
void tap(TestWorld& game, engine::Vec2 p)
{
    game.run("pointer down " + at(p) + "\nframes 1\npointer up " + at(p) + "\nframes 1");
}

// Both parts are needed: the button must accept a press and its picture must be drawn. The scene
// must hold an undoButton with both components, since neither result is checked for null.
bool offered(TestWorld& game)
{
    return game.get<engine::Button>("undoButton")->interactable &&
           game.get<engine::Image>("undoButton")->enabled;
}

// Returns a copy of the figure's "stick" fields, because the pointer o leads into the local dump
// d. An unknown name gives a null JSON value, on which a later at() throws and fails the test.
nlohmann::json figureState(TestWorld& game, const std::string& name)
{
    const nlohmann::json d = game.dump();
    const nlohmann::json* o = TestWorld::object(d, name);
    return o ? o->at("behaviours").at("stick") : nlohmann::json();
}

// Gives one figure and two crates each kind of state that an undo must restore, notes it just
// before delete-all, and compares it one frame after the undo.
TEST(Undo, DeleteAllComesBackWithHealthPoisonSkinWornItemsVelocitiesAndRopes)
{
    auto game = gameWithHooks();
    game->run("spawn Stick 3 -2\nspawn crate -3 -4\nframes 60");
    engine::Object* figure = game->find("Stick(Clone)");
    // Looked up while there is just one spawned crate. Once the second exists, an index is needed
    // to tell them apart.
    engine::Object* crate = game->find("crate(Clone)");
    // Tie the figure's head to the crate, then hurt, poison and re-skin the figure.
    game->run("press ropeButton\nframes 1");
    // One press has put the rope mode at 1, so these taps choose the two ends. The head comes
    // first and so lands in ropeList, the crate in ropeList2.
    tap(*game, figure->child(0)->position());
    tap(*game, crate->position());
    // Two more presses take the rope mode from 1 through 2 back to 0, so later presses tie or cut
    // nothing.
    game->run("press ropeButton\nframes 1\npress ropeButton\nframes 1");
    ASSERT_EQ(controllerOf(*game).ropeList.size(), 1u);
    // A top hat worn as a hat shows it: its accessory under the head, and the figure's flag.
    engine::Object* topHat = figure->child(0)->child(1);
    ASSERT_NE(topHat, nullptr);
    ASSERT_FALSE(topHat->activeSelf());
    topHat->setActive(true);
    // The crate spawned at height 6 is still in the air after 12 frames, which gives the test a
    // moving body to restore.
    game->run("set Stick(Clone) stick sesir true\nset Stick(Clone) stick health 6\nset Stick(Clone) stick "
              "deathing true\n"
              "call Stick(Clone) stick changeZombie1\nspawn crate 0 6\nframes 12");
    // Read after those frames, so the comparison uses the values as they stood at the deletion and
    // not the ones set by the script.
    const nlohmann::json before = figureState(*game, "Stick(Clone)");
    const engine::Vec2 head = game->find("Stick(Clone)")->child(0)->position();
    const engine::Sprite* skinned = figure->child(1)->getComponent<engine::SpriteRenderer>()->sprite;
    // The scene's own figure was not re-skinned. If both had the same picture, the skin check
    // after the undo would prove nothing.
    ASSERT_NE(skinned, game->find("Stick")->child(1)->getComponent<engine::SpriteRenderer>()->sprite);
    const engine::Vec2 cratePos = crate->position();
    engine::Object* falling = game->engine().scene().find("crate(Clone)", 1);
    const engine::Vec2 fallingAt = falling->position();
    const float fallingVy = falling->getComponent<engine::RigidBody>()->velocity().y;
    // A crate already at rest would make the velocity check below meaningless.
    ASSERT_LT(fallingVy, -1.0f);

    // The figure and crate pointers taken above are dead after this frame, so everything below is
    // looked up again.
    game->run("press deleteAllButton\nframes 1");
    ASSERT_EQ(game->find("Stick(Clone)"), nullptr);
    ASSERT_EQ(game->find("Stick"), nullptr);
    EXPECT_TRUE(offered(*game));
    game->run("frames 30\npress undoButton\nframes 1");
    EXPECT_FALSE(offered(*game)) << "an undo is done once";

    // The figures are back: the spawned one hurt, poisoned and in its skin, where it was.
    ASSERT_NE(game->find("Stick"), nullptr) << "the scene's own figure too, by its name";
    engine::Object* back = game->find("Stick(Clone)");
    ASSERT_NE(back, nullptr);
    const nlohmann::json after = figureState(*game, "Stick(Clone)");
    EXPECT_EQ(after.at("health"), before.at("health"));
    EXPECT_EQ(after.at("deathing"), true);
    EXPECT_EQ(after.at("stickSkin"), before.at("stickSkin"));
    EXPECT_EQ(after.at("sesir"), true);
    EXPECT_TRUE(back->child(0)->child(1)->activeSelf()) << "the hat is worn again";
    EXPECT_EQ(back->child(1)->getComponent<engine::SpriteRenderer>()->sprite, skinned)
        << "the body keeps the zombie's picture";
    EXPECT_NEAR(back->child(0)->position().x, head.x, 0.1f);
    EXPECT_NEAR(back->child(0)->position().y, head.y, 0.1f);
    // Both crates, the falling one still falling as fast.
    ASSERT_EQ(game->countNamed("crate(Clone)"), 2);
    engine::Object* crateBack = game->engine().scene().find("crate(Clone)", 0);
    engine::Object* fallingBack = game->engine().scene().find("crate(Clone)", 1);
    EXPECT_NEAR(crateBack->position().x, cratePos.x, 0.05f);
    // One frame runs after the undo, so the crate should be one step lower: at a velocity of -2
    // that is about 0.033 below the noted height.
    EXPECT_NEAR(fallingBack->position().y, fallingAt.y + fallingVy / 60.0f, 0.1f);
    // Downward velocity is negative, so "less than" means falling at least as fast, with 0.1 to
    // spare. A crate restored at rest would fail.
    EXPECT_LT(fallingBack->getComponent<engine::RigidBody>()->velocity().y, fallingVy + 0.1f);
    // The rope ties the figure's head to the crate again.
    const display& world = controllerOf(*game);
    // The two lists run in parallel: entry 0 of each is one end of the same rope.
    ASSERT_EQ(world.ropeList.size(), 1u);
    EXPECT_EQ(world.ropeList[0].get(), back->child(0));
    EXPECT_EQ(world.ropeList2[0].get(), crateBack);
    // The lists only record the rope. The joint on the head is what holds the bodies together, so
    // it is checked too.
    const auto* joint = back->child(0)->getComponent<engine::DistanceJoint>();
    ASSERT_NE(joint, nullptr);
    EXPECT_EQ(joint->connectedBody.get(), crateBack->getComponent<engine::RigidBody>());

    // Registered again: delete-all takes them all once more.
    game->run("press deleteAllButton\nframes 1");
    EXPECT_EQ(game->countNamed("crate(Clone)"), 0);
    EXPECT_EQ(game->find("Stick(Clone)"), nullptr);
    EXPECT_EQ(game->find("Stick"), nullptr);
}

TEST(Undo, AFigureThatFellApartComesBackInPieces)
{
    auto game = gameWithHooks();
    game->run("spawn Stick 3 -2\nframes 60\ncall Stick(Clone) stick deleteJoints\nframes 20");
    // Finds the figure anew on each call, so the same count serves the original and the restored
    // one.
    auto hinges = [&]
    {
        std::size_t n = 0;
        for (engine::Object* part : game->find("Stick(Clone)")->children())
        {
            n += part->getComponents<engine::HingeJoint>().size();
        }
        return n;
    };
    ASSERT_EQ(hinges(), 0u);
    const nlohmann::json before = figureState(*game, "Stick(Clone)");
    game->run("press deleteAllButton\nframes 1\npress undoButton\nframes 2");
    ASSERT_NE(game->find("Stick(Clone)"), nullptr);
    EXPECT_EQ(hinges(), 0u) << "its joints stay broken";
    const nlohmann::json after = figureState(*game, "Stick(Clone)");
    EXPECT_EQ(after.at("joint"), before.at("joint"));
    EXPECT_EQ(after.at("timer"), before.at("timer")) << "and its removal goes on";
}

TEST(Undo, TheOfferEndsAfterTenSeconds)
{
    auto game = gameWithHooks();
    game->run("spawn crate 0 -4\nframes 30\npress deleteAllButton\nframes 1");
    EXPECT_TRUE(offered(*game));
    // With the frame after the deletion this is just over 9.5 s, still inside the offer. The 0.6 s
    // that follow bring it to about 10.1 s, past the end.
    game->run("seconds 9.5");
    EXPECT_TRUE(offered(*game));
    game->run("seconds 0.6");
    EXPECT_FALSE(offered(*game));
    // Calls the operation directly instead of pressing the button, so a late call that gets past
    // the button must also bring nothing back.
    game->run("call undoButton undoButton onUndoClick\nframes 1");
    EXPECT_EQ(game->find("crate(Clone)"), nullptr);
}

TEST(Undo, AnItemDroppedOnTheBinComesBackWhereItWent)
{
    auto game = gameWithHooks();
    game->run("spawn crate 0 -4\nframes 60");
    const engine::Object& crate = *game->find("crate(Clone)");
    // Copied now, because the crate is destroyed before the position is compared.
    const engine::Vec2 start = crate.position();
    const engine::UIRect::ScreenRect bin = game->get<engine::UIRect>("bin")->screenRect();
    const engine::Vec2 binCentre{bin.x + bin.w / 2, bin.y + bin.h / 2};
    const engine::Vec2 binInWorld = game->engine().mainCamera()->screenToWorld(binCentre);
    // The "px" suffix marks screen pixels; the pointer commands built with at() give world units.
    const std::string onBin = std::to_string(binCentre.x) + " " + std::to_string(binCentre.y) + " px";
    game->run("pointer down " + at(start) + "\nframes 2\npointer move " + onBin + "\nframes 3");
    // The crate goes while the pointer is still down, so the offer stands before the release.
    ASSERT_EQ(game->find("crate(Clone)"), nullptr);
    ASSERT_TRUE(offered(*game));
    game->run("pointer up " + onBin + "\nframes 1\npress undoButton\nframes 1");
    engine::Object* back = game->find("crate(Clone)");
    ASSERT_NE(back, nullptr);
    // Where the finger had carried it, most of the way to the bin (the right wall stops it short of the
    // bin's corner), not where it lay.
    EXPECT_LT(engine::distance(back->position(), binInWorld), 0.5f * engine::distance(start, binInWorld))
        << "back at " << back->position().x << ", " << back->position().y;
    EXPECT_GT(back->position().y, start.y + 1.0f) << "lifted off the floor, up towards the bin";
    // Delete-all walks globalList, so a restored crate missing from it would survive the next one.
    bool registered = false;
    for (const auto& r : controllerOf(*game).globalList)
    {
        registered = registered || r.get() == back;
    }
    EXPECT_TRUE(registered);
}

} // namespace
