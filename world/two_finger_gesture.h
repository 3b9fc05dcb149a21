// Two fingers on the view: pinch to zoom, drag together to pan. The world controller runs it each frame.
// A gesture starts when two fingers are on the screen, nothing is held and neither finger is on a button of
// the interface; it follows those two fingers until one lifts. The world point under the fingers' midpoint
// stays under it, so spreading zooms in about the fingers and moving both pans. The size stays within the
// zoom buttons' limits and the position within the pan rectangle.
#pragma once

#include "engine/core/math.h"

#include <functional>

namespace ragbox::engine
{
class Camera;
class Input;
class Object;
} // namespace ragbox::engine

namespace ragbox
{

/// The state of one two-finger gesture.
class TwoFingerGesture
{
  public:
    /// The limits the gesture keeps the view in, world units.
    struct Limits
    {
        float minSize = 3.0f;
        float maxSize = 10.0f;
        engine::Vec2 minPosition{-25.0f, -5.72f};
        engine::Vec2 maxPosition{25.0f, 17.72f};
    };

    /// True while a gesture moves the view.
    bool active() const { return m_active; }

    /// Starts, runs or ends the gesture for this frame's touches. `mayStart` says whether a new gesture may
    /// begin (nothing is held); `overInterface(screenPixel)` whether a point lies on a button or panel.
    /// Returns true when a gesture began in this frame.
    bool update(const engine::Input& input, engine::Camera& camera, bool mayStart, const Limits& limits,
                const std::function<bool(engine::Vec2)>& overInterface);

  private:
    static bool twoFingersDown(const engine::Input& input, int& first, int& second, engine::Vec2& a,
                               engine::Vec2& b);
    static bool fingers(const engine::Input& input, int first, int second, engine::Vec2& a, engine::Vec2& b);
    void begin(engine::Camera& camera, int first, int second, engine::Vec2 a, engine::Vec2 b);
    void follow(engine::Camera& camera, engine::Vec2 a, engine::Vec2 b, const Limits& limits);

    bool m_active = false;
    int m_first = 0;
    int m_second = 0;
    float m_startSpread = 1.0f; // pixels between the fingers when the gesture began
    float m_startSize = 5.0f;
    engine::Vec2 m_anchor; // the world point under the fingers' midpoint when the gesture began
};

} // namespace ragbox
