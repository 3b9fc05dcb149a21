// The camera's screen and world mapping, and what a headless draw puts on screen.
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/render.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>

namespace
{

using namespace ragbox::engine;

// Builds a small scene, draws it without a window and checks single pixels of the result against
// positions worked out by hand. A test calls makeEngine first, since the camera and sprite helpers
// reach through the engine, then adds what it needs and takes a picture with drawAndRead. Sprites
// are SVG files written to a folder of the test's own, which also receives the screenshot. Most
// drawing tests use a 200 x 100 view with a camera of size 5, so one unit is 10 pixels and world
// (0, 0) lands on pixel (100, 50).
class RenderTest : public ::testing::Test
{
  protected:
    void makeEngine(Vec2 view)
    {
        EngineDef def;
        def.assets = &assets;
        def.registry = &registry;
        def.viewPixels = view;
        engine = std::make_unique<Engine>(def);
    }

    // The engine must exist already. The tag is what the tests rely on when they ask the engine
    // for its main camera.
    Camera& addCamera(Vec2 position, float size)
    {
        Object& o = engine->scene().createObject("Main Camera");
        o.tag = "MainCamera";
        o.setPosition(position);
        Camera& camera = engine->scene().addComponent<Camera>(o);
        camera.orthographicSize = size;
        camera.background = {0, 0, 0, 1};
        // Hands the engine its own view size again, because the size given at construction arrived
        // before the scene had a camera.
        engine->setViewPixels(engine->viewPixels());
        return camera;
    }

    // A square SVG sprite of one colour, `worldSize` units wide and high.
    const Sprite& squareSprite(const std::string& name, const char* fill, float worldSize = 1.0f,
                               Vec2 pivot = {0.5f, 0.5f}, float widthFactor = 1.0f)
    {
        // The sprite's name is also the file name, so two sprites in one test need different names
        // or the second overwrites the first one's picture.
        const std::filesystem::path file = dir / (name + ".svg");
        const float w = 100.0f * widthFactor;
        // The stream is a temporary that closes at the end of this statement, so the whole picture
        // is on disk before anything loads it.
        std::ofstream(file) << "<svg xmlns='http://www.w3.org/2000/svg' width='" << w
                            << "' height='100'><rect x='0' y='0' width='" << w << "' height='100' fill='"
                            << fill << "'/></svg>";
        Sprite s;
        s.name = name;
        s.file = file.string();
        s.pixelSize = {w, 100.0f};
        // The 100 pixel height spans worldSize units: a worldSize of 2 gives 50 pixels per unit. A
        // widthFactor of 2 doubles only the width, so at worldSize 1 the 200 x 100 picture is 2
        // units by 1.
        s.pixelsPerUnit = 100.0f / worldSize;
        s.pivot = pivot;
        return assets.addSprite(s);
    }

    SpriteRenderer& addSprite(const Sprite& sprite, Vec2 position, float rotation = 0.0f)
    {
        Object& o = engine->scene().createObject(sprite.name);
        o.setPosition(position);
        o.setRotation(rotation);
        SpriteRenderer& r = engine->scene().addComponent<SpriteRenderer>(o);
        // The renderer keeps a pointer, so the sprite has to outlive it; callers pass the
        // reference that assets.addSprite returned, not a local Sprite.
        r.sprite = &sprite;
        return r;
    }

    // Draws a frame and reads it back through a PNG, as a screenshot does.
    SDL_Surface* drawAndRead(HeadlessCanvas& canvas)
    {
        canvas.renderer().draw(*engine);
        const std::string png = (dir / "shot.png").string();
        EXPECT_TRUE(canvas.renderer().savePng(png));
        SDL_Surface* loaded = IMG_Load(png.c_str());
        EXPECT_NE(loaded, nullptr);
        // RGBA32 puts the bytes in the order red, green, blue, alpha on any machine, which is the
        // layout pixel() reads.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        // The fixture owns the surface until TearDown, so a test uses the returned pointer without
        // freeing it.
        shots.emplace_back(rgba, &SDL_FreeSurface);
        return rgba;
    }

    // Expects a surface from drawAndRead and a point inside it, as nothing is range checked. Rows
    // count down from the top, and the row offset uses pitch because a row may be padded beyond
    // width * 4 bytes.
    static SDL_Color pixel(SDL_Surface* s, int x, int y)
    {
        const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }

