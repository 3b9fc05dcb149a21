// Window events to input: positions in drawable pixels, small touch ids, the primary finger, quit and resize.
#include "engine/platform/frame_pacer.h"
#include "engine/platform/input.h"
#include "engine/platform/window_input.h"

#include <SDL.h>

#include <gtest/gtest.h>

using namespace ragbox::engine;

namespace
{

// The device of real fingers in these tests, as opposed to SDL_MOUSE_TOUCHID, which marks touches
// that SDL makes from the mouse.
constexpr SDL_TouchID kScreen = 7;

// SDL gives finger positions as fractions of the window, 0 to 1, unlike the mouse's whole window
// coordinates.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = kScreen)
{
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// `x` and `y` are window coordinates, not drawable pixels. `which` tells a real mouse from
// SDL_TOUCH_MOUSEID, the mouse that SDL imitates from touches.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT)
{
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0)
{
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

SDL_Event key(SDL_Keycode sym, Uint16 mod = KMOD_NONE)
{
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    return e;
}

// Each test gets a new fixture, so no finger is known and all ids are free at its start.
struct WindowInputTest : ::testing::Test
{
    WindowInput window;
    Input input;

    // A 640x360 window on a screen of twice the density.
    WindowInputTest() { window.setView({640.0f, 360.0f}, {1280.0f, 720.0f}); }

    // For events that are meant for the game: it also checks that none of them is taken for a quit
    // or a resize.
    void send(const SDL_Event& e) { EXPECT_EQ(window.handle(e, input), WindowEvent::None); }

    // Finds a touch by the small id that WindowInput gave it, not by SDL's finger id. Null when
    // there is none, so tests ask anew after each `beginFrame()`.
    const Touch* touch(int id) const
    {
        for (const Touch& t : input.touches())
        {
            if (t.id == id)
            {
                return &t;
            }
        }
        return nullptr;
    }
};

} // namespace

TEST_F(WindowInputTest, TheMouseDrivesThePointerInDrawablePixels)
{
    send(mouseMotion(100, 50));
    send(mouseButton(SDL_MOUSEBUTTONDOWN, 110, 60));
    // What was sent shows only from here on. Window point (110, 60) doubles to (220, 120), and the
    // press overrides the earlier move to (100, 50).
    input.beginFrame();
    EXPECT_TRUE(input.pointerDown());
    EXPECT_EQ(input.pointerPosition(), Vec2(220.0f, 120.0f));
    send(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, 0, SDL_BUTTON_RIGHT));
    send(mouseButton(SDL_MOUSEBUTTONUP, 120, 70));
    input.beginFrame();
    EXPECT_TRUE(input.pointerUp());
    EXPECT_EQ(input.pointerPosition(), Vec2(240.0f, 140.0f)) << "the right button is not the pointer";
}

TEST_F(WindowInputTest, FingersGetTheLowestFreeIdAndTheFirstIsThePointer)
{
    // SDL's finger ids can be any number; 9001 and 42 become 0 and 1 by order of arrival. The
    // fractions are taken of 1280 x 720, so (0.25, 0.75) is (320, 540).
    send(finger(SDL_FINGERDOWN, 9001, 0.5f, 0.5f));
    send(finger(SDL_FINGERDOWN, 42, 0.25f, 0.75f));
    input.beginFrame();
    ASSERT_EQ(input.touchCount(), 2);
    ASSERT_NE(touch(0), nullptr);
    EXPECT_EQ(touch(0)->position, Vec2(640.0f, 360.0f));
    EXPECT_EQ(touch(1)->position, Vec2(320.0f, 540.0f));
    EXPECT_TRUE(input.pointerDown());
    EXPECT_EQ(input.pointerPosition(), Vec2(640.0f, 360.0f)) << "the first finger is the pointer";

    // The second finger moves and lifts: the pointer stays with the first.
    send(finger(SDL_FINGERMOTION, 42, 0.0f, 0.0f));
    send(finger(SDL_FINGERUP, 42, 0.0f, 0.0f));
    input.beginFrame();
    EXPECT_EQ(input.pointerPosition(), Vec2(640.0f, 360.0f));
    EXPECT_FALSE(input.pointerUp());
    // A lifted finger is still listed, as ended, in the frame that hears of it.
    EXPECT_EQ(touch(1)->phase, TouchPhase::Ended);

    // A new finger takes the free id 1; the first lifting ends the pointer, and a finger down after it
    // becomes the pointer.
    send(finger(SDL_FINGERDOWN, 5, 0.1f, 0.1f));
    // The order matters: finger 5 comes down while 9001 still holds id 0 and the pointer, so it
    // gets id 1 and does not become the pointer.
    send(finger(SDL_FINGERUP, 9001, 0.5f, 0.25f));
    input.beginFrame();
    EXPECT_EQ(touch(1)->phase, TouchPhase::Began);
    EXPECT_TRUE(input.pointerUp());
    EXPECT_EQ(input.pointerPosition(), Vec2(640.0f, 180.0f));
    // Finger 5 is still down but does not inherit the pointer; the next finger to come down takes
    // it.
    send(finger(SDL_FINGERDOWN, 77, 1.0f, 1.0f));
    input.beginFrame();
    EXPECT_EQ(touch(0)->phase, TouchPhase::Began) << "id 0 is free again";
    EXPECT_TRUE(input.pointerDown());
    EXPECT_EQ(input.pointerPosition(), Vec2(1280.0f, 720.0f));
}

TEST_F(WindowInputTest, TouchesMadeFromTheMouseAndMouseEventsMadeFromTouchesPressOnce)
{
    // The mouse-to-touch hint: a mouse press also arrives as a touch of the mouse's touch device.
    send(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 100));
    // Its position would be (640, 360) in drawable pixels, so the check below would show if this
    // touch moved the pointer.
    send(finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));
    // The touch-to-mouse events that SDL makes for a real finger.
    send(mouseButton(SDL_MOUSEBUTTONDOWN, 300, 300, SDL_TOUCH_MOUSEID));
    send(mouseMotion(300, 300, SDL_TOUCH_MOUSEID));
    input.beginFrame();
    EXPECT_TRUE(input.pointerDown());
    EXPECT_EQ(input.pointerPosition(), Vec2(200.0f, 200.0f)) << "only the real mouse moved the pointer";
    EXPECT_EQ(input.touchCount(), 1) << "the mouse's touch is a touch, for panning";
}

