// Drawing never hands SDL more than the view can show: pictures and lines far away, enormous or at
// non-finite places are cut down or skipped, and what remains looks as the whole would have.
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/render.h"
#include "engine/render/renderer.h"
#include "engine/render/view_clip.h"
#include "engine/ui/ui.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <string>
#include <unistd.h>

namespace
{

using namespace ragbox::engine;

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The texel (in texture coordinates) that a picture shows at a screen point, as SDL's rotated copy maps it.
Vec2 texelAt(const PictureDraw& d, Vec2 screen)
{
    // The turning point on the screen, since the centre is given relative to the picture's corner.
    // Doubles keep the rounding of this reference well below the tolerance of the comparison.
    const double px = double(d.dst.x) + d.centre.x;
    const double py = double(d.dst.y) + d.centre.y;
    const double a = degToRad(d.degrees);
    const double vx = screen.x - px;
    const double vy = screen.y - py;
    // Turns the point back by the angle. With y pointing down a positive angle is clockwise: at 90
    // degrees and a centre of (20, 10), a point 5 below the turning point comes from (25, 10) in
    // the unturned picture.
    double qx = d.centre.x + vx * std::cos(a) + vy * std::sin(a);
    double qy = d.centre.y - vx * std::sin(a) + vy * std::cos(a);
    // The flip happens inside the picture's own rectangle before it is turned, so it is undone
    // last: 25 in a width of 40 becomes 15.
    if (d.mirrorX)
    {
        qx = d.dst.w - qx;
    }
    if (d.mirrorY)
    {
        qy = d.dst.h - qy;
    }
    // For a whole texture the source rectangle is not consulted and the full size counts. A place
    // 25 into a width of 40 is then texel 25 / 40 x 200 = 125.
    const int srcX = d.wholeTexture ? 0 : d.srcX;
    const int srcY = d.wholeTexture ? 0 : d.srcY;
    const int srcW = d.wholeTexture ? d.textureWidth : d.srcW;
    const int srcH = d.wholeTexture ? d.textureHeight : d.srcH;
    return {static_cast<float>(srcX + qx / d.dst.w * srcW), static_cast<float>(srcY + qy / d.dst.h * srcH)};
}

PictureDraw picture(PixelRect dst, Vec2 centre, float degrees, bool mirrorX = false, bool mirrorY = false)
{
    PictureDraw d;
    d.dst = dst;
    d.centre = centre;
    d.degrees = degrees;
    d.mirrorX = mirrorX;
    d.mirrorY = mirrorY;
    d.textureWidth = 200;
    d.textureHeight = 100;
    return d;
}

TEST(ViewClip, APictureInsideTheViewIsDrawnAsItIs)
{
    PictureDraw d = picture({100, 50, 40, 20}, {20, 10}, 30.0f);
    // The fit rewrites its argument in place, so the untouched values are kept for comparison.
    const PictureDraw before = d;
    ASSERT_TRUE(fitPictureToView(d, 1280, 720));
    EXPECT_TRUE(d.wholeTexture);
    EXPECT_FLOAT_EQ(d.dst.x, before.dst.x);
    EXPECT_FLOAT_EQ(d.dst.w, before.dst.w);
    EXPECT_FLOAT_EQ(d.centre.x, before.centre.x);
}

TEST(ViewClip, PicturesOffTheViewOrNotFiniteAreSkipped)
{
    // Apart from the first two, which are merely out of sight, these have one value that is not
    // finite or a width of zero. NaN fails every ordered comparison, so a plain range check can
    // let it through.
    const PictureDraw cases[] = {
        picture({1e8f, 0, 40, 20}, {20, 10}, 45.0f),  // far to the right
        picture({-500, 300, 40, 20}, {20, 10}, 0.0f), // just left of the view
        picture({kNaN, 0, 40, 20}, {20, 10}, 0.0f),   // no place
        picture({0, kInf, 40, 20}, {20, 10}, 0.0f),   // no place
        picture({0, 0, kInf, 20}, {20, 10}, 0.0f),    // no size
        picture({0, 0, 40, 20}, {20, 10}, kNaN),      // no angle
        picture({0, 0, 0, 20}, {0, 10}, 0.0f),        // empty
    };
    for (const PictureDraw& c : cases)
    {
        PictureDraw d = c;
        EXPECT_FALSE(fitPictureToView(d, 1280, 720)) << c.dst.x << " " << c.dst.y << " " << c.dst.w;
    }
}

TEST(ViewClip, AHugeTurnedPictureIsCutToTheViewAndShowsTheSameTexels)
{
    struct Case
    {
        PictureDraw draw;
    };
    // Pictures tens of thousands of pixels large around the view, turned and mirrored.
    const Case cases[] = {
        {picture({-20000, -15000, 40000, 30000}, {20000, 15000}, 0.0f)},
        {picture({-20000, -15000, 40000, 30000}, {20600, 15300}, 33.0f)},
        {picture({-30000, -9000, 40000, 30000}, {31000, 9200}, -120.0f, true, false)},
        {picture({-5000, -25000, 40000, 30000}, {5500, 25100}, 1e6f + 17.0f, false, true)},
    };
    for (const Case& c : cases)
    {
        PictureDraw d = c.draw;
        ASSERT_TRUE(fitPictureToView(d, 1280, 720));
        EXPECT_FALSE(d.wholeTexture);
        // Never more than a few views large, wherever the picture's own turning point is.
        EXPECT_LE(d.dst.w, 2 * (1280 + 720));
        // The limit is 2 x (1280 + 720) = 4000, against an original height of 30000.
        EXPECT_LE(d.dst.h, 2 * (1280 + 720));
        EXPECT_LE(std::fabs(d.dst.x), 2 * (1280 + 720) + 1280);
        for (const Vec2 screen : {Vec2{0, 0}, Vec2{640, 360}, Vec2{1279, 5}, Vec2{3, 719}, Vec2{1279, 719}})
        {
            PictureDraw whole = c.draw;
            whole.degrees = std::fmod(whole.degrees, 360.0f);
            // The cut may choose another rectangle, centre and source, so those are not compared.
            // What must agree is the texel that each tested screen point shows.
            const Vec2 want = texelAt(whole, screen);
            const Vec2 got = texelAt(d, screen);
            EXPECT_NEAR(got.x, want.x, 0.05f) << screen.x << "," << screen.y << " at " << c.draw.degrees;
            EXPECT_NEAR(got.y, want.y, 0.05f) << screen.x << "," << screen.y << " at " << c.draw.degrees;
            // Inside the part drawn.
            EXPECT_GE(got.x, d.srcX - 0.01f);
            EXPECT_LE(got.x, d.srcX + d.srcW + 0.01f);
        }
    }
}

TEST(ViewClip, SegmentsAreCutToTheViewAndItsMargin)
{
    struct Case
    {
        Vec2 a;
        Vec2 b;
        bool shown;
        float from;
        float to;
    };
    // In the second case the line is 3280 long and is visible from x = -10 to 1290, which gives
    // 990 / 3280 and 2290 / 3280. In the third the view is so small a share of the line that both
    // fractions come out as 0.5.
    const Case cases[] = {
        {{10, 10}, {100, 100}, true, 0.0f, 1.0f},
        {{-1000, 360},
         {2280, 360},
         true,
         990.0f / 3280.0f,
         2290.0f / 3280.0f}, // crosses, with a margin of 10
        {{-1e30f, 360}, {1e30f, 360}, true, 0.5f, 0.5f},
        {{-100, -100}, {-50, 800}, false, 0, 0},
        {{kNaN, 0}, {10, 10}, false, 0, 0},
        {{kInf, 0}, {10, 10}, false, 0, 0},
    };
    for (const Case& c : cases)
    {
        // A value outside 0 to 1, so a fraction that was not written shows up.
        float from = -1.0f;
        float to = -1.0f;
        Vec2 a = c.a;
        Vec2 b = c.b;
        const bool shown = fitSegmentToView(a, b, 10.0f, 1280, 720, from, to);
        EXPECT_EQ(shown, c.shown) << c.a.x << "," << c.a.y;
        if (shown && c.shown)
        {
            EXPECT_NEAR(from, c.from, 1e-5f);
            EXPECT_NEAR(to, c.to, 1e-5f);
            // The ends are cut to the view, however far out they were.
            for (const Vec2 end : {a, b})
            {
                EXPECT_GE(end.x, -10.001f);
                EXPECT_LE(end.x, 1290.001f);
            }
            // The cut ends must stay apart and keep their direction even where both fractions are
            // 0.5, so they cannot be worked out from the fractions alone.
            EXPECT_GT(b.x - a.x, 0.0f);
        }
    }
}

TEST(ViewClip, RasterSizesAreFiniteAndBounded)
{
    EXPECT_EQ(boundedRasterSize({100, 50}, {10, 10}, 2048), Vec2(100, 50));
    // Both sides are divided by 4 to bring 8192 down to 2048, which keeps the proportions.
    EXPECT_EQ(boundedRasterSize({8192, 4096}, {10, 10}, 2048), Vec2(2048, 1024));
    // A side that is not finite takes its value from the second argument. If that is no use
    // either, as in the next check, the side becomes 1.
    EXPECT_EQ(boundedRasterSize({kNaN, kInf}, {30, 20}, 2048), Vec2(30, 20));
    EXPECT_EQ(boundedRasterSize({kNaN, 0}, {kNaN, -5}, 2048), Vec2(1, 1));
}

// Headless draws of a small scene, read back through a PNG as a screenshot is.
class RenderBoundsTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The process id and the test's name keep tests that run at the same time out of each
        // other's files.
        dir = std::filesystem::temp_directory_path() /
              ("ragbox_render_bounds_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
        EngineDef def;
        // The engine is given pointers to the fixture's own members, so these have to outlive it.
        def.assets = &assets;
        def.registry = &registry;
        def.viewPixels = {200, 100};
        engine = std::make_unique<Engine>(def);
        Object& o = engine->scene().createObject("Main Camera");
        o.tag = "MainCamera";
        camera = &engine->scene().addComponent<Camera>(o);
        camera->background = {0, 0, 0, 1};
        // The camera was added after the engine got its size, so the same size is set once more
        // now that there is a camera to receive it.
        engine->setViewPixels(engine->viewPixels());
    }
    void TearDown() override
    {
        engine.reset();
        std::filesystem::remove_all(dir);
    }

