// The sprite atlas: pictures packed without overlap, raster scales on their ladder, pictures kept to what
// shows, and the triangles of a batched picture covering what SDL's rotated copy would.
#include "engine/render/sprite_atlas.h"
#include "engine/render/view_clip.h"

#include <SDL.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{

using namespace ragbox::engine;

// A rectangle the packer has already given out, kept so that each later one can be checked against
// it.
struct Placed
{
    int x, y, w, h;
};

TEST(ShelfPacker, PlacesRectanglesApartAndOnThePage)
{
    ShelfPacker packer(100, 60);
    std::vector<Placed> placed;
    const int sizes[][2] = {{40, 20}, {40, 30}, {30, 10}, {50, 15}, {60, 14}, {10, 10}};
    for (const auto& s : sizes)
    {
        // Starting at -1 means that a place() which reports success without writing the position
        // fails the two lower-bound checks below.
        int x = -1;
        int y = -1;
        ASSERT_TRUE(packer.place(s[0], s[1], x, y)) << s[0] << "x" << s[1];
        EXPECT_GE(x, 0);
        EXPECT_GE(y, 0);
        EXPECT_LE(x + s[0], 100);
        EXPECT_LE(y + s[1], 60);
        for (const Placed& p : placed)
        {
            // Two rectangles are apart when one ends at or before the start of the other on either
            // axis. Touching edges count as apart: a piece at x 40 beside a 40-wide one at x 0
            // passes.
            const bool apart = x >= p.x + p.w || p.x >= x + s[0] || y >= p.y + p.h || p.y >= y + s[1];
            EXPECT_TRUE(apart) << "(" << x << "," << y << ") overlaps (" << p.x << "," << p.y << ")";
        }
        placed.push_back({x, y, s[0], s[1]});
    }
}

TEST(ShelfPacker, RefusesWhatDoesNotFit)
{
    int x = 0;
    int y = 0;
    ShelfPacker packer(100, 60);
    EXPECT_FALSE(packer.place(101, 10, x, y));
    EXPECT_FALSE(packer.place(10, 61, x, y));
    // An empty rectangle is refused too, although it would fit anywhere.
    EXPECT_FALSE(packer.place(0, 10, x, y));
    // Takes rows 0 to 49 at full width, which leaves one strip 100 wide and 10 high. The refused
    // 20 x 20 below must not use that strip up, because the 20 x 10 after it still has to land
    // there, at y 50.
    ASSERT_TRUE(packer.place(100, 50, x, y));
    EXPECT_FALSE(packer.place(20, 20, x, y)); // the 10 rows left are too few
    EXPECT_TRUE(packer.place(20, 10, x, y));
    EXPECT_EQ(y, 50);
}