TEST_F(WindowInputTest, QuitAndResizeAreWindowEvents)
{
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_Event resized{};
    resized.type = SDL_WINDOWEVENT;
    resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    // Q quits with either Control or the GUI key held, and the two cases use one left and one
    // right key. A bare Q stays a key for the game. SDLK_AC_BACK is the back button on Android.
    const std::pair<SDL_Event, WindowEvent> cases[] = {
        {quit, WindowEvent::Quit},
        {key(SDLK_q, KMOD_LCTRL), WindowEvent::Quit},
        {key(SDLK_q, KMOD_RGUI), WindowEvent::Quit},
        {key(SDLK_AC_BACK), WindowEvent::Quit},
        {key(SDLK_q), WindowEvent::None},
        {resized, WindowEvent::Resized},
    };
    for (const auto& [event, expected] : cases)
    {
        EXPECT_EQ(window.handle(event, input), expected) << event.type;
    }
}

TEST_F(WindowInputTest, WithoutPlayerInputNothingReachesTheGameButFingersStayKnown)
{
    // The last argument withholds the event from `input`, while `window` still keeps track of the
    // finger.
    EXPECT_EQ(window.handle(finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f), input, false), WindowEvent::None);
    EXPECT_EQ(window.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1), input, false), WindowEvent::None);
    input.beginFrame();
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_FALSE(input.pointerDown());
    // The window knows the finger that `input` has not heard of.
    EXPECT_EQ(window.touchCount(), 1);
    // Lifted while a script ran: the next finger gets id 0 and is the pointer.
    window.handle(finger(SDL_FINGERUP, 3, 0.5f, 0.5f), input, false);
    send(finger(SDL_FINGERDOWN, 4, 0.5f, 0.5f));
    input.beginFrame();
    ASSERT_NE(touch(0), nullptr);
    EXPECT_TRUE(input.pointerDown());
}

TEST_F(WindowInputTest, AMinimisedWindowMapsWithoutDividingByZero)
{
    // The scale is drawable size over window size, here 0 / 0, which would make the position NaN.
    window.setView({0.0f, 0.0f}, {0.0f, 0.0f});
    send(mouseMotion(5, 5));
    input.beginFrame();
    EXPECT_TRUE(std::isfinite(input.pointerPosition().x));
}

// Runs on a made-up clock that moves only when the test or the pacer's sleep moves it, so the
// times are exact and nothing really waits. At 50 Hz a refresh is 0.02 s.
TEST(FramePacer, MeasuresRealTimeCapsStallsAndSleepsOnlyWhenPresentingDidNotWait)
{
    double clock = 10.0;
    std::vector<double> sleeps;
    FramePacerDef def;
    def.displayHz = 50.0;
    def.maxFrameSeconds = 0.1f;
    def.now = [&] { return clock; };
    def.sleep = [&](double s)
    {
        sleeps.push_back(s);
        // Sleeping must move the clock, or the time slept would be missing from the next frame's
        // length.
        clock += s;
    };
    FramePacer pacer(def);

    clock += 0.02;
    EXPECT_NEAR(pacer.beginFrame(), 0.02f, 1e-6);
    // Only 0.001 s of the refresh is left, which the pacer takes as the display having been waited
    // for.
    clock += 0.019; // presenting waited for the display
    pacer.endFrame();
    EXPECT_TRUE(sleeps.empty());

    // A frame is measured from one `beginFrame()` to the next: 0.019 + 0.001 = 0.02.
    clock += 0.001;
    EXPECT_NEAR(pacer.beginFrame(), 0.02f, 1e-6);
    clock += 0.002; // it did not wait: sleep out the rest of the refresh
    pacer.endFrame();
    ASSERT_EQ(sleeps.size(), 1u);
    // 0.02 - 0.002 = 0.018.
    EXPECT_NEAR(sleeps[0], 0.018, 1e-9);

    // With the sleep, 5.02 s have passed since the last frame began; the result is cut to
    // `maxFrameSeconds`.
    clock += 5.0; // a stall
    EXPECT_FLOAT_EQ(pacer.beginFrame(), 0.1f);
}
