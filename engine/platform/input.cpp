/*
 * Turns queued pointer and touch events into the fixed state that the game reads during one frame.
 * The queue functions pass an event to the observer at once and store it; beginFrame() then clears
 * the last frame's edges, ages the touches and applies the stored events in order. A release that
 * would hide its own press is held over: m_pendingUp keeps the button held for one more frame, and
 * m_deferred carries touch events to the next call.
 */
#include "engine/platform/input.h"

#include <algorithm>

namespace ragbox::engine
{

namespace
{

bool hasEnded(TouchPhase phase)
{
    return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

} // namespace

void Input::observe(InputEvent::Kind kind, Vec2 position, int id, TouchPhase phase)
{
    // The observer also hears events that beginFrame() later ignores, such as an Up without a
    // Down; held-over events are not reported twice.
    if (m_observer)
    {
        m_observer(InputEvent{kind, position, id, phase});
    }
}

void Input::queuePointerMove(Vec2 screenPixel)
{
    observe(InputEvent::Kind::Move, screenPixel);
    m_queue.push_back({Event::Kind::Move, screenPixel});
}

void Input::queuePointerDown(Vec2 screenPixel)
{
    observe(InputEvent::Kind::Down, screenPixel);
    m_queue.push_back({Event::Kind::Down, screenPixel});
}

void Input::queuePointerUp(Vec2 screenPixel)
{
    observe(InputEvent::Kind::Up, screenPixel);
    m_queue.push_back({Event::Kind::Up, screenPixel});
}

void Input::queueTouch(int id, TouchPhase phase, Vec2 screenPixel)
{
    observe(InputEvent::Kind::Touch, screenPixel, id, phase);
    m_queue.push_back({Event::Kind::Touch, screenPixel, id, phase});
}

void Input::beginFrame()
{
    m_down = false;
    m_up = false;
    // This runs before the new events, so a press in this frame starts from a released button.
    if (m_pendingUp)
    {
        m_held = false;
        m_pendingUp = false;
    }

    // Touches that ended last frame are gone; the rest stand still until an event says otherwise.
    std::erase_if(m_touches, [](const Touch& t) { return hasEnded(t.phase); });
    for (Touch& t : m_touches)
    {
        t.phase = TouchPhase::Stationary;
    }

    // The list is emptied first because the loop below refills it. Held-over events go before new
    // ones, so the late end of finger 3 is applied before a new Began of finger 3.
    std::vector<Event> events = std::move(m_deferred);
    m_deferred.clear();
    events.insert(events.end(), m_queue.begin(), m_queue.end());
    m_queue.clear();

    for (const Event& e : events)
    {
        switch (e.kind)
        {
        case Event::Kind::Move:
            m_pointer = e.position;
            break;
        case Event::Kind::Down:
            m_pointer = e.position;
            // In Down, Up, Down within one frame the second Down passes, since a release is
            // pending; it cancels that release and the button stays held.
            if (m_held && !m_pendingUp)
            {
                break; // one button cannot go down twice
            }
            m_down = true;
            m_held = true;
            m_pendingUp = false;
            break;
        case Event::Kind::Up:
            m_pointer = e.position;
            if (!m_held || m_pendingUp)
            {
                break;
            }
            m_up = true;
            // A click within one frame still shows as held in that frame, so that both edges are seen.
            if (m_down)
            {
                m_pendingUp = true;
            }
            else
            {
                m_held = false;
            }
            break;
        case Event::Kind::Touch:
        {
            auto it = std::find_if(m_touches.begin(), m_touches.end(),
                                   [&](const Touch& t) { return t.id == e.id; });
            const bool known = it != m_touches.end();
            switch (e.phase)
            {
            case TouchPhase::Began:
                if (!known)
                {
                    m_touches.push_back({e.id, e.position, TouchPhase::Began});
                }
                else if (hasEnded(it->phase))
                {
                    m_deferred.push_back(e); // the same finger again: a new touch from the next frame on
                }
                else
                {
                    // A repeated Began restarts the entry in place, so an id is listed only once.
                    it->position = e.position;
                    it->phase = TouchPhase::Began;
                }
                break;
            case TouchPhase::Moved:
                if (known && !hasEnded(it->phase))
                {
                    it->position = e.position;
                    // A touch that began in this frame stays Began while its position moves on, so
                    // the game still sees the start.
                    if (it->phase == TouchPhase::Stationary)
                    {
                        it->phase = TouchPhase::Moved;
                    }
                }
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                if (!known || hasEnded(it->phase))
                {
                    break;
                }
                // With Began and Ended both queued for frame 1, the touch shows as Began in frame
                // 1 and Ended in frame 2, and is erased in frame 3.
                if (it->phase == TouchPhase::Began)
                {
                    m_deferred.push_back(e); // a tap within one frame: it begins now and ends next frame
                    break;
                }
                it->position = e.position;
                it->phase = e.phase;
                break;
            case TouchPhase::Stationary:
                break;
            }
            break;
        }
        }
    }
}

} // namespace ragbox::engine