    // A square SVG picture of one colour, one world unit large.
    const Sprite& square(const std::string& name, const char* fill)
    {
        // The sprite's name is also the file's name, so two squares in one test need different
        // names. The stream is a temporary and closes at the end of the statement, so the file is
        // complete before it is read.
        const std::filesystem::path file = dir / (name + ".svg");
        std::ofstream(file) << "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'><rect "
                               "width='100' height='100' fill='"
                            << fill << "'/></svg>";
        Sprite s;
        s.name = name;
        s.file = file.string();
        s.pixelSize = {100.0f, 100.0f};
        s.pixelsPerUnit = 100.0f;
        return assets.addSprite(s);
    }

    Object& spriteAt(const Sprite& sprite, Vec2 position, float degrees, Vec2 scale = {1, 1})
    {
        Object& o = engine->scene().createObject(sprite.name);
        o.setPosition(position);
        o.setRotation(degrees);
        o.setLocalScale(scale);
        // The renderer keeps a pointer to the sprite, so callers pass one that the assets own and
        // not a local.
        engine->scene().addComponent<SpriteRenderer>(o).sprite = &sprite;
        return o;
    }

    // The colour at the middle of the drawn frame.
    SDL_Color middle(HeadlessCanvas& canvas)
    {
        canvas.renderer().draw(*engine);
        const std::string png = (dir / "shot.png").string();
        EXPECT_TRUE(canvas.renderer().savePng(png));
        SDL_Surface* loaded = IMG_Load(png.c_str());
        // Converted so that the bytes lie in the order red, green, blue, alpha, whatever layout
        // the loaded PNG has.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        // Row 50 and column 100 are the middle of a 200 x 100 frame, so the canvas must have that
        // size. Rows are stepped by the pitch because they may be padded.
        const auto* p = static_cast<const Uint8*>(rgba->pixels) + 50 * rgba->pitch + 100 * 4;
        // Copied out before the surface that holds the bytes is freed.
        const SDL_Color c{p[0], p[1], p[2], p[3]};
        SDL_FreeSurface(rgba);
        return c;
    }

