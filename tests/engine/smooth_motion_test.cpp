// Bodies are drawn between their last two physics steps, so motion is smooth at 60 and 120 frames a
// second while physics steps at 50; game logic and dumps keep the physics pose.
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/render.h"
#include "engine/render/renderer.h"
#include "engine/scene/behaviour.h"
#include "tests/support/test_world.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <optional>
#include <unistd.h>

using namespace ragbox;
using namespace ragbox::engine;
using nlohmann::json;
using ragbox::testing::TestWorld;
using ragbox::testing::TestWorldBuilder;

namespace
{

constexpr Vec2 kView{640.0f, 360.0f};
constexpr float kCameraSize = 10.0f; // 18 pixels a world unit in the view above

// Ties a line from the crate to a fixed point every frame, as the rope tool ties its ends.
class lineToCrate : public Behaviour
{
  public:
    static constexpr const char* kTypeName = "lineToCrate";
    Ref<Object> crate;
    void describe(FieldVisitor& f) override { f.field("crate", crate); }
    void onUpdate() override
    {
        if (auto* line = object().getComponent<LineRenderer>(); line && crate)
        {
            line->setPosition(0, crate->position());
            line->setPosition(1, {0.0f, 10.0f});
        }
    }
};

struct SmoothMotion : ::testing::TestWithParam<int>
{
    std::filesystem::path dir;

