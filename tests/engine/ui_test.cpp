// UI rectangles on screen, picking the element under the pointer, buttons and UI-following trigger areas.
#include "engine/engine.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/render.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/ui.h"

#include <gtest/gtest.h>
#include <memory>

namespace
{

using namespace ragbox::engine;

// Counts the presses of its one operation.
class PressCounter : public Behaviour
{
  public:
    // Buttons find their behaviour by this string: the tests below put "pressCounter" in a
    // button's `behaviour`, so changing it here means changing it there too.
    static constexpr const char* kTypeName = "pressCounter";
    int presses = 0;
    void operations(OperationTable& ops) override
    {
        // The operation holds a bare `this`, so it counts into this one component and must not run
        // once the component is freed.
        ops.add("bump", [this] { ++presses; });
    }
};

// Where an element sits in its parent, in reference pixels with y up. The defaults give a 100 x
// 100 square centred in the parent, so `{}` is a complete layout. The tests fill it by position,
// as in `{{0, 0}, {1, 1}, ...}`: reordering the fields would silently change what those lists
// mean, while a list that stops early leaves the rest, such as the scale, at the defaults.
struct RectLayout
{
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100.0f, 100.0f};
    Vec2 scale{1.0f, 1.0f};
};

class UiTest : public ::testing::Test
{
  protected:
    // A 1280 x 720 window over a 1920 x 1080 canvas: two window pixels for three reference pixels.
    void SetUp() override
    {
        EngineDef def;
        def.assets = &assets;
        def.registry = &registry;
        def.viewPixels = {1280, 720};
        engine = std::make_unique<Engine>(def);
        canvas = &engine->scene().createObject("Canvas");
        engine->scene().addComponent<Canvas>(*canvas);
    }

    // Makes an object with a rectangle and nothing that catches the pointer. Without a parent it
    // goes straight under the fixture's canvas, after the elements already there, and so is drawn
    // over them.
    Object& element(const std::string& name, const RectLayout& layout, Object* parent = nullptr)
    {
        Object& o = engine->scene().createObject(name, parent ? parent : canvas);
        UIRect& r = engine->scene().addComponent<UIRect>(o);
        r.anchorMin = layout.anchorMin;
        r.anchorMax = layout.anchorMax;
        r.pivot = layout.pivot;
        r.anchoredPosition = layout.anchoredPosition;
        r.sizeDelta = layout.sizeDelta;
        // The scale belongs to the object and not to its UIRect; the layout applies it about the
        // rectangle's pivot.
        o.setLocalScale(layout.scale);
        return o;
    }

    // The same element with an Image, which makes it catch the pointer.
    Object& imageElement(const std::string& name, const RectLayout& layout, Object* parent = nullptr)
    {
        Object& o = element(name, layout, parent);
        engine->scene().addComponent<Image>(o);
        return o;
    }

    // Works only on objects that have a UIRect: the component is used without a null check.
    static UIRect::ScreenRect rectOf(Object& o) { return o.getComponent<UIRect>()->screenRect(); }

    // The engine is given pointers to `assets` and `registry`. Members are destroyed in reverse
    // order, so declaring these two before `engine` keeps them alive until it is gone.
    Assets assets;
    ComponentRegistry registry;
    std::unique_ptr<Engine> engine;
    Object* canvas = nullptr;
};

// Expects a rectangle in window pixels, where `x` and `y` are its upper left corner and y runs
// down. The tolerance of a hundredth of a pixel absorbs the rounding of the two-thirds scale.
void expectRect(const UIRect::ScreenRect& r, float x, float y, float w, float h)
{
    EXPECT_NEAR(r.x, x, 0.01f);
    EXPECT_NEAR(r.y, y, 0.01f);
    EXPECT_NEAR(r.w, w, 0.01f);
    EXPECT_NEAR(r.h, h, 0.01f);
}