TEST(RasterScale, StepsUpTheLadderAndStopsAtTheCap)
{
    struct Case
    {
        const char* name;
        float drawn;
        float expected;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // Neighbouring steps differ by the cube root of two, so three steps double the scale: 100,
    // 125.99, 158.74, 200. A scale is rounded up to the next step, as 10 goes to 12.5 because the
    // step below it is about 9.92. The step after 200 would be 251.98, past the cap of 250 passed
    // in below. Zero and infinity have no step and get the cap as well.
    const Case cases[] = {
        {"a step itself", 100.0f, 100.0f},
        {"default zoom on a 1080-pixel view", 108.0f, 125.99f},
        {"the closest zoom", 180.0f, 200.0f},
        {"just past a step", 126.1f, 158.74f},
        {"small", 10.0f, 12.5f},
        {"over the cap", 1e6f, 250.0f},
        {"not finite", inf, 250.0f},
        {"zero", 0.0f, 250.0f},
    };
    for (const Case& c : cases)
    {
        EXPECT_NEAR(rasterPixelsPerUnit(c.drawn, 250.0f), c.expected, 0.01f) << c.name;
    }
}

// SDL's rotated copy: the texel it shows at a target point.
Vec2 copiedTexelAt(const PictureDraw& d, Vec2 p)
{
    // Works backwards from the target: the point is taken relative to the pivot and turned back by
    // the angle, which gives its place in the unrotated rectangle. At 90 degrees, a point 10
    // pixels below the pivot comes from 10 pixels to the right of it.
    const double a = degToRad(d.degrees);
    const double px = double(d.dst.x) + d.centre.x;
    const double py = double(d.dst.y) + d.centre.y;
    const double vx = p.x - px;
    const double vy = p.y - py;
    double qx = d.centre.x + vx * std::cos(a) + vy * std::sin(a);
    double qy = d.centre.y - vx * std::sin(a) + vy * std::cos(a);
    // Mirroring is applied after turning back, inside the unrotated rectangle, so it swaps texels
    // without moving the pivot: in a 40-wide picture, 10 from the left reads what lies 30 from the
    // left.
    qx = d.mirrorX ? d.dst.w - qx : qx;
    qy = d.mirrorY ? d.dst.h - qy : qy;
    const int x0 = d.wholeTexture ? 0 : d.srcX;
    const int y0 = d.wholeTexture ? 0 : d.srcY;
    const int w = d.wholeTexture ? d.textureWidth : d.srcW;
    const int h = d.wholeTexture ? d.textureHeight : d.srcH;
    // Scales from target pixels to texels. Where a 200-texel texture fills 40 pixels, each pixel
    // spans 5 texels.
    return {static_cast<float>(x0 + qx / d.dst.w * w), static_cast<float>(y0 + qy / d.dst.h * h)};
}

TEST(PictureCorners, CornersShowTheTexelsTheRotatedCopyShowsThere)
{
    struct Case
    {
        const char* name;
        PixelRect dst;
        Vec2 centre;
        float degrees;
        bool mirrorX;
        bool mirrorY;
    };
    const Case cases[] = {
        {"upright", {100, 50, 40, 20}, {20, 10}, 0.0f, false, false},
        {"turned about its pivot", {100, 50, 40, 20}, {5, 15}, 37.0f, false, false},
        {"mirrored left to right", {300, 200, 80, 30}, {10, 10}, -120.0f, true, false},
        {"mirrored both ways", {300, 200, 80, 30}, {60, 5}, 200.0f, true, true},
        {"cut to the view", {-3000, -2000, 9000, 6000}, {4500, 3000}, 15.0f, false, true},
    };
    for (const Case& c : cases)
    {
        PictureDraw d;
        d.dst = c.dst;
        d.centre = c.centre;
        d.degrees = c.degrees;
        d.mirrorX = c.mirrorX;
        d.mirrorY = c.mirrorY;
        d.textureWidth = 200;
        d.textureHeight = 100;
        // Has to come before the corners are worked out. Corners and expected texels are both
        // taken from d as it stands after this call, so a picture cut to the view is compared with
        // its cut rectangle.
        ASSERT_TRUE(fitPictureToView(d, 1280, 720)) << c.name;
        Vec2 corners[4];
        Vec2 texels[4];
        pictureCorners(d, corners, texels);
        for (int i = 0; i < 4; ++i)
        {
            const Vec2 shown = copiedTexelAt(d, corners[i]);
            EXPECT_NEAR(shown.x, texels[i].x, 0.05f) << c.name << " corner " << i;
            EXPECT_NEAR(shown.y, texels[i].y, 0.05f) << c.name << " corner " << i;
        }
        // Around the picture in order: the two triangles 0-1-2 and 0-2-3 cover it without a fold.
        const auto cross = [&](int a, int b, int o)
        {
            // Twice the signed area of the triangle o, a, b; the sign tells which way round it
            // turns. Each half of a 40 x 20 rectangle gives 800 in size.
            return (corners[a].x - corners[o].x) * (corners[b].y - corners[o].y) -
                   (corners[a].y - corners[o].y) * (corners[b].x - corners[o].x);
        };
        // The product is positive only when both triangles turn the same way. Corners listed
        // crosswise would make it negative, and a flat triangle would make it zero.
        EXPECT_GT(cross(1, 2, 0) * cross(2, 3, 0), 0.0f) << c.name;
    }
}

// A picture on a software renderer's atlas, read back from its page.
class SpriteAtlasTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The process id and the test's name keep tests that run at the same time out of each
        // other's folders.
        dir = std::filesystem::temp_directory_path() /
              ("ragbox_atlas_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
        target = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
        sdl = SDL_CreateSoftwareRenderer(target);
        ASSERT_NE(sdl, nullptr);
    }
    void TearDown() override
    {
        // The renderer draws into the surface, so it goes first. The atlases are locals of the
        // test bodies and are gone by now, while their renderer was still alive.
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(target);
        std::filesystem::remove_all(dir);
    }

    // A 100 x 50 SVG, two world units wide, with a red square inset from its edges.
    Sprite insetSquare()
    {
        const std::filesystem::path file = dir / "inset.svg";
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before an atlas reads it.
        std::ofstream(file) << "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='50'><rect x='60' "
                               "y='10' width='20' height='20' fill='#ff0000'/></svg>";
        Sprite s;
        s.name = "inset";
        s.file = file.string();
        s.pixelSize = {100.0f, 50.0f};
        s.pixelsPerUnit = 50.0f;
        return s;
    }

    std::filesystem::path dir;
    SDL_Surface* target = nullptr;
    SDL_Renderer* sdl = nullptr;
};