    void SetUp() override
    {
        dir = std::filesystem::temp_directory_path() /
              ("ragbox_smooth_" + std::to_string(::getpid()) + "_" + std::to_string(GetParam()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    float frameSeconds() const { return 1.0f / static_cast<float>(GetParam()); }

    // A camera, a red crate (with a badge it carries) falling fast from the top, a post no body drives, and a
    // line tied to the crate.
    TestWorld world()
    {
        const std::filesystem::path svg = dir / "red.svg";
        std::ofstream(svg) << "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>"
                              "<rect width='100' height='100' fill='#ff0000'/></svg>";
        TestWorldBuilder builder;
        builder.fixtureAssets().engineTypesOnly().type<lineToCrate>().viewPixels(kView);
        builder.assets().addSprite(
            {.name = "red", .file = svg.string(), .pixelSize = {100, 100}, .pixelsPerUnit = 100});
        builder.scene(json::array({
            {{"name", "Main Camera"},
             {"tag", "MainCamera"},
             {"components",
              json::array(
                  {{{"type", "camera"}, {"orthographicSize", kCameraSize}, {"background", {0, 0, 0}}}})}},
            {{"name", "crate"},
             {"position", {0, 8}},
             {"components", json::array({{{"type", "rigidbody"}},
                                         {{"type", "box"}, {"size", {1, 1}}},
                                         {{"type", "spriteRenderer"}, {"sprite", "red"}}})},
             {"children", json::array({{{"name", "badge"}, {"position", {1, 0}}}})}},
            {{"name", "post"}, {"position", {3, 0}}},
            {{"name", "rope"},
             {"components",
              json::array({{{"type", "lineRenderer"}}, {{"type", "lineToCrate"}, {"crate", "crate"}}})}},
        }));
        TestWorld w = builder.build();
        w.get<RigidBody>("crate")->setVelocity({0.0f, -20.0f});
        w.get<RigidBody>("crate")->setAngularVelocity(90.0f);
        return w;
    }

    static Pose drawn(TestWorld& w, const std::string& name)
    {
        return w.engine().drawnPoses().objectPose(*w.find(name), w.engine().time().stepFraction());
    }

    // The topmost screen row showing the red crate, from a headless frame written as a screenshot is.
    std::optional<int> topRedRow(TestWorld& w, HeadlessCanvas& canvas)
    {
        canvas.renderer().draw(w.engine());
        const std::string png = (dir / "shot.png").string();
        EXPECT_TRUE(canvas.renderer().savePng(png));
        SDL_Surface* loaded = IMG_Load(png.c_str());
        SDL_Surface* rgba = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        SDL_FreeSurface(loaded);
        std::optional<int> top;
        for (int y = 0; rgba && y < rgba->h && !top; ++y)
        {
            for (int x = 0; x < rgba->w; ++x)
            {
                const auto* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
                if (p[0] > 200 && p[1] < 60 && p[2] < 60)
                {
                    top = y;
                    break;
                }
            }
        }
        SDL_FreeSurface(rgba);
        return top;
    }
};

TEST_P(SmoothMotion, AFallingBodyIsDrawnFurtherDownOnEveryFrame)
{
    TestWorld w = world();
    w.frames(3, frameSeconds()); // past the first step, so there are two poses to draw between
    float lastDrawn = drawn(w, "crate").position.y;
    float lastPhysics = w.find("crate")->position().y;
    int framesWithoutAStep = 0;
    for (int frame = 0; frame < 24; ++frame)
    {
        w.frames(1, frameSeconds());
        const float physics = w.find("crate")->position().y;
        const float shown = drawn(w, "crate").position.y;
        EXPECT_LT(shown, lastDrawn) << "frame " << frame;
        // Drawn no further than the last step, and at most one step behind it.
        EXPECT_GE(shown, physics - 1e-4f) << "frame " << frame;
        const float oneStep = -w.get<RigidBody>("crate")->velocity().y * 0.02f;
        EXPECT_LE(shown - physics, oneStep + 1e-4f) << "frame " << frame;
        framesWithoutAStep += physics == lastPhysics ? 1 : 0;
        lastDrawn = shown;
        lastPhysics = physics;
    }
    // Some frames ran no physics step at all, and the game and its dump still read the physics pose.
    EXPECT_GT(framesWithoutAStep, 0);
    const json state = w.dump();
    EXPECT_FLOAT_EQ((*TestWorld::object(state, "crate"))["y"].get<float>(), lastPhysics);
}

TEST_P(SmoothMotion, TheDrawnPictureMovesOnEveryFrame)
{
    TestWorld w = world();
    HeadlessCanvas canvas(static_cast<int>(kView.x), static_cast<int>(kView.y));
    w.frames(3, frameSeconds());
    std::optional<int> last = topRedRow(w, canvas);
    ASSERT_TRUE(last);
    for (int frame = 0; frame < 12; ++frame)
    {
        w.frames(1, frameSeconds());
        const std::optional<int> row = topRedRow(w, canvas);
        ASSERT_TRUE(row) << "frame " << frame;
        EXPECT_GT(*row, *last) << "frame " << frame;
        last = row;
    }
}

TEST_P(SmoothMotion, WhatABodyCarriesAndItsRopeLineMoveWithItsDrawnPose)
{
    TestWorld w = world();
    w.frames(3, frameSeconds());
    for (int frame = 0; frame < 12; ++frame)
    {
        w.frames(1, frameSeconds());
        const Pose crate = drawn(w, "crate");
        const Pose badge = drawn(w, "badge");
        const Vec2 expected = crate.position + rotate({1.0f, 0.0f}, crate.rotation);
        EXPECT_NEAR(badge.position.x, expected.x, 1e-3f) << "frame " << frame;
        EXPECT_NEAR(badge.position.y, expected.y, 1e-3f) << "frame " << frame;
        EXPECT_NEAR(badge.rotation, crate.rotation, 1e-3f) << "frame " << frame;

        const auto ends = w.engine().drawnPoses().linePoints(*w.get<LineRenderer>("rope"),
                                                             w.engine().time().stepFraction());
        EXPECT_NEAR(ends[0].x, crate.position.x, 1e-3f) << "frame " << frame;
        EXPECT_NEAR(ends[0].y, crate.position.y, 1e-3f) << "frame " << frame;
    }
    // An object that no body drives is drawn where it is.
    const Pose post = drawn(w, "post");
    EXPECT_EQ(post.position, (Vec2{3.0f, 0.0f}));
}

TEST_P(SmoothMotion, ATeleportedBodyIsDrawnWhereItWentAtOnce)
{
    TestWorld w = world();
    w.frames(5, frameSeconds());
    Object& crate = *w.find("crate");
    crate.setPosition({4.0f, -2.0f});
    EXPECT_EQ(drawn(w, "crate").position, (Vec2{4.0f, -2.0f}));
    EXPECT_EQ(drawn(w, "badge").position, w.find("badge")->position());
    // From the next step on it blends again, from where it went.
    for (int frame = 0; frame < 4; ++frame)
    {
        w.frames(1, frameSeconds());
        const float shown = drawn(w, "crate").position.y;
        EXPECT_LE(shown, -2.0f) << "frame " << frame;
        EXPECT_GE(shown, crate.position().y - 1e-4f) << "frame " << frame;
    }
}

INSTANTIATE_TEST_SUITE_P(DisplayRates, SmoothMotion, ::testing::Values(60, 120),
                         [](const ::testing::TestParamInfo<int>& info)
                         { return std::to_string(info.param) + "Hz"; });

} // namespace