// The factor is the smaller of width / 1920 and height / 1080, so the whole reference area fits in
// the window. At 1280 x 720 both are 2/3; at 2400 x 1080 they are 1.25 and 1, which gives 1; at
// 1440 x 1080 they are 0.75 and 1, which gives 0.75; at 720 x 1280 the width gives 0.375.
TEST_F(UiTest, CanvasScalesTheReferenceHeightToTheWindowOrItsWidthWhereTheWindowIsNarrower)
{
    EXPECT_NEAR(canvas->getComponent<Canvas>()->scaleFactor(), 2.0f / 3.0f, 1e-6f);
    engine->setViewPixels({2400, 1080}); // wider than 16:9: by height
    EXPECT_NEAR(canvas->getComponent<Canvas>()->scaleFactor(), 1.0f, 1e-6f);
    engine->setViewPixels({1440, 1080}); // 4:3: by width
    EXPECT_NEAR(canvas->getComponent<Canvas>()->scaleFactor(), 0.75f, 1e-6f);
    engine->setViewPixels({720, 1280}); // upright
    EXPECT_NEAR(canvas->getComponent<Canvas>()->scaleFactor(), 0.375f, 1e-6f);
}

TEST_F(UiTest, RectanglesFollowAnchorsPivotsAndScale)
{
    struct Case
    {
        const char* what;
        RectLayout layout;
        float x, y, w, h;
        bool flipX;
    };
    // The canvas has y up and the window y down, so a rectangle whose top edge is at `t` reference
    // pixels starts at 720 - t * k. The centred square spans 490..590 around 540, hence 590. The
    // stretched one is the canvas less 100 each way, 1820 x 980, with its top at 540 + 490 = 1030.
    // The mirrored one has its pivot on its left edge at 960, so it flips over to 860..960 and
    // keeps a positive width, with `flipX` telling of the mirroring.
    const float k = 2.0f / 3.0f;
    const Case cases[] = {
        {"centred", {}, 910 * k, 720 - 590 * k, 100 * k, 100 * k, false},
        {"lower left",
         {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {200, 100}},
         10 * k,
         720 - 120 * k,
         200 * k,
         100 * k,
         false},
        {"upper right",
         {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}},
         1810 * k,
         720 - 1070 * k,
         100 * k,
         50 * k,
         false},
        {"stretched",
         {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -100}},
         50 * k,
         720 - 1030 * k,
         1820 * k,
         980 * k,
         false},
        {"scaled about a corner pivot",
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 100}, {2, 2}},
         960 * k,
         720 - 740 * k,
         200 * k,
         200 * k,
         false},
        {"mirrored",
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0.5f}, {0, 0}, {100, 100}, {-1, 1}},
         860 * k,
         720 - 590 * k,
         100 * k,
         100 * k,
         true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The elements of earlier cases stay in the canvas. They are siblings, so they do not
        // affect where this one is placed.
        const UIRect::ScreenRect r = rectOf(element(c.what, c.layout));
        expectRect(r, c.x, c.y, c.w, c.h);
        EXPECT_EQ(r.flipX, c.flipX);
        EXPECT_FALSE(r.flipY);
    }
}

TEST_F(UiTest, ChildIsPlacedInItsScaledParent)
{
    Object& panel = element("panel", {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 200}, {0.5f, 0.5f}});
    Object& corner = element("corner", {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 100}}, &panel);
    // The child fills x 300..400, y 100..200 of the panel; halved about the panel's pivot at (100, 100).
    const float k = 2.0f / 3.0f;
    // Lengths inside the panel are halved from its pivot: the left edge is 100 + 300 / 2 = 250,
    // the top edge 100 + 200 / 2 = 200, and the side 100 / 2 = 50.
    expectRect(rectOf(corner), 250 * k, 720 - 200 * k, 50 * k, 50 * k);
}

