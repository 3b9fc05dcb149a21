// The things list that the toolbar's list button opens: every item of the inventory with its cell's picture
// and a plain name, page by page, and what the buttons do; a finger scrolls it; its X covers no other
// button on the phone-shaped windows.
#include "tests/world/world_scene.h"

#include "engine/ui/ui.h"
#include "world/create_instance.h"
#include "world/scroll_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ragbox;
using namespace ragbox::testing;

namespace
{

using Rect = engine::UIRect::ScreenRect;

bool overlap(const Rect& a, const Rect& b)
{
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool inside(const Rect& inner, const Rect& outer)
{
    const float slack = 0.5f; // rounding of scaled reference pixels
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
           inner.x + inner.w <= outer.x + outer.w + slack && inner.y + inner.h <= outer.y + outer.h + slack;
}

std::string show(const Rect& r)
{
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.w) + " x " +
           std::to_string(r.h) + ")";
}

struct Cell
{
    int page;
    std::string item;
    const engine::Sprite* picture;
};

// Every cell of the inventory's three pages, as the scene holds them.
std::vector<Cell> inventoryCells(TestWorld& game)
{
    std::vector<Cell> cells;
    for (int page = 1; page <= 3; ++page)
    {
        for (engine::Object* cell : game.find("invL" + std::to_string(page))->children())
        {
            if (const createInstance* c = cell->getComponent<createInstance>())
            {
                cells.push_back({page, c->realItem ? c->realItem->name : cell->name,
                                 cell->getComponent<engine::Image>()->sprite});
            }
        }
    }
    return cells;
}

engine::Object* child(engine::Object* parent, const std::string& name)
{
    if (!parent)
    {
        return nullptr;
    }
    for (engine::Object* c : parent->children())
    {
        if (c->name == name)
        {
            return c;
        }
    }
    return nullptr;
}

// The y of a row's top edge in the content, reference pixels down from its top.
float rowTop(engine::Object* row)
{
    return -row->getComponent<engine::UIRect>()->anchoredPosition.y;
}

// A phone held sideways, 780 x 360 CSS pixels at 3 device pixels each.
constexpr engine::Vec2 kPhone{2340.0f, 1080.0f};

class ThingsListOpen : public ::testing::Test
{
  protected:
    TestWorld game = TestWorldBuilder().gameScene().viewPixels(kPhone).build();
    scrollList* list = nullptr;
    engine::Object* rows = nullptr;

    void SetUp() override
    {
        game.run("frames 1\npress thingsButton\nframes 1");
        list = game.get<scrollList>("invList");
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(game.find("invList")->activeInHierarchy());
        rows = list->content.get();
        ASSERT_NE(rows, nullptr);
    }

    Rect window() { return game.get<engine::UIRect>("invList")->screenRect(); }

    // A finger drag inside the list's window, from its middle, by dy window pixels (negative: up).
    void drag(float dy)
    {
        const Rect w = window();
        const float x = w.x + 0.5f * w.w;
        const float y = w.y + 0.5f * w.h;
        const auto at = [&](float yy) { return std::to_string(x) + " " + std::to_string(yy) + " px"; };
        game.run("pointer down " + at(y) + "\nframes 2\npointer move " + at(y + dy / 2) + "\nframes 1\n" +
                 "pointer move " + at(y + dy) + "\nframes 1\npointer up " + at(y + dy) + "\nframes 1");
    }

    // The rows shown now; each must lie wholly inside the window.
    std::vector<std::string> shownRows()
    {
        std::vector<std::string> names;
        const Rect w = window();
        for (engine::Object* row : rows->children())
        {
            if (row->activeInHierarchy())
            {
                names.push_back(row->name);
                const Rect r = row->getComponent<engine::UIRect>()->screenRect();
                EXPECT_TRUE(inside(r, w)) << row->name << " " << show(r) << " outside " << show(w);
            }
        }
        return names;
    }

