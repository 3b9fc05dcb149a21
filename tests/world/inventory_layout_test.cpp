// The inventory's layout on the phone-shaped windows: each page panel, with room for every cell it can hold,
// lies inside the window and clear of the toolbar and of the trash bin (grown as under the pointer), and
// every cell lies inside its page panel.
#include "tests/world/world_scene.h"

#include "engine/ui/ui.h"
#include "world/bin.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace ragbox;
using namespace ragbox::testing;

namespace
{

// The trash bin grows by 0.15 of its size in x and y while the pointer is over it.
constexpr float kBinHoverGrowth = 0.15f;

using Rect = engine::UIRect::ScreenRect;

// The comparisons are strict, so rectangles that only share an edge do not overlap: with a
// spanning 0 to 10 and b starting at 10, the test 10 < 10 is false.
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

// A rectangle grown about its centre by a fraction of its size.
Rect grown(const Rect& r, float by)
{
    // Offsets are taken from r, which stays unchanged. With x 100, width 50 and by 0.2, x becomes
    // 95 and the width 60, so the centre stays at 125.
    Rect g = r;
    g.x -= r.w * by / 2.0f;
    g.y -= r.h * by / 2.0f;
    g.w *= 1.0f + by;
    g.h *= 1.0f + by;
    return g;
}

std::string show(const Rect& r)
{
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.w) + " x " +
           std::to_string(r.h) + ")";
}

// The parameter is the window size in pixels.
class InventoryLayout : public ::testing::TestWithParam<engine::Vec2>
{
};

} // namespace

TEST_P(InventoryLayout, PagesFitTheWindowClearOfTheToolbarAndTheBin)
{
    const engine::Vec2 view = GetParam();
    TestWorld game = TestWorldBuilder().gameScene().viewPixels(view).build();
    game.run("frames 2");
    const Rect window{0.0f, 0.0f, view.x, view.y};
    const char* toolbar[] = {"zoomInButton", "zoomOutButton",   "moveButton",
                             "ropeButton",   "deleteAllButton", "thingsButton"};
    for (int page = 1; page <= 3; ++page)
    {
        const std::string panelName = "invL" + std::to_string(page);
        game.run("press page" + std::to_string(page) + "Button\nframes 2");
        const Rect panel = game.get<engine::UIRect>(panelName)->screenRect();
        const Rect binRect = grown(game.get<engine::UIRect>("bin")->screenRect(), kBinHoverGrowth);
        EXPECT_TRUE(inside(panel, window)) << panelName << " " << show(panel);
        EXPECT_FALSE(overlap(panel, binRect)) << panelName << " " << show(panel) << " bin " << show(binRect);
        EXPECT_TRUE(inside(binRect, window)) << "bin on page " << page << " " << show(binRect);
        for (const char* button : toolbar)
        {
            const Rect b = game.get<engine::UIRect>(button)->screenRect();
            EXPECT_FALSE(overlap(panel, b)) << panelName << " covers " << button;
        }
        for (engine::Object* cell : game.find(panelName)->children())
        {
            const Rect r = cell->getComponent<engine::UIRect>()->screenRect();
            EXPECT_TRUE(inside(r, panel)) << cell->name << " " << show(r) << " outside " << show(panel);
        }
    }
}

// The sizes range from 4:3 (1024 x 768) through 16:9 (1280 x 720) to 20:9 (2400 x 1080), so the
// layout is tried both narrow and very wide.
INSTANTIATE_TEST_SUITE_P(PhoneWindows, InventoryLayout,
                         ::testing::Values(engine::Vec2{1280.0f, 720.0f}, engine::Vec2{2340.0f, 1080.0f},
                                           engine::Vec2{2400.0f, 1080.0f}, engine::Vec2{1024.0f, 768.0f},
                                           engine::Vec2{2048.0f, 1536.0f}),
                         [](const ::testing::TestParamInfo<engine::Vec2>& info)
                         {
                             // Test names may not contain a dot, so the floats are cut to integers
                             // first, giving for example "1280x720". Each size must yield a
                             // different name.
                             return std::to_string(static_cast<int>(info.param.x)) + "x" +
                                    std::to_string(static_cast<int>(info.param.y));
                         });

// On a 6.4-inch 2340 x 1080 phone 110 pixels are about 7 mm, a fingertip: every button the player taps is at
// least that big and 8 pixels clear of its neighbours, and the page buttons stay put when the page changes.
TEST(InventoryLayout, EveryButtonIsAFingertipWideAndThePageButtonsStayPut)
{
    const engine::Vec2 view{2340.0f, 1080.0f};
    TestWorld game = TestWorldBuilder().gameScene().viewPixels(view).build();
    game.run("frames 2");
    const std::vector<std::string> fixed = {
        "zoomInButton",    "zoomOutButton", "moveButton",  "ropeButton",  "deleteAllButton", "thingsButton",
        "inventoryButton", "page1Button",   "page2Button", "page3Button", "detonateButton"};
    std::vector<Rect> before;
    for (const std::string& name : fixed)
    {
        before.push_back(game.get<engine::UIRect>(name)->screenRect());
    }
    for (int page = 1; page <= 3; ++page)
    {
        game.run("press page" + std::to_string(page) + "Button\nframes 2");
        std::vector<std::pair<std::string, Rect>> buttons;
        for (std::size_t i = 0; i < fixed.size(); ++i)
        {
            const Rect r = game.get<engine::UIRect>(fixed[i])->screenRect();
            EXPECT_NEAR(r.x, before[i].x, 0.5f) << fixed[i] << " moved on page " << page;
            EXPECT_NEAR(r.y, before[i].y, 0.5f) << fixed[i] << " moved on page " << page;
            if (fixed[i] != "detonateButton") // the device buttons share one place; one shows at a time
            {
                buttons.emplace_back(fixed[i], r);
            }
            EXPECT_GE(r.w, 110.0f - 0.5f) << fixed[i];
            EXPECT_GE(r.h, 110.0f - 0.5f) << fixed[i];
        }
        for (engine::Object* cell : game.find("invL" + std::to_string(page))->children())
        {
            const Rect r = cell->getComponent<engine::UIRect>()->screenRect();
            EXPECT_GE(r.w, 110.0f - 0.5f) << cell->name;
            EXPECT_GE(r.h, 110.0f - 0.5f) << cell->name;
            buttons.emplace_back(cell->name, r);
        }
        for (std::size_t i = 0; i < buttons.size(); ++i)
        {
            for (std::size_t j = i + 1; j < buttons.size(); ++j)
            {
                EXPECT_FALSE(overlap(grown(buttons[i].second, 0.0f),
                                     [&]
                                     {
                                         Rect g = buttons[j].second;
                                         g.x -= 7.5f;
                                         g.y -= 7.5f;
                                         g.w += 15.0f;
                                         g.h += 15.0f;
                                         return g;
                                     }()))
                    << buttons[i].first << " and " << buttons[j].first
                    << " are less than 8 pixels apart on page " << page;
            }
        }
    }
}
