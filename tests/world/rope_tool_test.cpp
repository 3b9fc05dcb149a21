// Ropes: tying pairs, cutting them, and the controller's refresh that follows and drops them.
#include "tests/world/world_scene.h"

#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"
#include "world/rope_tool.h"
#include "world/stick_press.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ragbox;
using namespace ragbox::testing;
using nlohmann::json;

namespace
{

// Describes one weightless rope end. With gravityScale 0 it stays where it is put until a test
// gives it a velocity, so distances in the tests depend only on the rope and on what the test
// does. The box is 0.5 wide and neighbouring ends start 3 apart, so they do not touch at the
// start.
json end(const std::string& name, float x, float y)
{
    return {{"name", name},
            {"position", {x, y}},
            {"components",
             {{{"type", "rigidbody"}, {"gravityScale", 0}},
              {{"type", "box"}, {"size", {0.5, 0.5}}},
              {{"type", "stickPress"}}}}};
}

// Four free ends A, B, C, D in a weightless world.
struct RopeWorld
{
    // Must stay declared before world: members are initialised in this order, and world is taken
    // from *game.
    std::unique_ptr<TestWorld> game = smallWorld(
        json::array({worldCamera({{"mouseHinge", "MouseHinge"}, {"lineMaterial", "rope"}}), pointerAnchor(),
                     end("A", -3, 0), end("B", 0, 0), end("C", 3, 0), end("D", 0, 3)}));
    display& world = controllerOf(*game);

    // Dereferences the lookup unchecked, so the name must belong to a living object. After a test
    // destroys an end and runs the frame, it may no longer ask for that end by name.
    engine::Object& operator[](const char* name) { return *game->find(name); }
    // Calls the tie step directly, without pointer, button or rope mode, so one call stands for
    // one press on the object.
    void tie(const char* name) { ropeTieStep(world, (*this)[name]); }
    void cut(const char* name) { ropeCutStep(world, (*this)[name]); }
    // ropeList and ropeList2 run in parallel: index i in both is one rope, from its first end to
    // its second.
    std::vector<engine::Object*> firsts() const { return objects(world.ropeList); }
    std::vector<engine::Object*> seconds() const { return objects(world.ropeList2); }
    // Unwraps the references to plain pointers so that a test can compare identity and order with
    // a literal list.
    static std::vector<engine::Object*> objects(const std::vector<engine::Ref<engine::Object>>& list)
    {
        std::vector<engine::Object*> out;
        for (const auto& r : list)
        {
            out.push_back(r.get());
        }
        return out;
    }
    // A tie puts the line and the joint on the first end only, so ask about a rope by the end that
    // was pressed first.
    bool hasLine(const char* name) { return (*this)[name].getComponent<engine::LineRenderer>() != nullptr; }
    bool hasJoint(const char* name) { return (*this)[name].getComponent<engine::DistanceJoint>() != nullptr; }
};

TEST(RopeTool, TieTakesTwoDifferentEnds)
{
    RopeWorld w;
    w.tie("A");
    // The same end again makes no rope to itself; A simply stays pending.
    w.tie("A");
    EXPECT_EQ(w.world.preesedInstRope1.get(), &w["A"]);
    EXPECT_TRUE(w.firsts().empty());

    // A different end completes the pair. Both pending slots are emptied, so the next press starts
    // a new rope instead of extending this one.
    w.tie("B");
    EXPECT_EQ(w.firsts(), (std::vector<engine::Object*>{&w["A"]}));
    EXPECT_EQ(w.seconds(), (std::vector<engine::Object*>{&w["B"]}));
    EXPECT_EQ(w.world.preesedInstRope1.get(), nullptr);
    EXPECT_EQ(w.world.preesedInstRope2.get(), nullptr);

    const auto* joint = w["A"].getComponent<engine::DistanceJoint>();
    ASSERT_NE(joint, nullptr);
    // Only the upper distance is limited, which makes the joint a rope and not a rod. The tied
    // bodies can still collide with each other.
    EXPECT_TRUE(joint->maxDistanceOnly);
    EXPECT_TRUE(joint->enableCollision);
    EXPECT_EQ(joint->connectedBody.get(), w["B"].getComponent<engine::RigidBody>());
    EXPECT_TRUE(joint->isLinked());

    const auto* line = w["A"].getComponent<engine::LineRenderer>();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->sortingLayer, "ui");
    EXPECT_EQ(line->sortingOrder, 50);
    EXPECT_FLOAT_EQ(line->startWidth, 0.05f);
    EXPECT_FLOAT_EQ(line->endWidth, 0.05f);
    EXPECT_EQ(line->startColor, engine::Color::white());
    EXPECT_EQ(line->endColor, engine::Color::white());
    EXPECT_EQ(line->material, w.world.lineMaterial);
    // Needed beside the comparison above, which would also hold if both materials were null.
    ASSERT_NE(line->material, nullptr);
    // No frame has run since the tie, so the tie itself must set the points and not leave them to
    // the controller's refresh.
    EXPECT_EQ(line->points[0], w["A"].position());
    EXPECT_EQ(line->points[1], w["B"].position());
    EXPECT_FALSE(w.hasLine("B"));
}

