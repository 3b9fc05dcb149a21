// Window events to the engine's input: mouse, touches (with small ids and the primary finger), quit and
// resize.
#pragma once

#include "engine/core/math.h"

#include <cstdint>
#include <map>
#include <optional>
#include <utility>

union SDL_Event;

namespace ragbox::engine
{

class Input;

/// What a window event means beyond the player's input.
enum class WindowEvent
{
    None,    ///< nothing for the window (input, or an event the game does not use)
    Quit,    ///< the window was closed, or the quit key pressed (Ctrl+Q, Cmd+Q, Android's back)
    Resized, ///< the drawable size changed
};

/// Translates SDL events into Input events in drawable pixels.
///
/// Mouse events arrive in window points, fingers in 0..1 of the window; both become drawable pixels (more
/// than points on high-DPI screens). SDL's finger ids are arbitrary numbers; the game sees small ones, the
/// lowest free first, as phones give them. On a touch screen the first finger down is also the primary
/// pointer until it lifts. Mouse events that SDL makes up from touches are skipped (the touches drive the
/// pointer themselves); touches made up from the mouse are kept as touches only, since the real mouse
/// events move the pointer.
class WindowInput
{
  public:
    /// Sets the window's size in points and its drawable size in pixels, for mapping positions.
    void setView(Vec2 windowPoints, Vec2 drawablePixels);

    /// Handles one event. Pointer and touch events reach `input` only when `playerInput` (a script says alone
    /// what the player's hand does, but the touch ids stay tracked either way).
    WindowEvent handle(const SDL_Event& event, Input& input, bool playerInput = true);

    /// Touches now down.
    int touchCount() const { return static_cast<int>(m_touchIds.size()); }

  private:
    using Finger = std::pair<std::int64_t, std::int64_t>; // touch device, finger

    static bool isQuitKey(const SDL_Event& event);
    Vec2 fromWindow(int x, int y) const;
    Vec2 fromFinger(float x, float y) const;
    void handleFinger(const SDL_Event& event, Input& input, bool playerInput);
    int beginTouch(Finger finger);

    Vec2 m_windowPoints{1.0f, 1.0f};
    Vec2 m_drawablePixels{1.0f, 1.0f};
    std::map<Finger, int> m_touchIds;
    std::optional<Finger> m_primaryFinger;
};

} // namespace ragbox::engine