    void SetUp() override
    {
        // The test's name is part of the path, so tests that use the same sprite names don't share
        // files.
        dir = std::filesystem::temp_directory_path() /
              ("ragbox_render_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
    }
    void TearDown() override
    {
        shots.clear();
        engine.reset();
        std::filesystem::remove_all(dir);
    }

    std::filesystem::path dir;
    Assets assets;
    ComponentRegistry registry;
    // Declared after assets and registry, whose addresses it is given, so it is destroyed before
    // them.
    std::unique_ptr<Engine> engine;
    std::vector<std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>> shots;
};

// Allows each channel to be off by up to 39, so an expected 255 passes from 216 up, which leaves
// room for blending and rounding. Alpha is not compared.
bool isColour(SDL_Color c, int r, int g, int b)
{
    return std::abs(c.r - r) < 40 && std::abs(c.g - g) < 40 && std::abs(c.b - b) < 40;
}

TEST_F(RenderTest, CameraMapsTheEdgesOfTheView)
{
    makeEngine({1280, 720});
    Camera& camera = addCamera({0.0f, -2.53f}, 5.0f);
    // The orthographic size is half the view's height in units: 720 pixels / (2 * 5) = 72.
    EXPECT_FLOAT_EQ(camera.pixelsPerUnit(), 72.0f);
    EXPECT_FLOAT_EQ(camera.aspect(), 1280.0f / 720.0f);

    struct Case
    {
        Vec2 screen;
        Vec2 world;
    };
    const float halfWidth = 5.0f * 1280.0f / 720.0f;
    // Screen y grows downwards and world y upwards. The top edge is therefore -2.53 + 5 = 2.47 and
    // the bottom edge -2.53 - 5 = -7.53, and the last case, 72 pixels right and 72 down, is one
    // unit right and one unit lower.
    const Case cases[] = {
        {{640, 360}, {0.0f, -2.53f}},           {{0, 0}, {-halfWidth, 2.47f}},
        {{1280, 720}, {halfWidth, -7.53f}},     {{1280, 0}, {halfWidth, 2.47f}},
        {{640 + 72, 360 + 72}, {1.0f, -3.53f}},
    };
    for (const Case& c : cases)
    {
        const Vec2 w = camera.screenToWorld(c.screen);
        EXPECT_NEAR(w.x, c.world.x, 1e-4f) << c.screen.x << "," << c.screen.y;
        EXPECT_NEAR(w.y, c.world.y, 1e-4f) << c.screen.x << "," << c.screen.y;
        // Mapping back must return the starting pixel, so the two directions can't drift apart.
        const Vec2 back = camera.worldToScreen(w);
        EXPECT_NEAR(back.x, c.screen.x, 1e-3f);
        EXPECT_NEAR(back.y, c.screen.y, 1e-3f);
    }
}

TEST_F(RenderTest, CameraFollowsItsObjectSizeAndTheView)
{
    makeEngine({1280, 720});
    Camera& camera = addCamera({0, 0}, 5.0f);
    // Moved and resized after creation, so the mapping has to use the present values. 180 pixels
    // right of the centre is one unit, from x = 3 to x = 4.
    camera.object().setPosition({3, 4});
    camera.orthographicSize = 2.0f; // closer: 180 pixels per unit
    const Vec2 w = camera.screenToWorld({640 + 180, 360});
    EXPECT_NEAR(w.x, 4.0f, 1e-4f);
    EXPECT_NEAR(w.y, 4.0f, 1e-4f);

    // Size 2 shows 4 units of height, so 1000 pixels give 250 per unit, and the top of the view is
    // 4 + 2 = 6.
    engine->setViewPixels({500, 1000});
    EXPECT_FLOAT_EQ(engine->mainCamera()->aspect(), 0.5f);
    EXPECT_FLOAT_EQ(engine->mainCamera()->pixelsPerUnit(), 250.0f);
    const Vec2 top = engine->mainCamera()->screenToWorld({250, 0});
    EXPECT_NEAR(top.y, 6.0f, 1e-4f);
}

TEST_F(RenderTest, SortingLayersGoFromBackToFront)
{
    EXPECT_LT(sortingLayerIndex("background"), sortingLayerIndex("default"));
    EXPECT_LT(sortingLayerIndex("default"), sortingLayerIndex("front"));
    EXPECT_LT(sortingLayerIndex("front"), sortingLayerIndex("ui"));
    // An unknown layer name falls back to the default layer instead of failing.
    EXPECT_EQ(sortingLayerIndex("no such layer"), sortingLayerIndex("default"));
}

TEST_F(RenderTest, SpriteLandsWhereTheCameraSays)
{
    makeEngine({200, 100});
    HeadlessCanvas canvas(200, 100);
    addCamera({0, 0}, 5.0f);                           // 10 pixels per unit
    addSprite(squareSprite("red", "#ff0000"), {3, 2}); // a 10 x 10 square around (130, 30)
    SDL_Surface* shot = drawAndRead(canvas);
    ASSERT_NE(shot, nullptr);
    EXPECT_TRUE(isColour(pixel(shot, 130, 30), 255, 0, 0));
    // The square covers 125 to 135 across and 25 to 35 down. This point is near its upper left
    // corner, 138 is just past its right edge, and the view's centre shows background.
    EXPECT_TRUE(isColour(pixel(shot, 127, 27), 255, 0, 0));
    EXPECT_TRUE(isColour(pixel(shot, 138, 30), 0, 0, 0));
    EXPECT_TRUE(isColour(pixel(shot, 100, 50), 0, 0, 0));
}

TEST_F(RenderTest, SpriteTurnsAboutItsPivotAndTakesItsTint)
{
    makeEngine({200, 100});
    HeadlessCanvas canvas(200, 100);
    addCamera({0, 0}, 5.0f);
    // Two units long to the right of its pivot; turned 90 degrees it points up from (0, 0).
    SpriteRenderer& bar = addSprite(squareSprite("bar", "#ffffff", 1.0f, {0.0f, 0.5f}, 2.0f), {0, 0}, 90.0f);
    // The picture is white, so the tint alone decides the colour seen.
    bar.color = {0, 0, 1, 1};
    SDL_Surface* shot = drawAndRead(canvas);
    ASSERT_NE(shot, nullptr);
    EXPECT_TRUE(isColour(pixel(shot, 100, 35), 0, 0, 255)); // 1.5 units up
    // Unturned, the bar would cover 100 to 120 across and this pixel would be blue; turned
    // clockwise, it would cover the next one instead.
    EXPECT_TRUE(isColour(pixel(shot, 115, 50), 0, 0, 0));   // not to the right
    EXPECT_TRUE(isColour(pixel(shot, 100, 65), 0, 0, 0));   // not below
}

TEST_F(RenderTest, HigherSortingDrawsOnTopAndHiddenDrawsNothing)
{
    makeEngine({200, 100});
    HeadlessCanvas canvas(200, 100);
    addCamera({0, 0}, 5.0f);
    SpriteRenderer& front = addSprite(squareSprite("green", "#00ff00", 2.0f), {0, 0});
    front.sortingLayer = "front";
    SpriteRenderer& back = addSprite(squareSprite("red", "#ff0000", 2.0f), {0, 0}); // created later
    // A high order and a later creation both favour red, yet green must win, so the layer outranks
    // both.
    back.sortingOrder = 100;
    SpriteRenderer& hidden = addSprite(squareSprite("blue", "#0000ff", 1.0f), {5, 0});
    hidden.visible = false;
    // On the ui layer at pixel (150, 50), clear of the other squares, it would be seen if visible
    // were ignored.
    hidden.sortingLayer = "ui";
    SDL_Surface* shot = drawAndRead(canvas);
    ASSERT_NE(shot, nullptr);
    EXPECT_TRUE(isColour(pixel(shot, 100, 50), 0, 255, 0));
    EXPECT_TRUE(isColour(pixel(shot, 150, 50), 0, 0, 0));
}

TEST_F(RenderTest, NegativeScaleMirrorsAboutThePivot)
{
    makeEngine({200, 100});
    HeadlessCanvas canvas(200, 100);
    addCamera({0, 0}, 5.0f);
    SpriteRenderer& bar = addSprite(squareSprite("bar", "#ffffff", 1.0f, {0.0f, 0.5f}, 2.0f), {0, 0});
    // The pivot is the bar's left end, so mirroring moves it from 100 to 120 across to 80 to 100.
    bar.object().setLocalScale({-1.0f, 1.0f});
    SDL_Surface* shot = drawAndRead(canvas);
    ASSERT_NE(shot, nullptr);
    EXPECT_TRUE(isColour(pixel(shot, 85, 50), 255, 255, 255)); // extends to the left
    EXPECT_TRUE(isColour(pixel(shot, 115, 50), 0, 0, 0));
}

TEST_F(RenderTest, LineIsDrawnBetweenItsWorldPointsWithItsWidth)
{
    makeEngine({200, 100});
    HeadlessCanvas canvas(200, 100);
    addCamera({0, 0}, 5.0f);
    Object& o = engine->scene().createObject("rope");
    LineRenderer& line = engine->scene().addComponent<LineRenderer>(o);
    line.setPosition(0, {-5, -3});
    line.setPosition(1, {5, -3});
    // World y = -3 is row 80, so the line fills about rows 77 to 83 and runs from 50 to 150
    // across. Row 82 is inside that band and row 86 is below it.
    line.startWidth = line.endWidth = 0.6f; // 6 pixels
    line.startColor = line.endColor = {0, 1, 0, 1};
    SDL_Surface* shot = drawAndRead(canvas);
    ASSERT_NE(shot, nullptr);
    EXPECT_TRUE(isColour(pixel(shot, 100, 80), 0, 255, 0));
    EXPECT_TRUE(isColour(pixel(shot, 60, 82), 0, 255, 0));
    EXPECT_TRUE(isColour(pixel(shot, 100, 86), 0, 0, 0));
    EXPECT_TRUE(isColour(pixel(shot, 160, 80), 0, 0, 0)); // past the end point
}

TEST_F(RenderTest, UiImageDrawsOverTheWorldInItsRectangle)
{
    makeEngine({200, 100});
    HeadlessCanvas canvas(200, 100);
    addCamera({0, 0}, 5.0f);
    addSprite(squareSprite("red", "#ff0000", 20.0f), {0, 0}); // fills the view
    Object& root = engine->scene().createObject("Canvas");
    // The reference is twice the view in both directions, so canvas units shrink by half on screen
    // and 40 becomes 20 pixels.
    engine->scene().addComponent<Canvas>(root).referenceResolution = {400, 200};
    Object& panel = engine->scene().createObject("panel", &root);
    UIRect& rect = engine->scene().addComponent<UIRect>(panel);
    rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
    rect.sizeDelta = {40, 40}; // 20 x 20 pixels in the lower left corner
    engine->scene().addComponent<Image>(panel).color = {0, 0, 1, 1};
    SDL_Surface* shot = drawAndRead(canvas);
    ASSERT_NE(shot, nullptr);
    EXPECT_TRUE(isColour(pixel(shot, 10, 90), 0, 0, 255));
    // The panel covers 0 to 20 across and 80 to 100 down. This pixel is right of it and the next
    // one above it, and both must still show the red sprite.
    EXPECT_TRUE(isColour(pixel(shot, 30, 90), 255, 0, 0));
    EXPECT_TRUE(isColour(pixel(shot, 10, 70), 255, 0, 0));
}

TEST_F(RenderTest, TextDrawsInsideItsRectangle)
{
    makeEngine({200, 100});
    HeadlessCanvas canvas(200, 100);
    addCamera({0, 0}, 5.0f);
    Object& root = engine->scene().createObject("Canvas");
    // Equal to the view, so one canvas unit is one pixel and the 100 x 40 label, centred, covers
    // 50 to 150 across and 30 to 70 down.
    engine->scene().addComponent<Canvas>(root).referenceResolution = {200, 100};
    Object& label = engine->scene().createObject("label", &root);
    UIRect& rect = engine->scene().addComponent<UIRect>(label);
    rect.sizeDelta = {100, 40};
    Text& text = engine->scene().addComponent<Text>(label);
    text.text = "HELLO";
    text.fontSize = 24;
    text.color = {1, 1, 1, 1};
    text.centered = true;
    SDL_Surface* shot = drawAndRead(canvas);
    ASSERT_NE(shot, nullptr);
    int inside = 0;
    int outside = 0;
    for (int y = 0; y < 100; ++y)
    {
        for (int x = 0; x < 200; ++x)
        {
            const bool lit = pixel(shot, x, y).r > 128;
            const bool inRect = x >= 50 && x < 150 && y >= 30 && y < 70;
            if (lit)
            {
                ++(inRect ? inside : outside);
            }
        }
    }
    // A low bar that proves letters were drawn without depending on the exact glyph shapes. The
    // check below is strict: not one lit pixel may spill out.
    EXPECT_GT(inside, 20);
    EXPECT_EQ(outside, 0);
}

TEST_F(RenderTest, MissingPictureDrawsNothing)
{
    makeEngine({200, 100});
    HeadlessCanvas canvas(200, 100);
    addCamera({0, 0}, 5.0f);
    Sprite missing;
    missing.name = "missing";
    // Nothing writes this file, so the sprite is registered but its picture can't be loaded.
    missing.file = (dir / "missing.svg").string();
    missing.pixelSize = {100, 100};
    addSprite(assets.addSprite(missing), {0, 0});
    // The lookup reports the failure as null, and the draw that follows must still finish and
    // leave the background.
    EXPECT_EQ(canvas.renderer().texture(*assets.sprite("missing")), nullptr);
    SDL_Surface* shot = drawAndRead(canvas);
    ASSERT_NE(shot, nullptr);
    EXPECT_TRUE(isColour(pixel(shot, 100, 50), 0, 0, 0));
}

} // namespace
