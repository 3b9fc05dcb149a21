// The time controls and the undo button on the phone-shaped windows: each button is at least 7 mm wide on a
// phone (110 pixels of a 2340 x 1080 screen), lies inside the window and overlaps no other button of the
// toolbar, the promotion banner, the inventory panel or the trash bin.
#include "tests/world/world_scene.h"

#include "engine/ui/ui.h"
#include "world/bin.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ragbox;
using namespace ragbox::testing;

namespace
{

using Rect = engine::UIRect::ScreenRect;

// Measures the toolbar in screen pixels: each case builds the game scene for one window size,
// presses pause and compares the rectangles of the time controls and undo with the window's edges,
// with the other controls and with one another. The minimum size is checked for one window, the
// edges and overlaps for all five. A layout change can therefore fail for one window shape and
// pass for the rest.
bool overlap(const Rect& a, const Rect& b)
{
    // Strict comparisons let rectangles share an edge: one from 0 to 10 and one starting at 10 do
    // not overlap.
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

class ControlsLayout : public ::testing::TestWithParam<engine::Vec2>
{
};

const std::vector<std::string> kTimeControls = {"pauseButton", "slowButton", "normalButton", "stepButton",
                                                "undoButton"};

} // namespace

TEST_P(ControlsLayout, TimeControlsAndUndoAreLargeEnoughAndClearOfTheRest)
{
    const engine::Vec2 view = GetParam();
    TestWorld game = TestWorldBuilder().gameScene().viewPixels(view).build();
    game.run("press pauseButton\nframes 2"); // the step button shows
    const std::vector<std::string> others = {
        "zoomInButton", "zoomOutButton", "moveButton",  "ropeButton", "deleteAllButton",
        "thingsButton", "promoBanner",   "inventoryBG", "invL1",      "bin"};
    for (std::size_t i = 0; i < kTimeControls.size(); ++i)
    {
        const std::string& name = kTimeControls[i];
        const Rect r = game.get<engine::UIRect>(name)->screenRect();
        // The 110-pixel minimum belongs to this screen only; the smaller of width and height has
        // to reach it.
        if (view.x == 2340.0f && view.y == 1080.0f)
        {
            EXPECT_GE(std::min(r.w, r.h), 110.0f) << name << ": 7 mm on a phone";
        }
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= view.x && r.y + r.h <= view.y) << name;
        for (const std::string& other : others)
        {
            Rect o = game.get<engine::UIRect>(other)->screenRect();
            if (other == "bin")
            {
                const float by = bin::kHoverGrowth;
                // The bin is tested at its hovered size, grown about its centre: for a growth of
                // 0.2, x 200 and width 100 become 190 and 120. The right side is computed from the
                // old o before the assignment.
                o = {o.x - o.w * by / 2, o.y - o.h * by / 2, o.w * (1 + by), o.h * (1 + by)};
            }
            EXPECT_FALSE(overlap(r, o)) << name << " overlaps " << other;
        }
        // Starting after i checks each pair once and no button against itself: ten pairs for five
        // buttons.
        for (std::size_t j = i + 1; j < kTimeControls.size(); ++j)
        {
            EXPECT_FALSE(overlap(r, game.get<engine::UIRect>(kTimeControls[j])->screenRect()))
                << name << " overlaps " << kTimeControls[j];
        }
    }
}

INSTANTIATE_TEST_SUITE_P(PhoneWindows, ControlsLayout,
                         ::testing::Values(engine::Vec2{1280.0f, 720.0f}, engine::Vec2{2340.0f, 1080.0f},
                                           engine::Vec2{2400.0f, 1080.0f}, engine::Vec2{1024.0f, 768.0f},
                                           engine::Vec2{2048.0f, 1536.0f}),
                         [](const ::testing::TestParamInfo<engine::Vec2>& info)
                         {
                             // The casts drop the decimals that to_string would give a float, as a
                             // point is not allowed in a test name; the first case becomes
                             // 1280x720.
                             return std::to_string(static_cast<int>(info.param.x)) + "x" +
                                    std::to_string(static_cast<int>(info.param.y));
                         });
