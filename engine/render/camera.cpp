#include "engine/render/camera.h"

#include "engine/io/assets.h"
#include "engine/scene/fields.h"
#include "engine/scene/object.h"

#include <algorithm>
#include <cmath>

namespace ragbox::engine
{

namespace
{

// The view's size is bounded so that pixels per unit never overflow or reach zero.
constexpr float kMinViewSize = 1e-6f; // world units, half the visible height
constexpr float kMaxViewSize = 1e6f;  // world units, half the visible height
// The largest view a window or headless image may have, in pixels per side.
constexpr float kMaxViewPixels = 65536.0f;
// Screen points further off the view than this many view sizes are taken at that distance: any real touch
// or pointer lies well inside it, and the world point under it stays finite.
constexpr float kMaxScreenOffsetInViews = 1e4f;

float clampFinite(float v, float lo, float hi, float fallback)
{
    return std::isfinite(v) ? std::clamp(v, lo, hi) : fallback;
}

} // namespace

void Camera::describe(FieldVisitor& fields)
{
    const float before = orthographicSize;
    fields.field("orthographicSize", orthographicSize);
    if (!std::isfinite(orthographicSize) || orthographicSize <= 0.0f)
    {
        orthographicSize = before; // the view keeps working
        throw AssetError("orthographicSize: must be a positive number of world units");
    }
    fields.field("background", background);
}

void Camera::setPixelSize(Vec2 size)
{
    // A minimised window reports zero; keep the view usable instead of dividing by zero.
    m_pixelSize = {clampFinite(size.x, 1.0f, kMaxViewPixels, 1.0f),
                   clampFinite(size.y, 1.0f, kMaxViewPixels, 1.0f)};
    m_aspect = m_pixelSize.x / m_pixelSize.y;
}

float Camera::pixelsPerUnit() const
{
    const float size = clampFinite(orthographicSize, kMinViewSize, kMaxViewSize, kMinViewSize);
    return m_pixelSize.y / (2.0f * size);
}

Vec2 Camera::screenToWorld(Vec2 screenPixel) const
{
    const float ppu = pixelsPerUnit();
    const Vec2 centre = object().position();
    // A point far off the screen (or not a number) must still name a finite world point, or the camera
    // and everything that follows the pointer would become NaN.
    const float reach = kMaxScreenOffsetInViews * std::max(m_pixelSize.x, m_pixelSize.y);
    const float dx = clampFinite(screenPixel.x - 0.5f * m_pixelSize.x, -reach, reach, 0.0f);
    const float dy = clampFinite(0.5f * m_pixelSize.y - screenPixel.y, -reach, reach, 0.0f);
    return {centre.x + dx / ppu, centre.y + dy / ppu};
}

Vec2 Camera::worldToScreen(Vec2 world) const
{
    return worldToScreen(world, object().position());
}

Vec2 Camera::worldToScreen(Vec2 world, Vec2 centre) const
{
    const float ppu = pixelsPerUnit();
    return {0.5f * m_pixelSize.x + (world.x - centre.x) * ppu,
            0.5f * m_pixelSize.y - (world.y - centre.y) * ppu};
}

} // namespace ragbox::engine
