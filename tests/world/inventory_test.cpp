// The inventory panel, its pages, the things list and the cells that spawn items.
#include "tests/world/world_scene.h"

#include "engine/ui/ui.h"
#include "world/create_instance.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ragbox;
using namespace ragbox::testing;
using nlohmann::json;

namespace
{

TEST(InventoryPanel, LayoutTable)
{
    // The collapsed layout reports page 0, which is no real page; the controller's own invPage
    // keeps the chosen one meanwhile.
    const InventoryPanelLayout collapsed = collapsedPanelLayout();
    EXPECT_EQ(collapsed.page, 0);
    EXPECT_FLOAT_EQ(collapsed.backgroundY, 69.0f);
    EXPECT_FLOAT_EQ(collapsed.binY, -136.0f);
    EXPECT_FALSE(collapsed.lineShown);

    struct Row
    {
        int page;
        float backgroundY;
        float binY;
    };
    // Pages 2 and 3 share one geometry, while page 1 has its own, with the bin at -394 instead of
    // -813.
    for (const Row& r : {Row{1, 15.5f, -394.0f}, Row{2, -67.5f, -813.0f}, Row{3, -67.5f, -813.0f}})
    {
        const auto layout = expandedPanelLayout(r.page);
        ASSERT_TRUE(layout.has_value()) << r.page;
        EXPECT_EQ(layout->page, r.page);
        EXPECT_FLOAT_EQ(layout->backgroundY, r.backgroundY);
        EXPECT_FLOAT_EQ(layout->binY, r.binY);
        EXPECT_TRUE(layout->lineShown);
    }
    // The numbers on either side of the range 1 to 3 give an empty optional, so a caller has to
    // check before reading the layout. Page 0 is refused here although the collapsed layout
    // carries it.
    EXPECT_FALSE(expandedPanelLayout(0).has_value());
    EXPECT_FALSE(expandedPanelLayout(4).has_value());
}

struct Panel
{
    // The order of these two members matters: world is initialised from *game, and members are
    // initialised in the order they are declared. Swapping them would dereference a pointer not
    // yet set.
    std::unique_ptr<TestWorld> game = gameWithHooks();
    display& world = controllerOf(*game);

