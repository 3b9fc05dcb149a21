// The UI's rectangles and the pointer's target are kept between frames: whatever changed between two frames
// (a button moved, resized, hidden or shown, the window resized, a body moved under a still pointer) must
// show in the very next frame, as if nothing were kept.
#include "engine/engine.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/ui.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>

namespace
{

using namespace ragbox::engine;

// Counts presses of its operation and the pointer's visits to its object.
class PointerCounter : public Behaviour
{
  public:
    static constexpr const char* kTypeName = "pointerCounter";
    int presses = 0;
    int enters = 0;
    int exits = 0;
    int overs = 0;
    void operations(OperationTable& ops) override
    {
        ops.add("bump", [this] { ++presses; });
    }
    void onPointerEnter() override { ++enters; }
    void onPointerOver() override { ++overs; }
    void onPointerExit() override { ++exits; }
};

constexpr float kFrame = 0.02f; // one physics step a frame

// A 1280 x 720 window over a 1920 x 1080 canvas (two window pixels for three reference pixels), and a main
// camera at the origin showing 10 m of height: 72 window pixels a metre, the window's centre on the origin.
class UiBetweenFramesTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        EngineDef def;
        def.assets = &assets;
        def.registry = &registry;
        def.viewPixels = {1280, 720};
        engine = std::make_unique<Engine>(def);
        Object& cam = scene().createObject("Main Camera");
        cam.tag = "MainCamera";
        scene().addComponent<Camera>(cam).orthographicSize = 5.0f;
        canvas = &scene().createObject("Canvas");
        scene().addComponent<Canvas>(*canvas);
    }

    Scene& scene() { return engine->scene(); }

    // A 150 x 150 reference pixel button (100 x 100 window pixels) centred on the window.
    Object& button(const std::string& name)
    {
        Object& o = scene().createObject(name, canvas);
        UIRect& r = scene().addComponent<UIRect>(o);
        r.sizeDelta = {150, 150};
        scene().addComponent<Image>(o);
        scene().addComponent<PointerCounter>(o);
        Button& b = scene().addComponent<Button>(o);
        b.behaviour = "pointerCounter";
        b.operation = "bump";
        return o;
    }

    // One frame with the pointer at `screen`, pressed and released there when `click`.
    void frameAt(Vec2 screen, bool click = false)
    {
        engine->input().queuePointerMove(screen);
        if (click)
        {
            engine->input().queuePointerDown(screen);
            engine->input().queuePointerUp(screen);
        }
        engine->frame(kFrame);
    }

    Assets assets;
    ComponentRegistry registry;
    std::unique_ptr<Engine> engine;
    Object* canvas = nullptr;
};

struct ChangeCase
{
    const char* name;
    std::function<void(Engine&, Object& button)> before; // how the button is before the first frame
    std::function<void(Engine&, Object& button)> change; // what changes between two frames
    Vec2 pointer;                                        // where the pointer stays, window pixels
    bool overBefore;                                     // the button is under it before the change
    bool overAfter;                                      // and after it
};

void PrintTo(const ChangeCase& c, std::ostream* out)
{
    *out << c.name;
}

class UiChangeBetweenFramesTest : public UiBetweenFramesTest, public ::testing::WithParamInterface<ChangeCase>
{
};

TEST_P(UiChangeBetweenFramesTest, ButtonIsHoveredAndPressedWhereItIsInTheNextFrame)
{
    const ChangeCase& c = GetParam();
    Object& b = button("button");
    auto& counter = *b.getComponent<PointerCounter>();
    c.before(*engine, b);
    frameAt(c.pointer);
    frameAt(c.pointer); // a frame in which nothing changed: what was kept is used
    EXPECT_EQ(engine->pointerOver() == &b, c.overBefore);

    c.change(*engine, b);
    frameAt(c.pointer, true);
    EXPECT_EQ(engine->pointerOver() == &b, c.overAfter);
    EXPECT_EQ(counter.presses, c.overAfter ? 1 : 0);
    EXPECT_EQ(counter.enters, (c.overBefore ? 1 : 0) + (!c.overBefore && c.overAfter ? 1 : 0));
    EXPECT_EQ(counter.exits, c.overBefore && !c.overAfter ? 1 : 0);
}

