// The authored game scene: what the world behaviours rely on being there.
#include "engine/render/camera.h"
#include "tests/world/world_scene.h"

#include "engine/physics/physics.h"
#include "engine/ui/ui.h"
#include "world/bin.h"
#include "world/create_instance.h"
#include "world/mouse_hinge.h"

#include <gtest/gtest.h>

#include <string>

using namespace ragbox;
using namespace ragbox::testing;

namespace
{

// The pointer's anchor never goes below y = -5.7, the floor's top.
constexpr float kAnchorLowestY = -5.7f;
// Queries skip the objects on layer 2.
constexpr int kLayerQueriesSkip = 2;

// A button names its target by two strings, so the compiler cannot notice when the scene and the
// code drift apart. Each pair here is compared as text against the component the scene really
// holds.
TEST(GameScene, ToolbarButtonsAreBoundToTheirHandlers)
{
    TestWorld game = TestWorldBuilder().gameScene().build();
    // Spelling and case both count: the last two operations begin with a capital On, the others
    // with a small one.
    const std::pair<const char*, const char*> buttons[] = {{"zoomInButton", "onZoomInClick"},
                                                           {"zoomOutButton", "onZoomOutClick"},
                                                           {"moveButton", "onMoveClick"},
                                                           {"ropeButton", "onRopeClick"},
                                                           {"deleteAllButton", "onDeleteAllClick"},
                                                           {"inventoryButton", "onEnableInventoryClick"},
                                                           {"page1Button", "onInventory1Click"},
                                                           {"page2Button", "onInventory2Click"},
                                                           {"page3Button", "onInventory3Click"},
                                                           {"thingsButton", "OnClickThingsButton"},
                                                           {"xButton", "OnClickXButton"}};
    for (const auto& [name, operation] : buttons)
    {
        engine::Object* o = game.find(name);
        // The ASSERT checks guard the pointers used right after them and end the whole test at the
        // first missing piece, while the EXPECT checks let the loop go on to the next button.
        ASSERT_NE(o, nullptr) << name;
        const auto* button = o->getComponent<engine::Button>();
        ASSERT_NE(button, nullptr) << name;
        EXPECT_EQ(button->behaviour, "cameraButton") << name;
        EXPECT_EQ(button->operation, operation) << name;
        // The behaviour named by the string has to sit on the button's own object, so the
        // component is looked up there as well.
        EXPECT_NE(o->getComponent<cameraButton>(), nullptr) << name;
        ASSERT_NE(o->getComponent<engine::Image>(), nullptr) << name;
        EXPECT_NE(o->getComponent<engine::Image>()->sprite, nullptr) << name;
    }
    // These compare identity, not just presence: a field wired to some other button would be
    // non-null and still fail.
    const display& world = controllerOf(game);
    EXPECT_EQ(world.zoomI.get(), game.find("zoomInButton"));
    EXPECT_EQ(world.zoomO.get(), game.find("zoomOutButton"));
    EXPECT_EQ(world.xButton.get(), game.find("xButton"));
}

TEST(GameScene, DeviceButtonsStartHiddenWithTheirPictures)
{
    TestWorld game = TestWorldBuilder().gameScene().build();
    const display& world = controllerOf(game);
    // Entry i of this array belongs to entry i of names below. A new device button has to be added
    // at the same place in both, and the loop's bound of 10 raised with them.
    const engine::Ref<engine::Object>* fields[] = {
        &world.detonateButton, &world.detonate2Button, &world.vatrometButton, &world.autoButton,
        &world.magnetButton,   &world.kisaButton,      &world.tenkButton,     &world.minobacacButton,
        &world.lampaButton,    &world.zvucnikButton};
    const char* names[] = {"detonateButton", "detonate2Button", "vatrometButton", "autoButton",
                           "magnetButton",   "kisaButton",      "tenkButton",     "minobacacButton",
                           "lampaButton",    "zvucnikButton"};
    for (std::size_t i = 0; i < 10; ++i)
    {
        // The button is reached through the controller's field and only then checked by name, so
        // two swapped fields are caught. If detonateButton referred to the object called
        // detonate2Button, the null check would pass and the name check would fail.
        engine::Object* button = fields[i]->get();
        ASSERT_NE(button, nullptr) << names[i];
        EXPECT_EQ(button->name, names[i]);
        // This reads the button's own flag, so a hidden parent cannot make a wrongly shown button
        // pass.
        EXPECT_FALSE(button->activeSelf()) << names[i];
        ASSERT_NE(button->getComponent<engine::Image>(), nullptr) << names[i];
    }
    EXPECT_EQ(world.magnetOn.size(), 2u);
    EXPECT_EQ(world.lampaOn.size(), 2u);
}

TEST(GameScene, ControllerHasTheSharedAssets)
{
    TestWorld game = TestWorldBuilder().gameScene().build();
    const display& world = controllerOf(game);
    EXPECT_EQ(world.mouseHinge.get(), game.find("MouseHinge"));
    EXPECT_NE(world.lineMaterial, nullptr);
    // The size must be asserted before the element is read, as indexing an empty list is
    // undefined.
    ASSERT_EQ(world.sounds.size(), 1u);
    EXPECT_EQ(world.sounds[0]->name, "eat");
    ASSERT_EQ(world.stickDead.size(), 2u);
    EXPECT_NE(world.audioSource.get(), nullptr);
    ASSERT_NE(world.krvObject, nullptr);
    EXPECT_EQ(world.krvObject->name, "blood");
    EXPECT_EQ(world.invLines.size(), 2u);
    EXPECT_NE(world.invList.get(), nullptr);
    EXPECT_NE(world.invBG.get(), nullptr);
    EXPECT_FALSE(world.invList->activeSelf());
    EXPECT_FALSE(world.xButton->activeSelf());
    // The camera values are the view the scene opens with, before any frame has run or any zoom or
    // move button was pressed.
    const engine::Camera& camera = *game.engine().mainCamera();
    EXPECT_FLOAT_EQ(camera.orthographicSize, 5.0f);
    EXPECT_FLOAT_EQ(camera.object().position().y, -2.53f);
}

TEST(GameScene, PointerAnchorIsKinematicAndItsCheckerEscapesQueries)
{
    TestWorld game = TestWorldBuilder().gameScene().build();
    engine::Object& anchor = *game.find("MouseHinge");
    ASSERT_NE(anchor.getComponent<MouseHinge>(), nullptr);
    ASSERT_NE(anchor.getComponent<engine::RigidBody>(), nullptr);
    // A kinematic body is not moved by forces or by the joint, so the weight of a held body cannot
    // drag the anchor away from the pointer.
    EXPECT_EQ(anchor.getComponent<engine::RigidBody>()->type(), engine::BodyType::Kinematic);
    ASSERT_NE(anchor.getComponent<engine::HingeJoint>(), nullptr);
    EXPECT_TRUE(anchor.getComponent<engine::HingeJoint>()->autoConfigureConnectedAnchor);
    engine::Object* checker = game.find("HingeCheckerCollider");
    ASSERT_NE(checker, nullptr);
    // Being a child of the anchor, the checker travels with it and needs no positioning of its
    // own.
    EXPECT_EQ(checker->parent(), &anchor);
    EXPECT_EQ(checker->layer, kLayerQueriesSkip);
    ASSERT_NE(checker->getComponent<engine::Collider>(), nullptr);
    // A trigger reports overlaps without pushing, so the checker does not shove the things the
    // anchor passes over.
    EXPECT_TRUE(checker->getComponent<engine::Collider>()->isTrigger);
}

TEST(GameScene, PageOneCellsSpawnTheFiguresAndTheCrate)
{
    TestWorld game = TestWorldBuilder().gameScene().build();
    const std::pair<const char*, const char*> cells[] = {
        {"StickCell", "Stick"}, {"Stick2Cell", "Stick2"}, {"Stick3Cell", "Stick3"}, {"crateCell", "crate"}};
    for (const auto& [name, item] : cells)
    {
        // The lookup is by the cell's object name but returns its createInstance component, so a
        // null means that either the object or the component is absent.
        const auto* cell = game.get<createInstance>(name);
        ASSERT_NE(cell, nullptr) << name;
        ASSERT_NE(cell->realItem, nullptr) << name;
        // The item's name matters beyond this test: spawned copies are looked up by it with a
        // suffix, so the crate item gives "crate(Clone)".
        EXPECT_EQ(cell->realItem->name, item);
        ASSERT_NE(cell->swish, nullptr) << name;
        EXPECT_EQ(cell->swish->name, "swish");
        // A cell must refer to its own rectangle. One duplicated from a neighbour with the old
        // reference left in place would take its offsets from the wrong cell.
        EXPECT_EQ(cell->rec.get(), game.get<engine::UIRect>(name));
        // The category picks the layout line in cellOffsets; 1 stands for the first entry.
        EXPECT_EQ(cell->category, 1);
        // The cells hang under the page panel, so switching the panel off takes them off the
        // screen too.
        EXPECT_EQ(game.find(name)->parent(), game.find("invL1"));
    }
}

TEST(GameScene, WallsKeepEverythingTheAnchorCanReachInside)
{
    TestWorld game = TestWorldBuilder().gameScene().build();
    // The floor lies just below the anchor's lowest point, so things resting on it can be grabbed where
    // they are. The walls stand 2 units thick at x -16.5 and 6.5, so that both show beside the inventory at
    // the widest zoom; the anchor reaches beyond them, and a body held there rests against the wall
    // (PointerGrab.HeldBodyStaysAttachedAtTheEdge).
    auto* floor = game.get<engine::Collider>("Floor");
    ASSERT_NE(floor, nullptr);
    // Together the first two checks pin the floor's top between -5.8 and -5.7: the point 0.1 lower
    // is inside, the anchor's lowest point itself is not.
    EXPECT_TRUE(floor->overlapPoint({0.0f, kAnchorLowestY - 0.1f}));
    EXPECT_FALSE(floor->overlapPoint({0.0f, kAnchorLowestY}));
    // The floor must run on well past both walls, since the anchor can go beyond them.
    EXPECT_TRUE(floor->overlapPoint({-40.0f, kAnchorLowestY - 0.1f}));
    EXPECT_TRUE(floor->overlapPoint({40.0f, kAnchorLowestY - 0.1f}));
    auto* left = game.get<engine::Collider>("WallLeft");
    auto* right = game.get<engine::Collider>("WallRight");
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    // The sampled heights run from just above the floor to far over the starting view, to show
    // that a body cannot simply be lifted over a wall.
    for (float y : {-5.0f, 10.0f, 30.0f})
    {
        EXPECT_TRUE(left->overlapPoint({-16.5f, y})) << y;
        EXPECT_TRUE(right->overlapPoint({6.5f, y})) << y;
        // Half the thickness of 2 puts the left wall's inner face at -16.5 + 1 = -15.5, so -15.4
        // is just clear of it. On the right the face is at 6.5 - 1 = 5.5 and 5.4 is clear.
        EXPECT_FALSE(left->overlapPoint({-15.4f, y})) << y;
        EXPECT_FALSE(right->overlapPoint({5.4f, y})) << y;
    }
}

TEST(GameScene, TheSceneSettlesWithoutFlinging)
{
    TestWorld game = TestWorldBuilder().gameScene().build();
    // Overlapping bodies are pushed apart by the solver, so crates placed badly in the scene would
    // jump during these frames.
    game.run("frames 120");
    for (const char* name : {"crate1", "crate2", "crate3"})
    {
        const engine::Vec2 p = game.find(name)->position();
        // The lower bound shows that no crate sank through the floor, the upper one that each came
        // to rest within 2.2 units of it, as -3.5 - (-5.7) = 2.2.
        EXPECT_GT(p.y, kAnchorLowestY) << name;
        EXPECT_LT(p.y, -3.5f) << name;
    }
}

} // namespace
