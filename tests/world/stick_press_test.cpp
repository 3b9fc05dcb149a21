// Grabbing with the pointer: press, drag through the pointer anchor's hinge, release, and what a press or a
// destroyed grabbable object does to the rest of the world.
#include "tests/world/world_scene.h"

#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "world/mouse_hinge.h"
#include "world/stick_press.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

using namespace ragbox;
using namespace ragbox::testing;
using nlohmann::json;

namespace
{

// Adds no frame, so the caller decides how many follow and can put several pointer events into the
// same one.
std::string at(const char* verb, engine::Vec2 p)
{
    std::ostringstream s;
    s << "pointer " << verb << " " << p.x << " " << p.y << "\n";
    return s.str();
}

// The hinge's connectedBody is the physical link to whatever is held; null means the anchor drags
// nothing.
engine::HingeJoint& anchorHinge(TestWorld& game)
{
    return *game.get<engine::HingeJoint>("MouseHinge");
}

TEST(PointerGrab, PressDragsTheBodyAndReleaseLetsGo)
{
    auto game = gameWithHooks();
    game->run("frames 30");
    engine::Object& crate = *game->find("crate1");
    const engine::Vec2 start = crate.position();
    game->run(at("down", start) + "frames 1");

    const display& world = controllerOf(*game);
    const stickPress& grab = *crate.getComponent<stickPress>();
    // A hold is recorded in four places: the flag and the body on the object, pressedInst on the
    // controller, and the anchor's link. The release below has to clear all four.
    EXPECT_TRUE(grab.press);
    EXPECT_EQ(world.pressedInst.get(), &crate);
    EXPECT_EQ(grab.selectedRigidbody.get(), crate.getComponent<engine::RigidBody>());
    EXPECT_EQ(anchorHinge(*game).connectedBody.get(), crate.getComponent<engine::RigidBody>());

    // Lift it three units: the crate hangs from the anchor where it was grabbed.
    for (int i = 1; i <= 30; ++i)
    {
        // 30 steps of 0.1 make the 3 units, one step per frame, so the crate is drawn up steadily
        // instead of being yanked there in one jump.
        game->run(at("move", start + engine::Vec2{0.0f, 0.1f * static_cast<float>(i)}) + "frames 1");
    }
    // Gives the hanging crate time to stop swinging before its position is compared.
    game->run("frames 30");
    EXPECT_NEAR(crate.position().y, start.y + 3.0f, 0.3f);
    EXPECT_NEAR(crate.position().x, start.x, 0.3f);

    game->run(at("up", start + engine::Vec2{0.0f, 3.0f}) + "frames 1");
    EXPECT_FALSE(grab.press);
    EXPECT_EQ(world.pressedInst.get(), nullptr);
    EXPECT_EQ(grab.selectedRigidbody.get(), nullptr);
    EXPECT_EQ(anchorHinge(*game).connectedBody.get(), nullptr);
    game->run("frames 90");
    EXPECT_LT(crate.position().y, start.y + 0.5f); // it fell back
}

TEST(PointerGrab, PressAndReleaseInOneFrameHoldNothing)
{
    auto game = gameWithHooks();
    game->run("frames 30");
    const engine::Vec2 p = game->find("crate1")->position();
    // Both events are queued before the single frame runs. The release must still count, or the
    // crate would stay hooked to the anchor with no finger down.
    game->run(at("down", p) + at("up", p) + "frames 1");
    EXPECT_FALSE(game->get<stickPress>("crate1")->press);
    EXPECT_EQ(controllerOf(*game).pressedInst.get(), nullptr);
    EXPECT_EQ(anchorHinge(*game).connectedBody.get(), nullptr);
}

TEST(PointerGrab, PressHidesTheDeviceButtons)
{
    auto game = gameWithHooks();
    game->run("frames 30");
    // Switched on directly, because finding the button inactive afterwards would prove nothing if
    // it had been inactive before.
    game->find("magnetButton")->setActive(true);
    game->run(at("down", game->find("crate2")->position()) + "frames 1");
    EXPECT_FALSE(game->find("magnetButton")->activeSelf());
    EXPECT_EQ(controllerOf(*game).pressedInst.get(), game->find("crate2"));
}

TEST(PointerGrab, WhileTheThingsListIsShownNothingCanBePressed)
{
    auto game = gameWithHooks();
    game->run("frames 30\npress thingsButton\nframes 1");
    ASSERT_TRUE(game->find("invList")->activeSelf());
    // A press that gets through hides the device buttons, as the test above shows. This one
    // staying visible proves that the blocked press has no side effects either, besides grabbing
    // nothing.
    game->find("detonateButton")->setActive(true);
    const engine::Vec2 p = game->find("crate1")->position();
    game->run(at("down", p) + "frames 1");
    EXPECT_FALSE(game->get<stickPress>("crate1")->press);
    EXPECT_EQ(controllerOf(*game).pressedInst.get(), nullptr);
    EXPECT_TRUE(game->find("detonateButton")->activeSelf());
    EXPECT_EQ(anchorHinge(*game).connectedBody.get(), nullptr);
}

TEST(PointerGrab, AnchorFollowsThePointerInsideItsRectangle)
{
    auto game = gameWithHooks();
    game->run("pointer move 3 -1\nframes 3");
    const MouseHinge& anchor = *game->get<MouseHinge>("MouseHinge");
    EXPECT_NEAR(anchor.s.x, 3.0f, 1e-3f);
    EXPECT_NEAR(anchor.s.y, -1.0f, 1e-3f);
    EXPECT_FLOAT_EQ(anchor.s.z, 90.0f); // 100 in front of the camera at depth -10
    EXPECT_NEAR(game->find("MouseHinge")->position().x, 3.0f, 1e-3f);

    struct Case
    {
        const char* pointer;
        engine::Vec2 expected;
    };
    // Both points lie far outside the window, so the anchor stops at its limits: x from -25.18 to
    // 25, y from -5.7 to 17.76. Pixel y grows downwards, which is why the large positive value
    // gives the lowest y.
    const Case cases[] = {{"pointer move 100000 100000 px", {25.0f, -5.7f}},
                          {"pointer move -100000 -100000 px", {-25.18f, 17.76f}}};
    for (const Case& c : cases)
    {
        game->run(std::string(c.pointer) + "\nframes 3");
        const engine::Vec2 p = game->find("MouseHinge")->position();
        EXPECT_NEAR(p.x, c.expected.x, 1e-3f) << c.pointer;
        EXPECT_NEAR(p.y, c.expected.y, 1e-3f) << c.pointer;
    }
}

TEST(PointerGrab, HeldBodyStaysAttachedAtTheEdge)
{
    auto game = gameWithHooks();
    game->run("frames 30");
    engine::Object& crate = *game->find("crate2");
    const engine::Vec2 start = crate.position();
    game->run(at("down", start) + "frames 1");
    // From the left of the arena (x -14.5) to 40 units right of it, beyond the anchor's reach.
    for (int i = 1; i <= 80; ++i)
    {
        // 80 steps of 0.5 end near x 25.5, just past the anchor's limit of 25.
        game->run(at("move", start + engine::Vec2{0.5f * static_cast<float>(i), 0.0f}) + "frames 1");
    }
    game->run("frames 60");
    // Anchor and crate are now about 20 units apart. The hinge must neither let go under that pull
    // nor drag the crate through the wall.
    EXPECT_NEAR(game->find("MouseHinge")->position().x, 25.0f, 1e-3f);
    // The anchor reaches beyond the right wall (its inner face at x 5.5): the crate (1 unit wide) rests
    // against the wall, still held.
    EXPECT_NEAR(crate.position().x, 5.0f, 0.3f);
    EXPECT_TRUE(crate.getComponent<stickPress>()->press);
}

// Without a body the object keeps its box and stickPress, so the pointer can still hit it, but the
// anchor has nothing to link to.
json grabbable(const std::string& name, float x, bool withBody)
{
    json components = json::array();
    if (withBody)
    {
        components.push_back({{"type", "rigidbody"}, {"gravityScale", 0}});
    }
    components.push_back({{"type", "box"}, {"size", {1, 1}}});
    components.push_back({{"type", "stickPress"}});
    return {{"name", name}, {"position", {x, 0}}, {"components", components}};
}

TEST(PointerGrab, PressOnAnObjectWithoutABodyHoldsItButDragsNothing)
{
    auto game = smallWorld(json::array({worldCamera({{"mouseHinge", "MouseHinge"}}), pointerAnchor(),
                                        grabbable("body", -2, true), grabbable("wall", 2, false)}));
    game->run("pointer down -2 0\nframes 1");
    engine::RigidBody* body = game->get<engine::RigidBody>("body");
    // Links a real body first, so that the checks below can tell an untouched link from an empty
    // one.
    ASSERT_EQ(anchorHinge(*game).connectedBody.get(), body);

    // Another Part consumes the hold: the link stays until the next press replaces it.
    game->run("set body stickPress press false\nset MainCamera display pressedInst none\npointer up -2 "
              "0\nframes 1");
    EXPECT_EQ(anchorHinge(*game).connectedBody.get(), body);

    game->run("pointer down 2 0\nframes 1");
    const stickPress& wall = *game->get<stickPress>("wall");
    // The press counts as a hold in the flag and in pressedInst, while the body stays null. With
    // no new body to connect, the anchor keeps its old link instead of clearing it.
    EXPECT_TRUE(wall.press);
    EXPECT_EQ(controllerOf(*game).pressedInst.get(), game->find("wall"));
    EXPECT_EQ(wall.selectedRigidbody.get(), nullptr);
    EXPECT_EQ(anchorHinge(*game).connectedBody.get(), body);
    // The anchor jumped to the pointer all the same.
    EXPECT_NEAR(game->find("MouseHinge")->position().x, 2.0f, 1e-3f);
}

TEST(PointerGrab, ReleaseWithoutAHoldDoesNothing)
{
    auto game = smallWorld(json::array(
        {worldCamera({{"mouseHinge", "MouseHinge"}}), pointerAnchor(), grabbable("body", -2, true)}));
    // Only the flag is cleared here; pressedInst is not touched. The flag alone therefore decides
    // whether a release lets go, and the link stays although the finger lifts far from the body.
    game->run("pointer down -2 0\nframes 1\nset body stickPress press false\npointer up 5 5\nframes 1");
    EXPECT_EQ(anchorHinge(*game).connectedBody.get(), game->get<engine::RigidBody>("body"));
}

TEST(PointerGrab, DestroyingABodyPartRemovesItsWholeFigure)
{
    auto game = gameWithHooks();
    game->run("frames 2");
    engine::Object* figure = game->find("Stick");
    ASSERT_NE(figure, nullptr);
    const std::size_t parts = figure->children().size();
    ASSERT_GT(parts, 0u);
    // References become empty when their object is destroyed, so they can be tested afterwards;
    // plain pointers would dangle.
    engine::Ref<engine::Object> root = figure;
    engine::Ref<engine::Object> otherPart = figure->child(parts - 1);
    // Destroys one part and not the root, so the removal has to travel up to the figure and from
    // there to the other parts.
    game->engine().scene().destroy(*figure->child(1));
    // Destruction takes effect at the end of a frame. The second frame leaves room for the
    // figure's own removal, which the part's removal sets off.
    game->run("frames 2");
    EXPECT_FALSE(root);
    EXPECT_FALSE(otherPart);
}

TEST(PointerGrab, DestroyingAnObjectWithoutFatherTakesNothingElse)
{
    auto game = gameWithHooks();
    game->run("frames 2");
    // The counterpart to the test above: a crate belongs to no figure, so its removal must stop at
    // itself and leave the other crate and the figure in place.
    game->engine().scene().destroy(*game->find("crate1"));
    game->run("frames 2");
    EXPECT_EQ(game->find("crate1"), nullptr);
    EXPECT_NE(game->find("crate2"), nullptr);
    EXPECT_NE(game->find("Stick"), nullptr);
}

} // namespace