// Later siblings lie over earlier ones and children over their parents. The label is made last and
// covers the whole canvas, so each pick here also shows that an element without image or button is
// passed over.
TEST_F(UiTest, TopmostElementUnderThePointerIsPicked)
{
    const RectLayout whole{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
    Object& back = imageElement("back", whole);
    Object& child = imageElement("child", {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {300, 300}}, &back);
    // Has no image: the Button alone is enough to catch the pointer.
    Object& button = element("button", {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {300, 300}});
    engine->scene().addComponent<Button>(button);
    Object& label = element("label", whole); // no image and no button: lets the pointer through

    // In reference pixels these are (960, 540), (30, 30) and (1905, 1065): over `back` alone, in
    // the child's 300 x 300 lower left corner, and in the button's upper right one.
    const Vec2 centre{640, 360};
    const Vec2 lowerLeft{20, 700};
    const Vec2 upperRight{1270, 10};
    EXPECT_EQ(uiElementAt(*engine, centre), &back);
    EXPECT_EQ(uiElementAt(*engine, lowerLeft), &child);
    EXPECT_EQ(uiElementAt(*engine, upperRight), &button);

    child.getComponent<Image>()->raycastTarget = false;
    EXPECT_EQ(uiElementAt(*engine, lowerLeft), &back);
    // The child already ignores the pointer here, so this pick only shows that `back` is gone.
    // That the child went with it is seen in the draw order below.
    back.setActive(false); // its child goes with it
    EXPECT_EQ(uiElementAt(*engine, lowerLeft), nullptr);
    EXPECT_EQ(uiElementAt(*engine, upperRight), &button);
    (void)label;

    // The draw order holds active elements whether or not they catch the pointer, so the label is
    // in it and comes last, on top.
    const std::vector<Object*> order = uiElementsInDrawOrder(*engine);
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0], &button);
    EXPECT_EQ(order[1], &label);
}

TEST_F(UiTest, PointerPickFollowsEveryChangeToTheUiAfterAnEarlierPick)
{
    // The list of elements is kept between picks: each change below must show in the very next pick.
    const Vec2 centre{640, 360};
    // Reference pixel (1905, 1065). The panel moved by (900, 480) has its centre at (1860, 1020)
    // and covers 1810..1910 by 970..1070, so the point is just inside it.
    const Vec2 farCorner{1270, 10};
    EXPECT_EQ(uiElementAt(*engine, centre), nullptr);

    Object& panel = imageElement("panel", {}); // made after a pick
    EXPECT_EQ(uiElementAt(*engine, centre), &panel);
    panel.getComponent<UIRect>()->anchoredPosition = {900, 480}; // moved: only its rectangle changed
    EXPECT_EQ(uiElementAt(*engine, centre), nullptr);
    EXPECT_EQ(uiElementAt(*engine, farCorner), &panel);
    panel.getComponent<UIRect>()->anchoredPosition = {};

    Object& cover = element("cover", {}); // on top, but without an image it lets the pointer through
    EXPECT_EQ(uiElementAt(*engine, centre), &panel);
    engine->scene().addComponent<Image>(cover);
    EXPECT_EQ(uiElementAt(*engine, centre), &cover);
    // The image must stop counting as soon as its destruction is asked for: there is no frame
    // between this call and the next pick.
    engine->scene().destroy(*cover.getComponent<Image>()); // asked for, not yet done
    EXPECT_EQ(uiElementAt(*engine, centre), &panel);
    // A button makes the cover catch the pointer again, now without any image.
    engine->scene().addComponent<Button>(cover);
    EXPECT_EQ(uiElementAt(*engine, centre), &cover);
    cover.setActive(false);
    EXPECT_EQ(uiElementAt(*engine, centre), &panel);
    cover.setActive(true);
    EXPECT_EQ(uiElementAt(*engine, centre), &cover);
    // Picked once before and once after the frame that frees the object: a kept list must neither
    // return an object waiting to be destroyed nor hold on to one that is freed.
    engine->scene().destroy(cover);
    EXPECT_EQ(uiElementAt(*engine, centre), &panel);
    engine->frame(0.0f); // freed
    EXPECT_EQ(uiElementAt(*engine, centre), &panel);

    // A canvas under a plain object goes off and on with it, and is destroyed with it.
    Object& holder = engine->scene().createObject("holder");
    // A second canvas, made after the fixture's, so its overlay lies over the panel although both
    // are centred squares of the same size.
    Object& upper = engine->scene().createObject("upperCanvas", &holder);
    engine->scene().addComponent<Canvas>(upper);
    Object& overlay = imageElement("overlay", {}, &upper);
    EXPECT_EQ(uiElementAt(*engine, centre), &overlay);
    holder.setActive(false);
    EXPECT_EQ(uiElementAt(*engine, centre), &panel);
    holder.setActive(true);
    EXPECT_EQ(uiElementAt(*engine, centre), &overlay);
    engine->scene().destroy(holder);
    EXPECT_EQ(uiElementAt(*engine, centre), &panel);
    engine->frame(0.0f);
    // Checks the list itself, since a leftover entry for the cover or the overlay could be skipped
    // by a pick and go unnoticed.
    EXPECT_EQ(uiElementsInDrawOrder(*engine), (std::vector<Object*>{&panel}));
}