    std::filesystem::path dir;
    Assets assets;
    ComponentRegistry registry;
    // Declared after the assets and the registry, so it is destroyed before them even without
    // TearDown.
    std::unique_ptr<Engine> engine;
    // Owned by the engine's scene, so it is invalid once the engine is reset.
    Camera* camera = nullptr;
};

TEST_F(RenderBoundsTest, FarAndNonFiniteTurnedSpritesDrawNothingAndDoNotCrash)
{
    HeadlessCanvas canvas(200, 100);
    camera->orthographicSize = 5.0f;
    const Sprite& red = square("red", "#ff0000");
    // The last place is just below the largest float, about 3.4028e38. At ten pixels a unit its
    // pixel position no longer fits in one.
    for (const Vec2 far : {Vec2{0, 1e8f}, Vec2{1e30f, -1e30f}, Vec2{3.4e38f, 3.4e38f}})
    {
        spriteAt(red, far, 37.0f);
        spriteAt(red, far, 37.0f, {1e30f, 1e30f});
    }
    // Starts in plain sight at the origin, so red in the middle would show that the non-finite
    // position was not respected.
    Object& lost = spriteAt(red, {0, 0}, 37.0f);
    lost.setLocalPosition({kNaN, kInf});
    const SDL_Color c = middle(canvas);
    EXPECT_LT(c.r, 40);
}