    engine::Vec2 anchored(const char* name) { return game->get<engine::UIRect>(name)->anchoredPosition; }
    // This is the object's own flag, so it tells whether the object itself was switched on or off,
    // whatever its parents' state.
    bool shown(const char* name) { return game->find(name)->activeSelf(); }
    std::vector<bool> pages() { return {shown("invL1"), shown("invL2"), shown("invL3")}; }
};

TEST(InventoryPanel, CollapseThenExpandShowsTheChosenPage)
{
    Panel p;
    // The x is kept from before any press, to show later that collapsing and expanding move the
    // background in y only and line the bin up with it.
    const float backgroundX = p.anchored("inventoryBG").x;
    EXPECT_EQ(p.pages(), (std::vector<bool>{true, false, false}));

    p.game->run("press page2Button\nframes 1");
    EXPECT_EQ(p.world.invPage, 2);
    EXPECT_EQ(p.pages(), (std::vector<bool>{false, true, false}));
    EXPECT_FLOAT_EQ(p.anchored("inventoryBG").y, -67.5f);
    EXPECT_FLOAT_EQ(p.anchored("bin").y, -813.0f);

    // The toggle button is flipped by negating its y scale. Comparing with the scale read here,
    // not with 1, keeps the test independent of the button's size.
    const float toggleScaleY = p.game->find("inventoryButton")->localScale().y;
    p.game->run("press inventoryButton\nframes 1");
    EXPECT_FALSE(p.world.inventoryIsEnabled);
    EXPECT_EQ(p.pages(), (std::vector<bool>{false, false, false}));
    EXPECT_FLOAT_EQ(p.anchored("inventoryBG").y, 69.0f);
    EXPECT_FLOAT_EQ(p.anchored("inventoryBG").x, backgroundX);
    EXPECT_EQ(p.anchored("bin"), (engine::Vec2{backgroundX, -136.0f}));
    EXPECT_FALSE(p.shown("lineInventory"));
    EXPECT_FLOAT_EQ(p.game->find("inventoryButton")->localScale().y, -toggleScaleY);

    // The second press brings back page 2, not page 1, because collapsing hides the panels but
    // leaves the chosen page remembered.
    p.game->run("press inventoryButton\nframes 1");
    EXPECT_TRUE(p.world.inventoryIsEnabled);
    EXPECT_EQ(p.pages(), (std::vector<bool>{false, true, false}));
    EXPECT_FLOAT_EQ(p.anchored("inventoryBG").y, -67.5f);
    EXPECT_EQ(p.anchored("bin"), (engine::Vec2{backgroundX, -813.0f}));
    EXPECT_TRUE(p.shown("lineInventory"));
    EXPECT_FLOAT_EQ(p.game->find("inventoryButton")->localScale().y, toggleScaleY);
}

TEST(InventoryPanel, PageButtonsDoNothingWhileCollapsed)
{
    Panel p;
    // The press on page 3 must not even be remembered: invPage stays 1, so the next expansion
    // would not jump to a page picked while the panel was closed.
    p.game->run("press inventoryButton\nframes 1\npress page3Button\nframes 1");
    EXPECT_EQ(p.world.invPage, 1);
    EXPECT_EQ(p.pages(), (std::vector<bool>{false, false, false}));
    EXPECT_FLOAT_EQ(p.anchored("inventoryBG").y, 69.0f);
    EXPECT_FALSE(p.shown("lineInventory"));
}

TEST(InventoryPanel, PageOneAndThreeFromPageTwo)
{
    Panel p;
    p.game->run("press page3Button\nframes 1");
    EXPECT_EQ(p.pages(), (std::vector<bool>{false, false, true}));
    EXPECT_FLOAT_EQ(p.anchored("bin").y, -813.0f);
    p.game->run("press page1Button\nframes 1");
    EXPECT_EQ(p.world.invPage, 1);
    EXPECT_EQ(p.pages(), (std::vector<bool>{true, false, false}));
    EXPECT_FLOAT_EQ(p.anchored("inventoryBG").y, 15.5f);
    EXPECT_FLOAT_EQ(p.anchored("bin").y, -394.0f);
}

TEST(ThingsList, OpeningHidesTheBannerAndClosingShowsItUnlessTheViewIsRaised)
{
    Panel p;
    // The reference follows the live recording, so each later comparison covers the full history
    // of calls since the start and also fails on an extra one.
    const auto& calls = recordingOf(*p.game).calls;
    p.game->run("frames 1\npress thingsButton\nframes 1");
    EXPECT_EQ(calls, (std::vector<std::string>{"HideBanner"}));
    for (const char* n : {"invList", "invLine1", "invLine2", "invBG", "xButton"})
    {
        EXPECT_TRUE(p.shown(n)) << n;
    }
    // The flag stays false although the banner was just hidden: it follows the raised view, not
    // the list.
    EXPECT_FALSE(p.world.bannerHiden);

    p.game->run("press xButton\nframes 1");
    EXPECT_EQ(calls, (std::vector<std::string>{"HideBanner", "ShowBanner"}));
    for (const char* n : {"invList", "invLine1", "invLine2", "invBG", "xButton"})
    {
        EXPECT_FALSE(p.shown(n)) << n;
    }

    // With the view raised the banner stays hidden after closing.
    p.game->engine().mainCamera()->object().setPosition({0.0f, 0.0f});
    p.game->run("frames 1");
    // The frame before this lets the controller notice the new camera height; without the flag
    // set, closing the list would show the banner again.
    ASSERT_TRUE(p.world.bannerHiden);
    p.game->run("press thingsButton\nframes 1\npress xButton\nframes 1");
    // Raising the view, opening and closing add two HideBanner calls and no second ShowBanner.
    EXPECT_EQ(calls, (std::vector<std::string>{"HideBanner", "ShowBanner", "HideBanner", "HideBanner"}));
}

TEST(InventoryCell, OffsetsFromTheLayoutLines)
{
    const int lines[3] = {-96, -490, -490};
    struct Case
    {
        int category;
        engine::Vec2 pos;
        int s;
        int s2;
    };
    // The position is cut to whole numbers towards zero and subtracted: s = -330 - x, s2 = the
    // category's line - y. In the first case -171.7 becomes -171 and 0.9 becomes 0, giving -159
    // and -96; rounding down would have given -158. Categories 0 and 4 have no line, so s2 is 0
    // whatever y is, while s is still worked out.
    const Case cases[] = {{1, {-171.7f, 0.9f}, -330 + 171, -96},
                          {2, {57.9f, -12.5f}, -330 - 57, -490 + 12},
                          {3, {0.0f, 100.0f}, -330, -590},
                          {0, {10.0f, 10.0f}, -340, 0},
                          {4, {0.0f, 0.0f}, -330, 0}};
    for (const Case& c : cases)
    {
        const CellOffsets o = cellOffsets(-330, lines, c.category, c.pos);
        EXPECT_EQ(o.s, c.s) << c.category;
        EXPECT_EQ(o.s2, c.s2) << c.category;
    }
}

TEST(InventoryCell, StartsFromItsAnchoredPosition)
{
    auto game = gameWithHooks();
    // One frame has to pass first, so that the cell has started and filled in the values read
    // below.
    game->run("frames 1");
    const createInstance& cell = *game->get<createInstance>("Stick2Cell");
    const engine::UIRect& rect = *game->get<engine::UIRect>("Stick2Cell");
    EXPECT_EQ(cell.startedPos, rect.anchoredPosition);
    // The same truncating formula as cellOffsets, here with the first line, -96, because the cell
    // is in category 1.
    EXPECT_EQ(cell.s, -330 - static_cast<int>(rect.anchoredPosition.x));
    EXPECT_EQ(cell.s2, -96 - static_cast<int>(rect.anchoredPosition.y));
}

TEST(InventoryCell, EveryTapSpawnsARegisteredCopyAtTheViewsMiddle)
{
    auto game = gameWithHooks();
    game->run("frames 1");
    game->dump(); // forget the sounds played so far
    // The view is moved off its starting place so that a copy put at a fixed x, or at the old
    // camera's x, would be noticed.
    game->engine().mainCamera()->object().setPosition({3.0f, 15.0f});
    game->run("press crateCell\nframes 1\npress crateCell\nframes 1");
    const display& world = controllerOf(*game);
    // One entry is registered before any tap, so the two copies make three and copy k is found at
    // index k + 1.
    ASSERT_EQ(world.globalList.size(), 3u);
    for (int k = 0; k < 2; ++k)
    {
        // Both copies bear the same name, so the second argument picks which of them is meant.
        engine::Object* copy = game->engine().scene().find("crate(Clone)", k);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(world.globalList[static_cast<std::size_t>(k) + 1].get(), copy);
        EXPECT_TRUE(copy->activeInHierarchy());
        EXPECT_FLOAT_EQ(copy->z, 100.0f);
        EXPECT_NEAR(copy->position().x, 3.0f, 1e-4f);
    }
    // The second copy sits where it appeared, at height 1.5 far below the raised view.
    EXPECT_NEAR(game->find("crate(Clone)")->position().y, 1.5f, 1e-4f);

    const json sounds = game->dump()["sounds"];
    int swishes = 0;
    for (const auto& s : sounds)
    {
        // Both the clip and the object must match, so other sounds, or a swish played by the cell
        // itself, do not count. Two taps have to give exactly two.
        swishes += s["clip"] == "swish" && s["object"] == game->find("MainCamera")->id() ? 1 : 0;
    }
    EXPECT_EQ(swishes, 2);
    EXPECT_EQ(world.audioSource->clip, game->get<createInstance>("crateCell")->swish);
}

TEST(InventoryCell, EveryCellOfPageOneSpawnsItsItem)
{
    auto game = gameWithHooks();
    game->run("frames 1");
    const std::pair<const char*, const char*> cells[] = {{"StickCell", "Stick(Clone)"},
                                                         {"Stick2Cell", "Stick2(Clone)"},
                                                         {"Stick3Cell", "Stick3(Clone)"},
                                                         {"crateCell", "crate(Clone)"}};
    for (const auto& [cell, copy] : cells)
    {
        // The cells are pressed without choosing a page first, as page one is the one shown at the
        // start.
        game->run(std::string("press ") + cell + "\nframes 1");
        EXPECT_NE(game->find(copy), nullptr) << cell;
    }
}

TEST(InventoryCell, CellsStillSpawnWhileTheThingsListIsShown)
{
    auto game = gameWithHooks();
    // The cell is pressed with the list still open, so opening it must not switch the inventory's
    // cells off.
    game->run("press thingsButton\nframes 1\npress StickCell\nframes 1");
    EXPECT_NE(game->find("Stick(Clone)"), nullptr);
}

TEST(InventoryButtons, FirstButtonAfterFiftySecondsShowsOneInterstitial)
{
    auto game = gameWithHooks();
    display& world = controllerOf(*game);
    RecordingHooks& ads = recordingOf(*game);
    ads.loaded = true;
    // Setting the timer just short of fifty saves simulating the whole wait; the two frames carry
    // it over the limit, which the assertion on adReady confirms.
    game->run("set MainCamera display adTimer 49.99\nframes 2");
    ASSERT_TRUE(world.adReady);
    game->run("press page2Button\nframes 1\npress page1Button\nframes 1\npress inventoryButton\nframes 1");
    // Three buttons were pressed but the list holds a single showInit followed by a single
    // loadNewAd. The first press uses up adReady, so the other two find nothing due.
    EXPECT_EQ(ads.calls, (std::vector<std::string>{"showInit", "loadNewAd"}));
    EXPECT_FALSE(world.adReady);
}

} // namespace
