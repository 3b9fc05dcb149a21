// Input of one frame: the primary pointer and touches with their phases.
#pragma once

#include "engine/core/math.h"

#include <functional>
#include <vector>

namespace ragbox::engine
{

/// Phase of a touch in this frame.
enum class TouchPhase
{
    Began,
    Moved,
    Stationary,
    Ended,
    Canceled
};

/// One touch as seen this frame. Positions are screen pixels, origin top left.
struct Touch
{
    int id = 0;
    Vec2 position;
    TouchPhase phase = TouchPhase::Began;
};

/// One input event as it was queued: what a recorded game writes down.
struct InputEvent
{
    enum class Kind
    {
        Move, ///< the primary pointer moved
        Down, ///< the primary button went down
        Up,   ///< the primary button went up
        Touch ///< a touch event of finger `id`
    };
    Kind kind = Kind::Move;
    Vec2 position;                        ///< screen pixels
    int id = 0;                           ///< the finger, for a touch
    TouchPhase phase = TouchPhase::Began; ///< for a touch
};

/// The input the game reads this frame. Events queued during a frame take effect at the next frame.
class Input
{
  public:
    /// Pointer position in screen pixels.
    Vec2 pointerPosition() const { return m_pointer; }
    /// The primary button went down this frame.
    bool pointerDown() const { return m_down; }
    /// The primary button went up this frame.
    bool pointerUp() const { return m_up; }
    /// The primary button is held.
    bool pointerHeld() const { return m_held; }
    /// Touches on the screen this frame (ended and cancelled ones are listed in the frame they end).
    const std::vector<Touch>& touches() const { return m_touches; }
    int touchCount() const { return static_cast<int>(m_touches.size()); }

    // Event queue (window events or a script). Positions are screen pixels.

    /// Moves the primary pointer.
    void queuePointerMove(Vec2 screenPixel);
    /// Presses the primary button at a point; ignored while it is already held.
    void queuePointerDown(Vec2 screenPixel);
    /// Releases the primary button at a point; ignored while it is not held.
    void queuePointerUp(Vec2 screenPixel);
    /// A touch event: Began starts touch `id`, Moved moves it, Ended or Canceled lifts it. Stationary is
    /// given by the input itself and is ignored here, as are moves and ends of touches that are not down.
    void queueTouch(int id, TouchPhase phase, Vec2 screenPixel);

    /// Applies the queued events as this frame's input; engine use, at the start of a frame.
    void beginFrame();
    /// Hears every event as it is queued, in order (nullptr for none).
    void setObserver(std::function<void(const InputEvent&)> observer) { m_observer = std::move(observer); }

  private:
    struct Event
    {
        enum class Kind
        {
            Move,
            Down,
            Up,
            Touch
        } kind;
        Vec2 position;
        int id = 0;
        TouchPhase phase = TouchPhase::Began;
    };
    std::vector<Event> m_queue;
    Vec2 m_pointer;
    bool m_down = false;
    bool m_up = false;
    bool m_held = false;
    bool m_pendingUp = false; // a down and an up came in one frame: held ends at the next frame
    std::vector<Touch> m_touches;
    std::vector<Event> m_deferred; // ends of touches that began in the same frame, for the next frame
    std::function<void(const InputEvent&)> m_observer;
    void observe(InputEvent::Kind kind, Vec2 position, int id = 0, TouchPhase phase = TouchPhase::Began);
};

} // namespace ragbox::engine