UIRect& rectOf(Object& o)
{
    return *o.getComponent<UIRect>();
}

void nothing(Engine&, Object&) {}

INSTANTIATE_TEST_SUITE_P(
    Changes, UiChangeBetweenFramesTest,
    ::testing::Values(
        // 300 reference pixels right is 200 window pixels: from the centre to 840.
        ChangeCase{"MovedAway",
                   nothing,
                   [](Engine&, Object& b) {
                       rectOf(b).anchoredPosition = {300, 0};
                   },
                   {640, 360},
                   true,
                   false},
        ChangeCase{"MovedUnderThePointer",
                   nothing,
                   [](Engine&, Object& b) {
                       rectOf(b).anchoredPosition = {300, 0};
                   },
                   {840, 360},
                   false,
                   true},
        // 150 -> 450 reference pixels: 300 window pixels wide, reaching 150 from the centre.
        ChangeCase{"GrownUnderThePointer",
                   nothing,
                   [](Engine&, Object& b) {
                       rectOf(b).sizeDelta = {450, 150};
                   },
                   {760, 360},
                   false,
                   true},
        ChangeCase{"ShrunkAway",
                   nothing,
                   [](Engine&, Object& b) {
                       rectOf(b).sizeDelta = {30, 30};
                   },
                   {680, 360},
                   true,
                   false},
        ChangeCase{"ScaledUnderThePointer",
                   nothing,
                   [](Engine&, Object& b) {
                       b.setLocalScale({3, 1});
                   },
                   {760, 360},
                   false,
                   true},
        ChangeCase{
            "Hidden", nothing, [](Engine&, Object& b) { b.setActive(false); }, {640, 360}, true, false},
        ChangeCase{"Shown",
                   [](Engine&, Object& b) { b.setActive(false); },
                   [](Engine&, Object& b) { b.setActive(true); },
                   {640, 360},
                   false,
                   true},
        ChangeCase{"AnchoredToTheCornerThePointerIsIn",
                   nothing,
                   [](Engine&, Object& b)
                   {
                       UIRect& r = rectOf(b);
                       r.anchorMin = r.anchorMax = {1, 1};
                       r.pivot = {1, 1};
                   },
                   {1275, 5},
                   false,
                   true},
        // A window twice as wide and high keeps the button in its centre, now at 1280, 720.
        ChangeCase{"WindowResized",
                   nothing,
                   [](Engine& e, Object&) {
                       e.setViewPixels({2560, 1440});
                   },
                   {640, 360},
                   true,
                   false},
        // A canvas laid out for a window half as high doubles every rectangle: 200 window pixels wide.
        ChangeCase{"CanvasReferenceHalved",
                   nothing,
                   [](Engine& e, Object&) {
                       e.scene().canvases().front()->referenceResolution = {960, 540};
                   },
                   {720, 360},
                   false,
                   true}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

TEST_F(UiBetweenFramesTest, ImageSwitchedOffBetweenFramesLetsThePointerThrough)
{
    // Without a button, only the image catches the pointer: switched off, the element does not.
    Object& panel = scene().createObject("panel", canvas);
    scene().addComponent<UIRect>(panel);
    Image& image = scene().addComponent<Image>(panel);
    frameAt({640, 360});
    frameAt({640, 360});
    EXPECT_EQ(engine->pointerOver(), &panel);
    image.enabled = false;
    frameAt({640, 360});
    EXPECT_EQ(engine->pointerOver(), nullptr);
    image.enabled = true;
    frameAt({640, 360});
    EXPECT_EQ(engine->pointerOver(), &panel);
    image.raycastTarget = false;
    frameAt({640, 360});
    EXPECT_EQ(engine->pointerOver(), nullptr);
}

TEST_F(UiBetweenFramesTest, TriggerAreaFollowsItsRectangleAndTheCameraFromFrameToFrame)
{
    // 216 x 144 window pixels (3 m x 2 m) in the lower right corner of a panel that covers the window.
    Object& panel = scene().createObject("panel", canvas);
    UIRect& panelRect = scene().addComponent<UIRect>(panel);
    panelRect.anchorMin = {0, 0};
    panelRect.anchorMax = {1, 1};
    panelRect.sizeDelta = {0, 0};
    Object& bin = scene().createObject("trash", &panel);
    UIRect& rect = scene().addComponent<UIRect>(bin);
    rect.anchorMin = rect.anchorMax = rect.pivot = {1, 0};
    rect.sizeDelta = {324, 216};
    TriggerArea& area = scene().addComponent<TriggerArea>(bin);
    auto expectArea = [&area](Vec2 centre, Vec2 size)
    {
        EXPECT_NEAR(area.center().x, centre.x, 1e-3f);
        EXPECT_NEAR(area.center().y, centre.y, 1e-3f);
        EXPECT_NEAR(area.areaSize().x, size.x, 1e-3f);
        EXPECT_NEAR(area.areaSize().y, size.y, 1e-3f);
    };
    // The window's corner is 640 / 72 m right and 5 m down of the camera.
    engine->frame(kFrame);
    engine->frame(kFrame);
    expectArea({640.0f / 72.0f - 1.5f, -4.0f}, {3, 2});

    rect.anchoredPosition = {-108, 54}; // 72 window pixels left, 36 up: 1 m and 0.5 m
    engine->frame(kFrame);
    expectArea({640.0f / 72.0f - 2.5f, -3.5f}, {3, 2});

    rect.sizeDelta = {108, 108}; // 72 x 72 window pixels: 1 m square, its corner where it was
    engine->frame(kFrame);
    expectArea({640.0f / 72.0f - 1.5f, -4.0f}, {1, 1});

    engine->mainCamera()->object().setPosition({10, 20}); // the rectangle stands still on the window
    engine->frame(kFrame);
    expectArea({10 + 640.0f / 72.0f - 1.5f, 20 - 4.0f}, {1, 1});

    panelRect.anchoredPosition = {-216, 0}; // the panel, and the bin in it, 144 window pixels left: 2 m
    engine->frame(kFrame);
    expectArea({10 + 640.0f / 72.0f - 3.5f, 20 - 4.0f}, {1, 1});
    panel.setLocalScale({0.5f, 0.5f}); // about the panel's centre, now 2 m left of the camera
    engine->frame(kFrame);
    expectArea({8 + 0.5f * (640.0f / 72.0f - 1.5f), 20 - 2.0f}, {0.5f, 0.5f});
}

// A 1 m box on a kinematic body at `x` m on the floor line, moving right at `speed` m/s.
Object& movingBox(Scene& scene, float x, float speed)
{
    Object& o = scene.createObject("box");
    o.setPosition({x, 0});
    RigidBody& body = scene.addComponent<RigidBody>(o);
    body.setType(BodyType::Kinematic); // no gravity: it stays on the line
    scene.addComponent<BoxCollider>(o);
    scene.addComponent<PointerCounter>(o);
    body.setVelocity({speed, 0});
    return o;
}

TEST_F(UiBetweenFramesTest, BodyMovingUnderAStillPointerIsEnteredAndLeftInTheFramesItArrivesAndGoes)
{
    // The pointer stays on the window's centre, the world's origin; the box passes under it at 2 m/s:
    // 4 cm a frame from 1 m left, covering the origin while its centre is within half a metre of it.
    Object& box = movingBox(scene(), -1.0f, 2.0f);
    auto& counter = *box.getComponent<PointerCounter>();
    int framesOver = 0;
    bool entered = false;
    bool left = false;
    for (int frame = 0; frame < 60; ++frame)
    {
        frameAt({640, 360});
        const bool covers = std::fabs(box.position().x) < 0.5f;
        ASSERT_EQ(engine->pointerOver() == &box, covers) << "frame " << frame << " at x " << box.position().x;
        framesOver += covers ? 1 : 0;
        entered = entered || covers;
        left = left || (entered && !covers);
        EXPECT_EQ(counter.enters, entered ? 1 : 0) << "frame " << frame;
        EXPECT_EQ(counter.exits, left ? 1 : 0) << "frame " << frame;
    }
    EXPECT_TRUE(left);
    EXPECT_EQ(framesOver, 25);
    // Over is heard in every frame after the one it was entered in, until it is left.
    EXPECT_EQ(counter.overs, framesOver - 1);
}

TEST_F(UiBetweenFramesTest, ThingTeleportedUnderAndAwayFromAStillPointerIsEnteredAndLeftTheNextFrame)
{
    // A collider without a body, moved by its transform, and the pointer over it heard every frame.
    Object& thing = scene().createObject("thing");
    thing.setPosition({5, 0});
    scene().addComponent<BoxCollider>(thing);
    auto& counter = scene().addComponent<PointerCounter>(thing);
    frameAt({640, 360});
    frameAt({640, 360});
    EXPECT_EQ(engine->pointerOver(), nullptr);

    thing.setPosition({0.2f, 0.1f});
    frameAt({640, 360});
    EXPECT_EQ(engine->pointerOver(), &thing);
    EXPECT_EQ(counter.enters, 1);
    for (int i = 0; i < 5; ++i)
    {
        frameAt({640, 360});
    }
    EXPECT_EQ(counter.overs, 5);

    thing.getComponent<BoxCollider>()->enabled = false;
    frameAt({640, 360});
    EXPECT_EQ(engine->pointerOver(), nullptr);
    EXPECT_EQ(counter.exits, 1);
    thing.getComponent<BoxCollider>()->enabled = true;
    frameAt({640, 360});
    EXPECT_EQ(counter.enters, 2);

    thing.setPosition({-5, 0});
    frameAt({640, 360});
    EXPECT_EQ(engine->pointerOver(), nullptr);
    EXPECT_EQ(counter.exits, 2);
    EXPECT_EQ(counter.overs, 5);
}

TEST_F(UiBetweenFramesTest, ButtonUnderAStillPointerHearsOverEveryFrame)
{
    Object& b = button("button");
    auto& counter = *b.getComponent<PointerCounter>();
    for (int i = 0; i < 10; ++i)
    {
        frameAt({640, 360});
    }
    EXPECT_EQ(counter.enters, 1);
    EXPECT_EQ(counter.overs, 9);
    EXPECT_EQ(counter.exits, 0);
}

TEST_F(UiBetweenFramesTest, MainCameraReplacedOrDestroyedIsNotKept)
{
    Camera* first = engine->mainCamera();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(engine->mainCamera(), first);
    // A second camera component on the same object takes over when the first is destroyed.
    Camera& second = scene().addComponent<Camera>(first->object());
    EXPECT_EQ(engine->mainCamera(), first);
    scene().destroy(*first);
    EXPECT_EQ(engine->mainCamera(), &second);
    engine->frame(kFrame);
    EXPECT_EQ(engine->mainCamera(), &second);

    Object& other = scene().createObject("Other Camera");
    other.tag = "MainCamera";
    Camera& third = scene().addComponent<Camera>(other);
    second.object().setActive(false);
    EXPECT_EQ(engine->mainCamera(), &third);
    scene().destroy(other);
    engine->frame(kFrame);
    EXPECT_EQ(engine->mainCamera(), nullptr);
}

} // namespace
