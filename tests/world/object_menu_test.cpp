// The object menu: a long press opens it beside the object; freeze pins a body where it is (a frozen crate
// bears a figure), clone makes a fresh copy registered for delete-all, delete removes it as the bin does.
#include "tests/world/world_scene.h"

#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"
#include "world/object_menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace ragbox;
using namespace ragbox::testing;

namespace
{

std::string at(engine::Vec2 p)
{
    return std::to_string(p.x) + " " + std::to_string(p.y);
}

bool menuOpen(TestWorld& game)
{
    return game.find("menuPanel")->activeSelf();
}

// Presses the object at its position, holds still for 0.55 s of real time and lets go.
void longPress(TestWorld& game, const engine::Object& o)
{
    const std::string p = at(o.position());
    game.run("pointer down " + p + "\nframes 33\npointer up " + p + "\nframes 1");
}

bool registered(display& world, const engine::Object* o)
{
    return std::any_of(world.globalList.begin(), world.globalList.end(),
                       [&](const engine::Ref<engine::Object>& r) { return r.get() == o; });
}

TEST(ObjectMenu, ALongPressOpensItBesideTheObjectAndATapElsewhereClosesIt)
{
    auto game = gameWithHooks();
    // On the open floor between the scene's crate (x -3.5) and the inventory panel, with room on its right.
    game->run("spawn crate -1.5 -4\nframes 60");
    engine::Object& crate = *game->find("crate(Clone)");
    const std::string p = at(crate.position());

    // Held for 0.4 s: no menu yet; at 0.5 s it opens, while the crate is still held.
    game->run("pointer down " + p + "\nframes 25");
    EXPECT_FALSE(menuOpen(*game));
    game->run("frames 8");
    ASSERT_TRUE(menuOpen(*game));
    EXPECT_EQ(game->get<objectMenu>("objectMenu")->target.get(), &crate);
    EXPECT_EQ(controllerOf(*game).pressedInst.get(), &crate) << "the hold goes on";

    // Beside the crate, inside the window.
    const engine::UIRect::ScreenRect menu = game->get<engine::UIRect>("menuPanel")->screenRect();
    const engine::Vec2 screen = game->engine().mainCamera()->worldToScreen(crate.position());
    EXPECT_GT(menu.x, screen.x);
    EXPECT_LT(menu.x, screen.x + 120.0f);
    EXPECT_LT(menu.y, screen.y);
    EXPECT_GT(menu.y + menu.h, screen.y);
    EXPECT_LE(menu.x + menu.w, 1280.0f);

    game->run("pointer up " + p + "\nframes 5");
    EXPECT_TRUE(menuOpen(*game)) << "it stays after the finger lifts";
    game->run("pointer down -6 0\nframes 1\npointer up -6 0\nframes 1");
    EXPECT_FALSE(menuOpen(*game));
}

TEST(ObjectMenu, AShortPressOrADragOpensNoMenuAndADragAfterItClosesIt)
{
    auto game = gameWithHooks();
    game->run("spawn crate 2 -4\nframes 60");
    engine::Object& crate = *game->find("crate(Clone)");
    const engine::Vec2 c = crate.position();
    game->run("pointer down " + at(c) + "\nframes 10\npointer up " + at(c) + "\nframes 40");
    EXPECT_FALSE(menuOpen(*game));
    game->run("pointer down " + at(c) + "\nframes 2\npointer move " + at({c.x - 1.0f, c.y + 1.0f}) +
              "\nframes 40");
    EXPECT_FALSE(menuOpen(*game)) << "a drag is no long press";
    game->run("pointer up " + at({c.x - 1.0f, c.y + 1.0f}) + "\nframes 60");

    const engine::Vec2 d = crate.position();
    game->run("pointer down " + at(d) + "\nframes 33");
    ASSERT_TRUE(menuOpen(*game));
    game->run("pointer move " + at({d.x - 2.0f, d.y + 1.0f}) + "\nframes 10");
    EXPECT_FALSE(menuOpen(*game)) << "dragging on closes it";
    EXPECT_LT(crate.position().x, d.x - 1.0f) << "and the crate is dragged as ever";
}

TEST(ObjectMenu, AFrozenCrateHoldsAFiguresWeightUntilUnfrozen)
{
    auto game = gameWithHooks();
    // Paused, a crate spawned in the air stays there; a long press works in real time.
    game->run("press pauseButton\nframes 1\nspawn crate 3 -1\nframes 2");
    engine::Object& crate = *game->find("crate(Clone)");
    longPress(*game, crate);
    ASSERT_TRUE(menuOpen(*game));
    game->run("press freezeButton\nframes 1");
    EXPECT_FALSE(menuOpen(*game));
    const auto& body = *crate.getComponent<engine::RigidBody>();
    EXPECT_EQ(body.type(), engine::BodyType::Static);
    ASSERT_TRUE(objectMenu::frozen(crate));
    engine::Object* pin = crate.children().empty() ? nullptr : crate.children().back();
    ASSERT_NE(pin, nullptr);
    EXPECT_EQ(pin->name, "frozenPin");
    EXPECT_NE(pin->getComponent<engine::SpriteRenderer>()->sprite, nullptr) << "drawn with a pin";
    const engine::Vec2 frozenAt = crate.position();

    // A figure dropped onto it comes to rest on top; the crate does not give.
    game->run("press normalButton\nframes 1\nspawn Stick 3 1.5\nframes 150");
    engine::Object& figure = *game->find("Stick(Clone)");
    float lowest = 1e9f;
    for (engine::Object* part : figure.children())
    {
        if (part->getComponent<engine::RigidBody>())
        {
            lowest = std::min(lowest, part->position().y);
        }
    }
    EXPECT_GT(lowest, frozenAt.y) << "every part rests above the crate";
    EXPECT_EQ(crate.position().x, frozenAt.x);
    EXPECT_EQ(crate.position().y, frozenAt.y);

    // Unfrozen: the menu offers unfreeze, the pin goes and the crate falls with its load.
    game->run("press pauseButton\nframes 1");
    longPress(*game, crate);
    ASSERT_TRUE(menuOpen(*game));
    const auto* menu = game->get<objectMenu>("objectMenu");
    // Up at the right, next to the inventory, the menu finds a place clear of the other buttons and panels.
    const engine::UIRect::ScreenRect r = game->get<engine::UIRect>("menuPanel")->screenRect();
    for (const char* other : {"bin", "inventoryBG", "invL1", "pauseButton", "normalButton", "thingsButton"})
    {
        const engine::UIRect::ScreenRect o = game->get<engine::UIRect>(other)->screenRect();
        EXPECT_FALSE(r.x < o.x + o.w && o.x < r.x + r.w && r.y < o.y + o.h && o.y < r.y + r.h)
            << "the menu covers " << other;
    }
    EXPECT_EQ(game->get<engine::Image>("freezeButton")->sprite, menu->freezeSprites[1]);
    game->run("press freezeButton\nframes 1\npress normalButton\nframes 60");
    EXPECT_FALSE(objectMenu::frozen(crate));
    EXPECT_EQ(body.type(), engine::BodyType::Dynamic);
    EXPECT_LT(crate.position().y, frozenAt.y - 1.0f);
}

TEST(ObjectMenu, ACloneIsAFreshCopyRegisteredForDeleteAll)
{
    auto game = gameWithHooks();
    display& world = controllerOf(*game);
    // The scene's own figure, hurt: its clone is a fresh figure of its template, beside it.
    game->run("set Stick stick health 4\nframes 2");
    engine::Object& sceneFigure = *game->find("Stick");
    engine::Object& head = *sceneFigure.child(0);
    longPress(*game, head);
    ASSERT_TRUE(menuOpen(*game));
    game->run("press cloneButton\nframes 1");
    engine::Object* clone = game->find("Stick(Clone)");
    ASSERT_NE(clone, nullptr);
    EXPECT_TRUE(registered(world, clone));
    game->run("frames 60");
    const nlohmann::json d = game->dump();
    EXPECT_EQ(TestWorld::object(d, "Stick(Clone)")->at("behaviours").at("stick").at("health"), 10);
    EXPECT_EQ(TestWorld::object(d, "Stick")->at("behaviours").at("stick").at("health"), 4);
    EXPECT_NEAR(clone->child(0)->position().x, head.position().x + 1.5f, 0.5f);

    // A crate's clone sits beside it, and delete-all takes both. The crate lies on the open floor: dropped on
    // the scene's figure, it would balance on its head for a while and slide off as chance has it.
    game->run("spawn crate -1.5 -4\nframes 60");
    engine::Object& crate = *game->find("crate(Clone)");
    longPress(*game, crate);
    game->run("press cloneButton\nframes 30");
    EXPECT_EQ(game->countNamed("crate(Clone)"), 2);
    engine::Object* crateClone = game->engine().scene().find("crate(Clone)", 1);
    EXPECT_TRUE(registered(world, crateClone));
    EXPECT_NEAR(crateClone->position().x, crate.position().x + 1.5f, 0.3f);
    game->run("press deleteAllButton\nframes 1");
    EXPECT_EQ(game->countNamed("crate(Clone)"), 0);
    EXPECT_EQ(game->countNamed("Stick(Clone)"), 0);
}

TEST(ObjectMenu, DeleteRemovesTheObjectAsTheBinDoesAFigureWhole)
{
    auto game = gameWithHooks();
    // The crate on the open floor left of the figure; at x 4 it would lie behind the inventory panel.
    game->run("spawn crate -1.5 -4\nspawn Stick 0 -2\nframes 60");
    longPress(*game, *game->find("crate(Clone)"));
    game->run("press deleteButton\nframes 1");
    EXPECT_EQ(game->find("crate(Clone)"), nullptr);
    EXPECT_FALSE(menuOpen(*game));

    longPress(*game, *game->find("Stick(Clone)")->child(3));
    game->run("press deleteButton\nframes 1");
    EXPECT_EQ(game->find("Stick(Clone)"), nullptr) << "a part takes its figure along";
    EXPECT_EQ(controllerOf(*game).pressedInst.get(), nullptr);
}

} // namespace

namespace
{

TEST(ObjectMenu, ActsOnlyOnWhatTheFingerCanGrab)
{
    auto game = gameWithHooks();
    game->run(
        "set objectMenu objectMenu target MainCamera\ncall objectMenu objectMenu deleteTarget\nframes 2\n"
        "set objectMenu objectMenu target Canvas\ncall objectMenu objectMenu cloneTarget\n"
        "call objectMenu objectMenu freezeTarget\nframes 2");
    EXPECT_NE(game->find("MainCamera"), nullptr);
    EXPECT_NE(game->find("Canvas"), nullptr);
    EXPECT_EQ(game->countNamed("Canvas"), 1);
}

} // namespace