TEST(RopeTool, RopeKeepsTheEndsFromSeparatingButLetsThemCloser)
{
    RopeWorld w;
    w.tie("A");
    w.tie("B");
    // Pull B away: the rope holds it at its length of 3.
    w["B"].getComponent<engine::RigidBody>()->setVelocity({10, 0});
    // 30 frames are half a second. Unroped, B would move 10 * 0.5 = 5 units and end about 8 from
    // A.
    w.game->run("frames 30");
    EXPECT_NEAR(engine::distance(w["A"].position(), w["B"].position()), 3.0f, 0.15f);
    // Push B towards A: nothing holds it back.
    w["A"].getComponent<engine::RigidBody>()->setVelocity({0, 0});
    w["B"].getComponent<engine::RigidBody>()->setVelocity({-3, 0});
    // 20 frames at speed 3 bring B about 1 unit closer, from 3 to roughly 2. A rod would have kept
    // the distance at 3.
    w.game->run("frames 20");
    EXPECT_LT(engine::distance(w["A"].position(), w["B"].position()), 2.5f);
}

TEST(RopeTool, FirstEndWithALineTiesNothingAndClearsThePendingEnd)
{
    RopeWorld w;
    w.tie("A");
    w.tie("B");
    // A is accepted as pending although it has a line; the refusal comes with the second press.
    // Had A been turned away here, C would become the pending end below.
    w.tie("A");
    w.tie("C"); // A already carries a line
    EXPECT_EQ(w.firsts().size(), 1u);
    EXPECT_EQ(w.world.preesedInstRope1.get(), nullptr);

    // The limit of one line concerns the first end only. C has none yet, so it can hold a rope to
    // A, which then stands in both lists.
    w.tie("C");
    w.tie("A"); // C to A: A is now a second end as well as a first end
    EXPECT_EQ(w.firsts(), (std::vector<engine::Object*>{&w["A"], &w["C"]}));
    EXPECT_EQ(w.seconds(), (std::vector<engine::Object*>{&w["B"], &w["A"]}));
}