TEST_F(RenderBoundsTest, AnEnormousTurnedSpriteStillFillsTheView)
{
    HeadlessCanvas canvas(200, 100);
    const Sprite& green = square("green", "#00ff00");
    struct Case
    {
        float size;
        Vec2 scale;
    };
    // A tiny view size makes one unit tens of thousands of pixels; a huge scale does the same.
    for (const Case& c : {Case{0.001f, {1, 1}}, Case{5.0f, {1e6f, 1e6f}}, Case{5.0f, {-3e4f, 2e4f}}})
    {
        camera->orthographicSize = c.size;
        Object& o = spriteAt(green, {0, 0}, 30.0f, c.scale);
        const SDL_Color shown = middle(canvas);
        EXPECT_GT(shown.g, 200) << c.size;
        EXPECT_LT(shown.r, 60) << c.size;
        engine->scene().destroy(o);
        // Destruction is deferred and no frame runs here. Without the flush the last sprite would
        // still fill the view and hide a failure of the next.
        engine->scene().flushDestroys();
    }
}

TEST_F(RenderBoundsTest, LinesFarOffOrWideAreCutToTheView)
{
    HeadlessCanvas canvas(200, 100);
    camera->orthographicSize = 5.0f;
    Object& o = engine->scene().createObject("rope");
    LineRenderer& line = engine->scene().addComponent<LineRenderer>(o);
    line.startColor = line.endColor = {0, 0, 1, 1};
    line.startWidth = line.endWidth = 1.0f;
    // The line runs through the middle row and is ten pixels thick there, so the pixel read back
    // lies on it.
    line.points = {Vec2{-1e30f, 0}, Vec2{1e30f, 0}};
    EXPECT_GT(middle(canvas).b, 200);
    line.points = {Vec2{0, -1}, Vec2{0, 1}};
    line.startWidth = line.endWidth = 1e30f;
    EXPECT_GT(middle(canvas).b, 200);
    // Neither end is a finite point, so nothing can be cut to the view and the black background
    // stays.
    line.points = {Vec2{kNaN, 0}, Vec2{0, kInf}};
    EXPECT_LT(middle(canvas).b, 40);
}

TEST_F(RenderBoundsTest, UiPicturesFarOffOrEnormousAreCutToTheTarget)
{
    HeadlessCanvas canvas(200, 100);
    const Sprite& blue = square("blue", "#0000ff");
    Object& root = engine->scene().createObject("Canvas");
    // The same size as the view, so one unit of the layout is one pixel.
    engine->scene().addComponent<Canvas>(root).referenceResolution = {200, 100};
    Object& panel = engine->scene().createObject("panel", &root);
    UIRect& rect = engine->scene().addComponent<UIRect>(panel);
    Image& image = engine->scene().addComponent<Image>(panel);
    image.sprite = &blue;
    // Lets the square picture stretch to whatever shape the rectangle has.
    image.preserveAspect = false;
    rect.sizeDelta = {1e9f, 1e9f};
    EXPECT_GT(middle(canvas).b, 200);
    rect.sizeDelta = {10, 10};
    rect.anchoredPosition = {1e30f, kNaN};
    EXPECT_LT(middle(canvas).b, 40);
    // Without a sprite the drawing takes another path, which needs the same cutting. Just the blue
    // channel is checked, so a white fill passes too.
    image.sprite = nullptr; // a plain filled rectangle
    rect.anchoredPosition = {0, 0};
    rect.sizeDelta = {1e30f, 1e30f};
    EXPECT_GT(middle(canvas).b, 200);
}

TEST_F(RenderBoundsTest, CameraKeepsFiniteWorldPointsForAnyScreenPoint)
{
    camera->orthographicSize = 5.0f;
    for (const Vec2 screen : {Vec2{kInf, -kInf}, Vec2{kNaN, 0}, Vec2{3e38f, -3e38f}})
    {
        const Vec2 w = camera->screenToWorld(screen);
        EXPECT_TRUE(std::isfinite(w.x) && std::isfinite(w.y)) << screen.x << "," << screen.y;
    }
    camera->setPixelSize({kNaN, kInf});
    EXPECT_TRUE(std::isfinite(camera->aspect()));
    // Zero and NaN both fail this comparison, but infinity passes it, hence the check that
    // follows.
    EXPECT_GT(camera->pixelsPerUnit(), 0.0f);
    EXPECT_TRUE(std::isfinite(camera->pixelsPerUnit()));
}

} // namespace