TEST_F(UiTest, PickFindsAChildLaidOutThroughAPlainObjectInAMovedParentAndAResizedWindow)
{
    // The panel's pivot sits at (100, 100) and it is halved; the corner, under a plain object in it, fills
    // x 300..400 and y 100..200 of the panel: x 250..300, y 150..200 of the canvas.
    Object& panel = element("panel", {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 200}, {0.5f, 0.5f}});
    Object& holder = engine->scene().createObject("holder", &panel);
    Object& corner = imageElement("corner", {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 100}}, &holder);
    const float k = 2.0f / 3.0f;
    // The middle of the corner: 275 lies in 250..300 and 175 in 150..200.
    const Vec2 inCorner{275 * k, 720 - 175 * k};
    EXPECT_EQ(uiElementAt(*engine, inCorner), &corner);

    // The panel has no image, so where the corner has left there is nothing to pick. The corner
    // now spans 550..600, with its middle at 575.
    panel.getComponent<UIRect>()->anchoredPosition = {400, 100}; // the corner goes 300 reference pixels right
    EXPECT_EQ(uiElementAt(*engine, inCorner), nullptr);
    EXPECT_EQ(uiElementAt(*engine, {575 * k, 720 - 175 * k}), &corner);

    holder.setLocalScale({2.0f, 2.0f}); // a plain object's scale does not lay its children out
    EXPECT_EQ(uiElementAt(*engine, {575 * k, 720 - 175 * k}), &corner);

    engine->setViewPixels({2400, 1080}); // one window pixel for each reference pixel
    // At one pixel to one, the old window point is about reference pixel (383, 477), well outside
    // the corner; the next pick uses the same reference point through the new scale.
    EXPECT_EQ(uiElementAt(*engine, {575 * k, 720 - 175 * k}), nullptr);
    EXPECT_EQ(uiElementAt(*engine, {575, 1080 - 175}), &corner);
    expectRect(rectOf(corner), 550, 1080 - 200, 50, 50);
}

TEST_F(UiTest, ElementsOutsideACanvasAreNotUi)
{
    // It has the same components as a pickable element and lacks only a canvas above it.
    Object& loose = engine->scene().createObject("loose");
    engine->scene().addComponent<UIRect>(loose);
    engine->scene().addComponent<Image>(loose);
    EXPECT_EQ(uiElementAt(*engine, {640, 360}), nullptr);
}

TEST_F(UiTest, CanvasesComeAndGoInCreationOrder)
{
    // An older object that becomes a canvas later still draws before the newer canvas.
    Object& older = engine->scene().createObject("older");
    Object& inOlder = element("inOlder", {}, &older);
    Object& nested = element("nested", {}, canvas);
    // Listed once, as an element of the outer canvas. Were it also taken as a canvas of its own,
    // `inNested` would appear twice.
    engine->scene().addComponent<Canvas>(nested); // a canvas inside a canvas is part of the outer tree
    Object& inNested = element("inNested", {}, &nested);
    engine->scene().addComponent<Canvas>(older);
    EXPECT_EQ(uiElementsInDrawOrder(*engine), (std::vector<Object*>{&nested, &inNested, &inOlder}));

    Object& later = engine->scene().createObject("later");
    engine->scene().addComponent<Canvas>(later);
    Object& inLater = element("inLater", {}, &later);
    // Only the component goes: `older` and `inOlder` live on as objects, but no longer under a
    // canvas.
    engine->scene().destroy(*older.getComponent<Canvas>());
    engine->frame(0.0f);
    EXPECT_EQ(uiElementsInDrawOrder(*engine), (std::vector<Object*>{&nested, &inNested, &inLater}))
        << "a destroyed canvas takes its tree out of the UI";

    // Takes the nested canvas along with it. The fixture's `canvas` pointer is dangling after the
    // next frame and must not be used again in this test.
    engine->scene().destroy(*canvas);
    engine->frame(0.0f);
    EXPECT_EQ(uiElementsInDrawOrder(*engine), (std::vector<Object*>{&inLater}));
}