TEST(RopeTool, CutRemovesOneRopeOfAnEndPerPress)
{
    RopeWorld w;
    // A is the second end of both ropes, so their lines and joints sit on B and C.
    w.tie("B");
    w.tie("A");
    w.tie("C");
    w.tie("A");
    ASSERT_EQ(w.firsts(), (std::vector<engine::Object*>{&w["B"], &w["C"]}));

    w.cut("A"); // the pair that moves into index 0 waits for the next press
    EXPECT_EQ(w.firsts(), (std::vector<engine::Object*>{&w["C"]}));
    EXPECT_FALSE(w.hasLine("B"));
    EXPECT_FALSE(w.hasJoint("B"));
    EXPECT_TRUE(w.hasLine("C"));
    EXPECT_TRUE(w.hasJoint("C"));

    w.cut("A");
    EXPECT_TRUE(w.firsts().empty());
    EXPECT_TRUE(w.seconds().empty());
    EXPECT_FALSE(w.hasLine("C"));
    EXPECT_FALSE(w.hasJoint("C"));
    // Runs the controller's refresh once with both lists empty.
    w.game->run("frames 1");
}

TEST(RopeTool, CutInAChainRemovesTheRopeThatTheMatchedEndHolds)
{
    RopeWorld w;
    w.tie("A");
    w.tie("B");
    w.tie("B");
    w.tie("C");
    // The list entry and the components come from different ropes here: the entry A to B goes,
    // while the line and joint are taken from B. What stays listed is B to C, without either.
    w.cut("B"); // pair 0 matches through its second end; B holds the line of B to C
    w.game->run("frames 1");
    EXPECT_EQ(w.firsts(), (std::vector<engine::Object*>{&w["B"]}));
    EXPECT_EQ(w.seconds(), (std::vector<engine::Object*>{&w["C"]}));
    EXPECT_TRUE(w.hasLine("A"));
    EXPECT_TRUE(w.hasJoint("A"));
    EXPECT_FALSE(w.hasLine("B"));
    EXPECT_FALSE(w.hasJoint("B"));
}

TEST(RopeTool, CutOnAnObjectThatIsNoEndDoesNothing)
{
    RopeWorld w;
    w.tie("A");
    w.tie("B");
    // D is in neither list, so no pair matches and the rope from A to B keeps its entry and line.
    w.cut("D");
    EXPECT_EQ(w.firsts().size(), 1u);
    EXPECT_TRUE(w.hasLine("A"));
}

TEST(RopeTool, RefreshFollowsTheEnds)
{
    RopeWorld w;
    w.tie("A");
    w.tie("D");
    w["D"].getComponent<engine::RigidBody>()->setVelocity({0, -2});
    // D covers a third of a unit towards A's height, from y 3 to about 2.67. The distance shrinks
    // from about 4.24 to 4.01, so the rope is slack and A is not pulled. The exact comparisons
    // below need the refresh to use the positions as they are at the end of the frame.
    w.game->run("frames 10");
    const auto* line = w["A"].getComponent<engine::LineRenderer>();
    EXPECT_EQ(line->points[0], w["A"].position());
    EXPECT_EQ(line->points[1], w["D"].position());
}

TEST(RopeTool, LosingTheSecondEndDropsThePairAndTheLineButNotTheJoint)
{
    RopeWorld w;
    w.tie("A");
    w.tie("B");
    w.game->engine().scene().destroy(w["B"]);
    w.game->run("frames 1"); // B goes at the end of this frame
    // The pair is still listed because B was there when this frame's refresh ran; a later refresh
    // finds it missing.
    EXPECT_EQ(w.firsts().size(), 1u);
    w.game->run("frames 2");
    EXPECT_TRUE(w.firsts().empty());
    EXPECT_TRUE(w.seconds().empty());
    EXPECT_FALSE(w.hasLine("A"));
    EXPECT_TRUE(w.hasJoint("A"));
}

TEST(RopeTool, LosingAFirstEndAlsoTakesTheLineOfTheSurvivingEnd)
{
    RopeWorld w;
    w.tie("A");
    w.tie("B");
    w.tie("B");
    w.tie("C");
    // A is the first end of pair 0. When the refresh drops that pair it also clears the line of
    // the other end, B, and that line belongs to B to C.
    w.game->engine().scene().destroy(w["A"]);
    w.game->run("frames 3");
    EXPECT_EQ(w.firsts(), (std::vector<engine::Object*>{&w["B"]}));
    EXPECT_FALSE(w.hasLine("B")); // B to C stays as a joint without a line
    EXPECT_TRUE(w.hasJoint("B"));
}