    bool shown(const std::string& row) { return child(rows, row)->activeInHierarchy(); }
};

TEST_F(ThingsListOpen, ListsEveryItemWithItsPictureAndANamePageByPage)
{
    const std::vector<Cell> cells = inventoryCells(game);
    ASSERT_GT(cells.size(), 60u);
    for (const Cell& cell : cells)
    {
        engine::Object* row = child(rows, cell.item + "Thing");
        ASSERT_NE(row, nullptr) << cell.item << " is not listed";
        const engine::Image* picture = child(row, "picture")->getComponent<engine::Image>();
        EXPECT_NE(picture->sprite, nullptr) << cell.item;
        EXPECT_EQ(picture->sprite, cell.picture) << cell.item << " shows another picture than its cell";
        const engine::Text* name = child(row, "name")->getComponent<engine::Text>();
        EXPECT_FALSE(name->text.empty()) << cell.item;
        EXPECT_NE(name->text, cell.item) << cell.item << " is listed by its template's name";
        // Grouped by page: below its page's heading, above the next one's.
        EXPECT_GT(rowTop(row), rowTop(child(rows, "page" + std::to_string(cell.page) + "Heading")))
            << cell.item;
        if (engine::Object* next = child(rows, "page" + std::to_string(cell.page + 1) + "Heading"))
        {
            EXPECT_LT(rowTop(row), rowTop(next)) << cell.item;
        }
    }
    // Plain names, not the data's.
    struct Named
    {
        const char* item;
        const char* name;
    };
    for (const Named& n : {Named{"top1", "Tank"}, Named{"cannon1", "Cannon"}, Named{"buldozer1", "Bulldozer"},
                           Named{"sanke1", "Car"}, Named{"jabuka1", "Apple: +2 health"},
                           Named{"spric6", "Lime syringe: poisons"}})
    {
        EXPECT_EQ(
            child(child(rows, std::string(n.item) + "Thing"), "name")->getComponent<engine::Text>()->text,
            n.name);
    }
}

TEST_F(ThingsListOpen, SaysWhatEachToolbarButtonDoesWithItsPicture)
{
    for (const char* button : {"zoomInButton", "zoomOutButton", "moveButton", "ropeButton", "deleteAllButton",
                               "thingsButton", "inventoryButton", "bin"})
    {
        engine::Object* row = child(rows, std::string(button) + "Help");
        ASSERT_NE(row, nullptr) << button;
        EXPECT_EQ(child(row, "picture")->getComponent<engine::Image>()->sprite,
                  game.get<engine::Image>(button)->sprite)
            << button;
        EXPECT_FALSE(child(row, "name")->getComponent<engine::Text>()->text.empty()) << button;
    }
    EXPECT_EQ(child(child(rows, "zoomInButtonHelp"), "name")->getComponent<engine::Text>()->text, "Zoom in");
}

TEST_F(ThingsListOpen, AFingerScrollsItWithinItsEndsShowingOnlyWholeRows)
{
    EXPECT_FLOAT_EQ(list->offset, 0.0f);
    EXPECT_TRUE(shown("zoomInButtonHelp"));
    EXPECT_FALSE(shown("kisaMasina1Thing"));
    const std::size_t firstScreen = shownRows().size();
    EXPECT_GE(firstScreen, 4u);
    // The content is several windows tall.
    EXPECT_GT(list->maxOffset(), 3.0f * window().h);

    // One reference pixel is one window pixel at this size: a drag up by 300 scrolls by 300.
    drag(-300.0f);
    EXPECT_NEAR(list->offset, 300.0f, 0.5f);
    EXPECT_FALSE(list->dragging);
    EXPECT_FALSE(shown("zoomInButtonHelp"));
    EXPECT_FALSE(shownRows().empty());

    // Past the bottom it stops at the last row, which shows whole.
    drag(-20000.0f);
    EXPECT_FLOAT_EQ(list->offset, list->maxOffset());
    EXPECT_TRUE(shown("kisaMasina1Thing"));
    EXPECT_FALSE(shown("zoomInButtonHelp"));
    shownRows();

    // A drag that starts outside the window does not scroll.
    const Rect w = window();
    const std::string outside = std::to_string(w.x + 10.0f) + " " + std::to_string(w.y - 40.0f) + " px";
    game.run("pointer down " + outside + "\nframes 2\npointer move " + std::to_string(w.x + 10.0f) + " " +
             std::to_string(w.y + 400.0f) + " px\nframes 1\npointer up 0 0 px\nframes 1");
    EXPECT_FLOAT_EQ(list->offset, list->maxOffset());

    // And back down to the top.
    drag(20000.0f);
    EXPECT_FLOAT_EQ(list->offset, 0.0f);
    EXPECT_TRUE(shown("zoomInButtonHelp"));
    EXPECT_EQ(shownRows().size(), firstScreen);

    game.run("press xButton\nframes 1");
    for (const char* n : {"invList", "invBG", "xButton"})
    {
        EXPECT_FALSE(game.find(n)->activeInHierarchy()) << n;
    }
    // Nothing was grabbed or spawned by the drags through the list.
    EXPECT_EQ(game.countNamed("Stick(Clone)"), 0);
}

class ThingsListLayout : public ::testing::TestWithParam<engine::Vec2>
{
};

TEST_P(ThingsListLayout, TheXCoversNoOtherButtonWhateverThePanelShows)
{
    TestWorld game = TestWorldBuilder().gameScene().viewPixels(GetParam()).build();
    const Rect screen{0.0f, 0.0f, GetParam().x, GetParam().y};
    // Collapsed, then each page expanded.
    for (const char* panel :
         {"inventoryButton", "inventoryButton", "page2Button", "page3Button", "page1Button"})
    {
        game.run(std::string("press ") + panel + "\nframes 1\npress thingsButton\nframes 1");
        const Rect x = game.get<engine::UIRect>("xButton")->screenRect();
        const Rect background = game.get<engine::UIRect>("invBG")->screenRect();
        EXPECT_TRUE(inside(x, background)) << "after " << panel << ": X " << show(x);
        EXPECT_TRUE(inside(background, screen)) << show(background);
        EXPECT_TRUE(inside(game.get<engine::UIRect>("invList")->screenRect(), background));
        for (engine::Object* element : engine::uiElementsInDrawOrder(game.engine()))
        {
            if (element->name == "xButton" || !element->getComponent<engine::Button>())
            {
                continue;
            }
            const Rect b = element->getComponent<engine::UIRect>()->screenRect();
            EXPECT_FALSE(overlap(x, b))
                << "after " << panel << " the X " << show(x) << " covers " << element->name << " " << show(b);
        }
        game.run("press xButton\nframes 1");
    }
}

INSTANTIATE_TEST_SUITE_P(PhoneWindows, ThingsListLayout,
                         ::testing::Values(engine::Vec2{2340.0f, 1080.0f}, engine::Vec2{1280.0f, 720.0f},
                                           engine::Vec2{2400.0f, 1080.0f}, engine::Vec2{780.0f, 360.0f},
                                           engine::Vec2{1024.0f, 768.0f}, engine::Vec2{2048.0f, 1536.0f}),
                         [](const ::testing::TestParamInfo<engine::Vec2>& info)
                         {
                             return std::to_string(static_cast<int>(info.param.x)) + "x" +
                                    std::to_string(static_cast<int>(info.param.y));
                         });

} // namespace
