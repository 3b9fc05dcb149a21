// The frame-by-frame view of the pointer button and of touches.
#include "engine/platform/input.h"

#include <gtest/gtest.h>

namespace
{

using namespace ragbox::engine;

// Brace lists at the call sites fill these flags by position as down, up, held. Reordering the
// members would still compile and would silently change what each test expects.
struct Pointer
{
    bool down, up, held;
};

// Compares with EXPECT rather than ASSERT, so one failing frame still reports all three flags. The
// label in when is attached to each failure, which matters because a single test calls this for
// several frames.
void expectPointer(const Input& input, Pointer expected, const char* when)
{
    SCOPED_TRACE(when);
    EXPECT_EQ(input.pointerDown(), expected.down);
    EXPECT_EQ(input.pointerUp(), expected.up);
    EXPECT_EQ(input.pointerHeld(), expected.held);
}

// Reads the state once between queueing and beginFrame() to show that the queue calls alone change
// nothing visible.
TEST(InputTest, EventsTakeEffectAtTheNextFrame)
{
    Input input;
    input.queuePointerMove({10, 20});
    input.queuePointerDown({30, 40});
    EXPECT_EQ(input.pointerPosition(), Vec2(0, 0));
    EXPECT_FALSE(input.pointerDown());
    input.beginFrame();
    // Two positions were queued for this frame. Events apply in order, so the press at (30, 40)
    // overrides the earlier move to (10, 20).
    EXPECT_EQ(input.pointerPosition(), Vec2(30, 40));
    expectPointer(input, {true, false, true}, "frame of the press");
}

// down and up are edges that last for one frame, while held is a level that lasts from the press
// until the release. In the release frame held is already false, and a further frame with nothing
// queued clears up as well.
TEST(InputTest, PressHoldAndReleaseOverFrames)
{
    Input input;
    input.queuePointerDown({1, 1});
    input.beginFrame();
    expectPointer(input, {true, false, true}, "press");
    input.queuePointerMove({5, 5});
    input.beginFrame();
    expectPointer(input, {false, false, true}, "hold");
    EXPECT_EQ(input.pointerPosition(), Vec2(5, 5));
    input.queuePointerUp({6, 6});
    input.beginFrame();
    expectPointer(input, {false, true, false}, "release");
    EXPECT_EQ(input.pointerPosition(), Vec2(6, 6));
    input.beginFrame();
    expectPointer(input, {false, false, false}, "after");
}

// held is true in this frame although the button is already up again when the frame starts. Code
// that only polls held therefore still notices a click shorter than a frame.
TEST(InputTest, ClickWithinOneFrameShowsBothEdges)
{
    Input input;
    input.queuePointerDown({1, 1});
    input.queuePointerUp({2, 2});
    input.beginFrame();
    expectPointer(input, {true, true, true}, "frame of the click");
    input.beginFrame();
    expectPointer(input, {false, false, false}, "after the click");
}

// The flags of the second frame equal those of a click within one frame. Only the following frame
// tells the two apart: here held stays true, because the last queued event was a press.
TEST(InputTest, ReleaseAndPressAgainWithinOneFrameStaysHeld)
{
    Input input;
    input.queuePointerDown({1, 1});
    input.beginFrame();
    input.queuePointerUp({1, 1});
    input.queuePointerDown({3, 3});
    input.beginFrame();
    expectPointer(input, {true, true, true}, "up then down");
    input.beginFrame();
    expectPointer(input, {false, false, true}, "still held");
}

// An event that does not change the button's state makes no edge. Its position still counts, so
// the stray release moves the pointer to (1, 1).
TEST(InputTest, ReleaseWithoutPressAndDoublePressAreIgnored)
{
    Input input;
    input.queuePointerUp({1, 1});
    input.beginFrame();
    expectPointer(input, {false, false, false}, "stray release");
    EXPECT_EQ(input.pointerPosition(), Vec2(1, 1));
    input.queuePointerDown({1, 1});
    input.beginFrame();
    input.queuePointerDown({2, 2});
    input.beginFrame();
    expectPointer(input, {false, false, true}, "second press while held");
}

// Runs one finger, id 7, through a table in which each row queues at most one event and then
// starts one frame. The rows depend on each other, since a row's expectation builds on the touch
// left by the rows before it.
TEST(InputTest, TouchGoesThroughItsPhases)
{
    Input input;
    struct Step
    {
        const char* event; // queued before the frame: "begin", "move", "end", "cancel" or "" for none
        Vec2 at;
        // Touches expected after the frame, 0 or 1. With 0 there is no touch to look at, so the
        // phase given in those rows is only a filler and is not compared.
        int count;
        TouchPhase phase;
    };
    const Step steps[] = {
        {"begin", {10, 10}, 1, TouchPhase::Began},
        {"", {}, 1, TouchPhase::Stationary},
        {"move", {20, 15}, 1, TouchPhase::Moved},
        {"", {}, 1, TouchPhase::Stationary},
        {"end", {25, 15}, 1, TouchPhase::Ended},
        {"", {}, 0, TouchPhase::Began},
        {"begin", {1, 1}, 1, TouchPhase::Began},
        {"cancel", {2, 2}, 1, TouchPhase::Canceled},
        {"", {}, 0, TouchPhase::Began},
        {"move", {3, 3}, 0, TouchPhase::Began},
    };
    // Position of the latest event, kept over rows without one because a stationary touch stays
    // where it was. After the move to (20, 15), the empty row that follows expects (20, 15) again.
    Vec2 last;
    for (const Step& s : steps)
    {
        const std::string event = s.event;
        if (event == "begin")
        {
            input.queueTouch(7, TouchPhase::Began, s.at);
        }
        else if (event == "move")
        {
            input.queueTouch(7, TouchPhase::Moved, s.at);
        }
        else if (event == "end")
        {
            input.queueTouch(7, TouchPhase::Ended, s.at);
        }
        else if (event == "cancel")
        {
            input.queueTouch(7, TouchPhase::Canceled, s.at);
        }
        if (!event.empty())
        {
            last = s.at;
        }
        input.beginFrame();
        SCOPED_TRACE(std::string("after '") + s.event + "'");
        // ASSERT ends the test here on a wrong count, so the code below does not index an empty
        // list.
        ASSERT_EQ(input.touchCount(), s.count);
        if (s.count == 1)
        {
            EXPECT_EQ(input.touches()[0].id, 7);
            EXPECT_EQ(input.touches()[0].phase, s.phase);
            EXPECT_EQ(input.touches()[0].position, last);
        }
    }
}

// Unlike the pointer button, a touch has a single phase per frame, so a tap cannot show both ends
// at once. The end waits for the next frame together with its position, which is why the first
// frame still reports (5, 5).
TEST(InputTest, TapWithinOneFrameBeginsThenEnds)
{
    Input input;
    input.queueTouch(0, TouchPhase::Began, {5, 5});
    input.queueTouch(0, TouchPhase::Ended, {6, 6});
    input.beginFrame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Began);
    EXPECT_EQ(input.touches()[0].position, Vec2(5, 5));
    input.beginFrame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Ended);
    EXPECT_EQ(input.touches()[0].position, Vec2(6, 6));
    input.beginFrame();
    EXPECT_EQ(input.touchCount(), 0);
}