// The rope button and presses on grabbable objects, as the player uses them.
TEST(RopeTool, RopeButtonCyclesModeTintAndPicture)
{
    auto game = gameWithHooks();
    const display& world = controllerOf(*game);
    const auto& button = *game->get<cameraButton>("ropeButton");
    const auto& image = *game->get<engine::Image>("ropeButton");
    // Checked first because the steps below index both pictures.
    ASSERT_EQ(button.ropeSprites.size(), 2u);

    struct Step
    {
        int mode;
        engine::Color tint;
        const engine::Sprite* picture;
    };
    // Mode 0 shares its picture with mode 1, so only the tint tells them apart.
    const Step steps[] = {{1, button.cGreen, button.ropeSprites[0]},
                          {2, button.cRed, button.ropeSprites[1]},
                          {0, engine::Color::white(), button.ropeSprites[0]}};
    for (const Step& s : steps)
    {
        game->run("press ropeButton\nframes 1");
        EXPECT_EQ(world.ropeMode, s.mode);
        EXPECT_EQ(image.color, s.tint);
        EXPECT_EQ(image.sprite, s.picture);
    }
    // A mode outside 0 to 2 is not wrapped or reset by the button: 7 stays 7, with the first
    // picture.
    game->run("set MainCamera display ropeMode 7\npress ropeButton\nframes 1");
    EXPECT_EQ(world.ropeMode, 7);
    EXPECT_EQ(image.sprite, button.ropeSprites[0]);
}

std::string pressAt(engine::Vec2 p)
{
    // Press and release each get a frame of their own, so the controller sees the press before it
    // ends.
    return "pointer down " + std::to_string(p.x) + " " + std::to_string(p.y) + "\nframes 1\npointer up " +
           std::to_string(p.x) + " " + std::to_string(p.y) + "\nframes 1\n";
}

TEST(RopeTool, PressesInTieAndCutModeTieAndCutCrates)
{
    auto game = gameWithHooks();
    // Lets the crates settle, so that a position read now still lies on the crate when the press
    // arrives.
    game->run("frames 40");
    const display& world = controllerOf(*game);
    engine::Object& a = *game->find("crate1");
    engine::Object& b = *game->find("crate2");

    game->run("press ropeButton\nframes 1");
    game->run(pressAt(a.position()));
    EXPECT_EQ(world.preesedInstRope1.get(), &a);
    // A pending end survives going round the modes.
    game->run("press ropeButton\nframes 1\npress ropeButton\nframes 1\npress ropeButton\nframes 1");
    // Three presses lead from mode 1 through 2 and 0 back to 1, so the next press on a crate ties
    // again.
    EXPECT_EQ(world.preesedInstRope1.get(), &a);
    game->run(pressAt(b.position()));
    ASSERT_EQ(world.ropeList.size(), 1u);
    EXPECT_TRUE(a.getComponent<engine::LineRenderer>());

    game->run("press zoomOutButton\nframes 20"); // other buttons leave the rope mode alone
    EXPECT_EQ(world.ropeMode, 1);
    game->run("press ropeButton\nframes 1");
    ASSERT_EQ(world.ropeMode, 2);
    // The press is on b, the second end, yet the line and joint vanish from a, which holds them. A
    // press in cut mode also grabs nothing.
    game->run(pressAt(b.position()));
    EXPECT_EQ(world.pressedInst.get(), nullptr);
    EXPECT_EQ(game->get<stickPress>("crate3")->press, false);
    EXPECT_TRUE(world.ropeList.empty());
    EXPECT_EQ(a.getComponent<engine::LineRenderer>(), nullptr);
    EXPECT_EQ(a.getComponent<engine::DistanceJoint>(), nullptr);
}

} // namespace