TEST_F(SpriteAtlasTest, KeepsOnlyWhatShowsAndRasterisesAtTheScaleAsked)
{
    SpriteAtlas atlas(sdl, 256, 2);
    const Sprite sprite = insetSquare();
    const AtlasEntry* entry = atlas.entry(sprite, 50.0f); // its own 100 x 50
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->pictureWidth, 100);
    EXPECT_EQ(entry->pictureHeight, 50);
    // The square, one transparent texel around it.
    EXPECT_EQ(entry->trimX, 59);
    // The square starts at (60, 10), so one texel of margin puts the trim at (59, 9), and its 20
    // texels grow to 22 each way.
    EXPECT_EQ(entry->trimY, 9);
    EXPECT_EQ(entry->w, 22);
    EXPECT_EQ(entry->h, 22);
    EXPECT_LE(entry->x + entry->w, entry->pageWidth);

    // Drawn no larger: the same picture. Drawn larger: rasterised again, larger.
    EXPECT_EQ(atlas.entry(sprite, 40.0f)->pictureWidth, 100);
    // Two world units at 100 pixels a unit need 200 x 100 texels, more than the raster made for 50
    // can give.
    const AtlasEntry* larger = atlas.entry(sprite, 100.0f);
    ASSERT_NE(larger, nullptr);
    EXPECT_EQ(larger->pictureWidth, 200);
    EXPECT_EQ(larger->pictureHeight, 100);
}

TEST_F(SpriteAtlasTest, AFullAtlasStartsAgainAndAMissingFileIsNoPicture)
{
    // A single page, 128 texels a side. At 200 and 250 pixels a unit the square alone is about 80
    // and 100 texels across, so the page cannot hold both and has to be given up on the way.
    SpriteAtlas atlas(sdl, 128, 1);
    Sprite sprite = insetSquare();
    // Each larger raster takes a new place until the one page is full; then the atlas starts again.
    for (float ppu : {50.0f, 100.0f, 150.0f, 200.0f, 250.0f})
    {
        // Each entry is read before the next call, since an atlas that starts again gives up the
        // places it handed out earlier.
        const AtlasEntry* entry = atlas.entry(sprite, ppu);
        ASSERT_NE(entry, nullptr) << ppu;
        EXPECT_LE(entry->x + entry->w, 128) << ppu;
        EXPECT_LE(entry->y + entry->h, 128) << ppu;
    }
    Sprite missing;
    missing.name = "missing";
    missing.file = (dir / "missing.svg").string();
    missing.pixelSize = {10.0f, 10.0f};
    EXPECT_EQ(atlas.entry(missing, 100.0f), nullptr);
    // Asked twice on purpose: a failed load must still give null the second time, not a half-made
    // entry.
    EXPECT_EQ(atlas.entry(missing, 100.0f), nullptr);
}

} // namespace
