/*
 * Zooms and pans a camera by two tracked fingers. Each update either tries to start a gesture,
 * follows the running one or ends it. The start records the fingers' ids, their spread, the view
 * size and the world point under their midpoint; following computes size and position from these
 * start values and not from the last frame, so small errors do not add up.
 */
#include "world/two_finger_gesture.h"
#include "engine/render/camera.h"

#include "engine/platform/input.h"
#include "engine/render/render.h"
#include "engine/scene/object.h"

#include <algorithm>
#include <cmath>

namespace ragbox
{

namespace
{

// Fingers closer than this many pixels give no spread to divide by.
constexpr float kMinSpreadPixels = 8.0f;

bool down(const engine::Touch& t)
{
    return t.phase != engine::TouchPhase::Ended && t.phase != engine::TouchPhase::Canceled;
}

const engine::Touch* touchWithId(const engine::Input& input, int id)
{
    for (const engine::Touch& t : input.touches())
    {
        if (t.id == id)
        {
            return &t;
        }
    }
    return nullptr;
}

float spread(engine::Vec2 a, engine::Vec2 b)
{
    // The floor keeps the division in follow away from zero: fingers 3 pixels apart count as 8.
    return std::max(engine::distance(a, b), kMinSpreadPixels);
}

} // namespace

bool TwoFingerGesture::update(const engine::Input& input, engine::Camera& camera, bool mayStart,
                              const Limits& limits, const std::function<bool(engine::Vec2)>& overInterface)
{
    engine::Vec2 a;
    engine::Vec2 b;
    if (m_active)
    {
        // The fingers are found by id, so a third finger does not disturb the gesture. When one of
        // the two lifts, a new gesture can start in the next update at the earliest.
        if (fingers(input, m_first, m_second, a, b))
        {
            follow(camera, a, b, limits);
        }
        else
        {
            m_active = false; // a finger lifted: the gesture is over
        }
        return false;
    }
    int first = 0;
    int second = 0;
    // The order matters: twoFingersDown fills a and b, which overInterface reads after it. The
    // function must not be empty, as calling an empty std::function throws.
    if (!mayStart || !twoFingersDown(input, first, second, a, b) || overInterface(a) || overInterface(b))
    {
        return false;
    }
    begin(camera, first, second, a, b);
    return true;
}

bool TwoFingerGesture::twoFingersDown(const engine::Input& input, int& first, int& second, engine::Vec2& a,
                                      engine::Vec2& b)
{
    int found = 0;
    for (const engine::Touch& t : input.touches())
    {
        if (!down(t))
        {
            continue;
        }
        if (found == 0)
        {
            first = t.id;
            a = t.position;
        }
        else if (found == 1)
        {
            second = t.id;
            b = t.position;
        }
        ++found;
    }
    return found >= 2;
}

bool TwoFingerGesture::fingers(const engine::Input& input, int first, int second, engine::Vec2& a,
                               engine::Vec2& b)
{
    const engine::Touch* ta = touchWithId(input, first);
    const engine::Touch* tb = touchWithId(input, second);
    if (!ta || !tb || !down(*ta) || !down(*tb))
    {
        return false;
    }
    a = ta->position;
    b = tb->position;
    return true;
}

void TwoFingerGesture::begin(engine::Camera& camera, int first, int second, engine::Vec2 a, engine::Vec2 b)
{
    m_active = true;
    m_first = first;
    m_second = second;
    m_startSpread = spread(a, b);
    m_startSize = camera.orthographicSize;
    m_anchor = camera.screenToWorld((a + b) * 0.5f);
}

void TwoFingerGesture::follow(engine::Camera& camera, engine::Vec2 a, engine::Vec2 b, const Limits& limits)
{
    // With a start size of 5 and a start spread of 200 pixels, a spread of 250 gives 5 * 200 / 250
    // = 4. A spread of 400 would give 2.5, which the default limits raise to 3.
    const float size = std::clamp(m_startSize * m_startSpread / spread(a, b), limits.minSize, limits.maxSize);
    if (std::isfinite(size))
    {
        camera.orthographicSize = size;
    }
    // With the new size in place, the camera moves so that the anchor lies under the midpoint again.
    engine::Object& view = camera.object();
    const engine::Vec2 position = view.position();
    // In an orthographic view this offset does not depend on where the camera stands. With the
    // camera at x 2 and the midpoint over x 5 it is 3, so an anchor at x 4 puts the camera at x 1.
    const engine::Vec2 offset = camera.screenToWorld((a + b) * 0.5f) - position;
    const engine::Vec2 target = m_anchor - offset;
    if (!std::isfinite(target.x) || !std::isfinite(target.y))
    {
        return;
    }
    // At the edge of the pan rectangle the limit wins, and the anchor slides away from the
    // fingers.
    view.setPosition({std::clamp(target.x, limits.minPosition.x, limits.maxPosition.x),
                      std::clamp(target.y, limits.minPosition.y, limits.maxPosition.y)});
}

} // namespace ragbox
