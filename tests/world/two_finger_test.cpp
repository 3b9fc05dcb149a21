// Two fingers on the view: a pinch zooms about the fingers within the zoom limits, two fingers dragged
// together pan; neither starts while a finger holds something, and one finger keeps dragging as before.
#include "tests/world/world_scene.h"

#include "engine/render/render.h"

#include <gtest/gtest.h>

#include <string>

using namespace ragbox;
using namespace ragbox::testing;

namespace
{

std::string px(float x, float y)
{
    return std::to_string(x) + " " + std::to_string(y) + " px";
}

// Two fingers go down at (x1, y) and (x2, y), then move to (x1b, yb) and (x2b, yb) in four frames.
std::string twoFingers(float x1, float x2, float y, float x1b, float x2b, float yb)
{
    std::string s = "touch begin 0 " + px(x1, y) + "\ntouch begin 1 " + px(x2, y) + "\nframes 2\n";
    for (int i = 1; i <= 4; ++i)
    {
        const float f = i / 4.0f;
        s += "touch move 0 " + px(x1 + (x1b - x1) * f, y + (yb - y) * f) + "\ntouch move 1 " +
             px(x2 + (x2b - x2) * f, y + (yb - y) * f) + "\nframes 1\n";
    }
    return s;
}

const char* kLift = "touch end 0 0 0 px\ntouch end 1 0 0 px\nframes 2";

struct PinchCase
{
    const char* name;
    float from; // pixels between the fingers at the start
    float to;   // and at the end
    float size; // the orthographic size then (5 at start)
};

class Pinch : public ::testing::TestWithParam<PinchCase>
{
};

TEST_P(Pinch, ZoomsAboutTheFingersWithinTheLimits)
{
    const PinchCase& c = GetParam();
    auto game = gameWithHooks();
    engine::Camera& camera = *game->engine().mainCamera();
    ASSERT_FLOAT_EQ(camera.orthographicSize, 5.0f);
    const float mid = 640.0f;
    game->run("frames 2");
    const engine::Vec2 under = camera.screenToWorld({mid, 450.0f});
    game->run(twoFingers(mid - c.from / 2, mid + c.from / 2, 450, mid - c.to / 2, mid + c.to / 2, 450));
    EXPECT_NEAR(camera.orthographicSize, c.size, 1e-3f);
    const engine::Vec2 after = camera.screenToWorld({mid, 450.0f});
    EXPECT_NEAR(after.x, under.x, 0.02f) << "the point under the fingers stays under them";
    if (c.size > 3.0f && c.size < 10.0f)
    {
        EXPECT_NEAR(after.y, under.y, 0.02f);
    }
    // Lifted, the view stays as the fingers left it.
    game->run(kLift);
    game->run("frames 5");
    EXPECT_NEAR(camera.orthographicSize, c.size, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Spreads, Pinch,
                         ::testing::Values(PinchCase{"SpreadZoomsIn", 200, 250, 4.0f},
                                           PinchCase{"CloseZoomsOut", 250, 200, 6.25f},
                                           PinchCase{"FarSpreadStopsAtThree", 100, 600, 3.0f},
                                           PinchCase{"TightPinchStopsAtTen", 600, 100, 10.0f}),
                         [](const ::testing::TestParamInfo<PinchCase>& info)
                         { return std::string(info.param.name); });

TEST(TwoFingers, DraggedTogetherPanTheCameraTheOtherWay)
{
    auto game = gameWithHooks();
    engine::Object& view = game->engine().mainCamera()->object();
    game->run("frames 2");
    const engine::Vec2 start = view.position();
    // 144 pixels of a 720-pixel view 10 units high: 2 units.
    game->run(twoFingers(500, 700, 450, 644, 844, 450));
    EXPECT_NEAR(view.position().x, start.x - 2.0f, 0.01f);
    EXPECT_NEAR(view.position().y, start.y, 0.01f);
    EXPECT_FLOAT_EQ(game->engine().mainCamera()->orthographicSize, 5.0f);
    game->run(kLift);
    // Far beyond the pan rectangle, the camera stops at its edge.
    game->run(twoFingers(200, 300, 400, 1200, 1300, 100));
    game->run(twoFingers(200, 300, 400, 1200, 1300, 100));
    game->run(twoFingers(200, 300, 400, 1200, 1300, 100));
    EXPECT_GE(view.position().x, -25.0f);
    EXPECT_LE(view.position().y, 17.72f);
}

TEST(TwoFingers, WhileAFingerHoldsAFigureTheSecondFingerMovesNoView)
{
    auto game = gameWithHooks();
    game->run("spawn Stick 3 -2\nframes 60");
    engine::Object& head = *game->find("Stick(Clone)")->child(0);
    engine::Camera& camera = *game->engine().mainCamera();
    const engine::Vec2 start = camera.object().position();
    const engine::Vec2 grabbed = head.position();
    const std::string at = std::to_string(grabbed.x) + " " + std::to_string(grabbed.y);
    // The first finger is the pointer and a touch; it takes the head and drags it to the left.
    game->run("pointer down " + at + "\ntouch begin 0 " + at +
              "\nframes 2\ntouch begin 1 200 300 px\nframes 2");
    ASSERT_EQ(controllerOf(*game).pressedInst.get(), &head);
    for (int i = 1; i <= 10; ++i)
    {
        const std::string p =
            std::to_string(grabbed.x - 0.3f * i) + " " + std::to_string(grabbed.y + 0.1f * i);
        game->run("pointer move " + p + "\ntouch move 0 " + p + "\ntouch move 1 " + px(200 + 30.0f * i, 300) +
                  "\nframes 1");
    }
    EXPECT_EQ(camera.object().position().x, start.x);
    EXPECT_FLOAT_EQ(camera.orthographicSize, 5.0f);
    EXPECT_LT(head.position().x, grabbed.x - 2.0f) << "the held figure is dragged";
}

TEST(TwoFingers, OneFingerAloneAndAFingerOnTheToolbarStartNoGesture)
{
    auto game = gameWithHooks();
    engine::Camera& camera = *game->engine().mainCamera();
    game->run("frames 2");
    const engine::Vec2 start = camera.object().position();
    game->run(
        "touch begin 0 500 400 px\nframes 1\ntouch move 0 700 300 px\nframes 2\ntouch end 0 700 300 px\n"
        "frames 2");
    EXPECT_EQ(camera.object().position().x, start.x) << "one finger pans only in pan mode";
    // The zoom-in button is at the top left.
    game->run(twoFingers(40, 600, 40, 40, 900, 40));
    EXPECT_EQ(camera.object().position().x, start.x);
    EXPECT_FLOAT_EQ(camera.orthographicSize, 5.0f);
}

} // namespace
