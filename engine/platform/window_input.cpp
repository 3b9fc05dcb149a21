/*
 * Turns SDL events into queued Input calls in drawable pixels, and tells the caller when to quit
 * or when the size changed. setView supplies the two sizes that fromWindow and fromFinger scale
 * by, so it has to run before positions are handled and again after a resize; until then both
 * sizes are 1 by 1. handle sorts events by type and passes fingers to handleFinger, which keeps
 * the id map and the primary finger.
 */
#include "engine/platform/window_input.h"

#include "engine/platform/input.h"

#include <SDL.h>

#include <algorithm>

namespace ragbox::engine
{

void WindowInput::setView(Vec2 windowPoints, Vec2 drawablePixels)
{
    // A minimised window reports zero; mapping through it must not divide by zero.
    m_windowPoints = {std::max(1.0f, windowPoints.x), std::max(1.0f, windowPoints.y)};
    m_drawablePixels = {std::max(1.0f, drawablePixels.x), std::max(1.0f, drawablePixels.y)};
}

bool WindowInput::isQuitKey(const SDL_Event& e)
{
    // Ctrl+Q (Cmd+Q on a Mac) on the desktop; the back button on Android.
    if (e.type != SDL_KEYDOWN)
    {
        return false;
    }
    const SDL_Keycode key = e.key.keysym.sym;
    // One modifier bit is enough and others may be held too, so Ctrl+Shift+Q also quits, while a
    // bare Q does not.
    return key == SDLK_AC_BACK || (key == SDLK_q && (e.key.keysym.mod & (KMOD_CTRL | KMOD_GUI)) != 0);
}

Vec2 WindowInput::fromWindow(int x, int y) const
{
    // With 1280 points across 2560 pixels, x = 100 becomes 100 * 2560 / 1280 = 200.
    return {static_cast<float>(x) * m_drawablePixels.x / m_windowPoints.x,
            static_cast<float>(y) * m_drawablePixels.y / m_windowPoints.y};
}

Vec2 WindowInput::fromFinger(float x, float y) const
{
    // Fractions need only the pixel size: 0.5 across 2560 pixels is 1280.
    return {x * m_drawablePixels.x, y * m_drawablePixels.y};
}

int WindowInput::beginTouch(Finger finger)
{
    // A finger that SDL reports down twice keeps its id.
    if (auto it = m_touchIds.find(finger); it != m_touchIds.end())
    {
        return it->second;
    }
    // Counts up until no finger holds the number: with 0 and 2 taken it stops at 1, filling the
    // gap.
    int id = 0;
    while (std::any_of(m_touchIds.begin(), m_touchIds.end(),
                       [&](const auto& entry) { return entry.second == id; }))
    {
        ++id;
    }
    m_touchIds[finger] = id;
    return id;
}

WindowEvent WindowInput::handle(const SDL_Event& e, Input& input, bool playerInput)
{
    switch (e.type)
    {
    case SDL_QUIT:
        return WindowEvent::Quit;
    case SDL_KEYDOWN:
        return isQuitKey(e) ? WindowEvent::Quit : WindowEvent::None;
    case SDL_WINDOWEVENT:
        return e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ? WindowEvent::Resized : WindowEvent::None;
    case SDL_MOUSEMOTION:
        if (playerInput && e.motion.which != SDL_TOUCH_MOUSEID)
        {
            input.queuePointerMove(fromWindow(e.motion.x, e.motion.y));
        }
        return WindowEvent::None;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (playerInput && e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
        {
            const Vec2 p = fromWindow(e.button.x, e.button.y);
            if (e.type == SDL_MOUSEBUTTONDOWN)
            {
                input.queuePointerDown(p);
            }
            else
            {
                input.queuePointerUp(p);
            }
        }
        return WindowEvent::None;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        handleFinger(e, input, playerInput);
        return WindowEvent::None;
    default:
        return WindowEvent::None;
    }
}

void WindowInput::handleFinger(const SDL_Event& e, Input& input, bool playerInput)
{
    const Finger finger{e.tfinger.touchId, e.tfinger.fingerId};
    const Vec2 p = fromFinger(e.tfinger.x, e.tfinger.y);
    if (e.type == SDL_FINGERDOWN)
    {
        const int id = beginTouch(finger);
        const bool becomesPrimary = e.tfinger.touchId != SDL_MOUSE_TOUCHID && !m_primaryFinger;
        if (becomesPrimary)
        {
            m_primaryFinger = finger;
        }
        if (playerInput)
        {
            input.queueTouch(id, TouchPhase::Began, p);
            if (becomesPrimary)
            {
                // The move is queued ahead of the press, so the pointer is already at the touch
                // when it goes down.
                input.queuePointerMove(p);
                input.queuePointerDown(p);
            }
        }
        return;
    }

    const auto it = m_touchIds.find(finger);
    if (it == m_touchIds.end())
    {
        return; // a finger that went down before the window saw it
    }
    // Copied before the erase below, which invalidates the iterator; the Ended touch still needs
    // the id.
    const int id = it->second;
    const bool primary = m_primaryFinger == finger;
    if (e.type == SDL_FINGERUP)
    {
        m_touchIds.erase(it);
        if (primary)
        {
            // Fingers still down are not promoted; the next touchscreen finger to go down becomes
            // primary.
            m_primaryFinger.reset();
        }
    }
    // Checked only after the bookkeeping above: returning sooner would leave a finger lifted
    // during a script counted as down.
    if (!playerInput)
    {
        return;
    }
    if (e.type == SDL_FINGERMOTION)
    {
        input.queueTouch(id, TouchPhase::Moved, p);
        if (primary)
        {
            input.queuePointerMove(p);
        }
    }
    else
    {
        input.queueTouch(id, TouchPhase::Ended, p);
        if (primary)
        {
            input.queuePointerUp(p);
        }
    }
}

} // namespace ragbox::engine