// Calls `press()` directly, without pointer or frame, so only the lookup by behaviour and
// operation name and the `interactable` switch are tested.
TEST_F(UiTest, ButtonRunsTheBoundOperationOfItsBehaviour)
{
    Object& o = imageElement("zoomIn", {});
    auto& counter = engine->scene().addComponent<PressCounter>(o);
    Button& button = engine->scene().addComponent<Button>(o);
    button.behaviour = "pressCounter";
    button.operation = "bump";
    button.press();
    EXPECT_EQ(counter.presses, 1);

    button.interactable = false;
    button.press();
    EXPECT_EQ(counter.presses, 1);

    // Switched on again so that the two presses below can fail only by their names. An unknown
    // operation and an unknown behaviour must both do nothing, and the one check at the end covers
    // the two.
    button.interactable = true;
    button.operation = "noSuchOperation";
    button.press();
    button.operation = "bump";
    button.behaviour = "otherBehaviour";
    button.press();
    EXPECT_EQ(counter.presses, 1);
}

TEST_F(UiTest, ClickOnAButtonPressesItThroughTheFrame)
{
    Object& o = imageElement("zoomIn", {});
    auto& counter = engine->scene().addComponent<PressCounter>(o);
    Button& button = engine->scene().addComponent<Button>(o);
    button.behaviour = "pressCounter";
    button.operation = "bump";
    Object& cam = engine->scene().createObject("Main Camera");
    cam.tag = "MainCamera";
    engine->scene().addComponent<Camera>(cam);

    // Press and release arrive in the same frame, with no move before them: the position comes
    // with the press, and a click that short must still count once.
    engine->input().queuePointerDown({640, 360});
    engine->input().queuePointerUp({640, 360});
    engine->frame(1.0f / 60.0f);
    EXPECT_EQ(counter.presses, 1);
    EXPECT_EQ(engine->pointerOver(), &o);
}

TEST_F(UiTest, TriggerAreaFollowsItsRectangleInTheWorld)
{
    Object& cam = engine->scene().createObject("Main Camera");
    cam.tag = "MainCamera";
    // Off the origin, so that an area placed without regard to the camera would miss.
    cam.setPosition({0.0f, -2.53f});
    engine->scene().addComponent<Camera>(cam).orthographicSize = 5.0f; // 72 pixels per unit
    engine->setViewPixels({1280, 720});

    // 216 x 144 window pixels in the lower right corner.
    Object& bin = element("trash", {{1, 0}, {1, 0}, {1, 0}, {0, 0}, {324, 216}});
    TriggerArea& area = engine->scene().addComponent<TriggerArea>(bin);
    // Called directly, so the test needs no frame to place the area.
    updateUiTriggerAreas(*engine);
    // Half of 216 x 144 in from the lower right corner gives window point (1172, 648): (532 / 72,
    // -4) m from the camera, so y is -6.53. The size is 216 / 72 = 3 by 144 / 72 = 2.
    const Vec2 centre = engine->mainCamera()->screenToWorld({1280 - 108, 720 - 72});
    EXPECT_NEAR(area.center().x, centre.x, 1e-3f);
    EXPECT_NEAR(area.center().y, centre.y, 1e-3f);
    EXPECT_NEAR(area.areaSize().x, 3.0f, 1e-3f);
    EXPECT_NEAR(area.areaSize().y, 2.0f, 1e-3f);
}

} // namespace