// The second frame's events are queued for finger 1 first and finger 0 second, yet finger 0 stays
// at index 0. The list follows the order in which touches began, not the order of their events.
TEST(InputTest, TouchesKeepTheirIdsAndOrder)
{
    Input input;
    input.queueTouch(0, TouchPhase::Began, {1, 1});
    input.queueTouch(1, TouchPhase::Began, {2, 2});
    input.beginFrame();
    input.queueTouch(1, TouchPhase::Moved, {3, 3});
    input.queueTouch(0, TouchPhase::Ended, {1, 1});
    input.beginFrame();
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.touches()[0].id, 0);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Ended);
    EXPECT_EQ(input.touches()[1].id, 1);
    EXPECT_EQ(input.touches()[1].phase, TouchPhase::Moved);
    input.queueTouch(0, TouchPhase::Began, {9, 9}); // the same finger id again is a new touch
    input.beginFrame();
    ASSERT_EQ(input.touchCount(), 2);
    // The ended touch has left the list, so finger 1 moves up to index 0. The new touch with id 0
    // joins at the end instead of taking back its old place.
    EXPECT_EQ(input.touches()[0].id, 1);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Stationary);
    EXPECT_EQ(input.touches()[1].id, 0);
    EXPECT_EQ(input.touches()[1].phase, TouchPhase::Began);
    EXPECT_EQ(input.touches()[1].position, Vec2(9, 9));
}

// Began at (50, 50) must leave the pointer at its initial (0, 0) with the button up, so a touch is
// not also seen as a click.
TEST(InputTest, TouchesDoNotMoveThePointer)
{
    Input input;
    input.queueTouch(0, TouchPhase::Began, {50, 50});
    input.beginFrame();
    EXPECT_EQ(input.pointerPosition(), Vec2(0, 0));
    EXPECT_FALSE(input.pointerDown());
}

} // namespace
