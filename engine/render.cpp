/*
 * Passes the fields of sprites, lines and the camera to a FieldVisitor, converts between screen
 * pixels and world points, and ranks sorting layers. Both conversions use pixelsPerUnit, the size
 * kept by setPixelSize and the camera object's position, so they undo each other, up to rounding,
 * only while these stay the same.
 */
#include "engine/render.h"

#include "engine/assets.h"
#include "engine/fields.h"
#include "engine/object.h"

#include <vector>

namespace ragbox::engine
{

void SpriteRenderer::describe(FieldVisitor& fields)
{
    fields.field("sprite", sprite);
    fields.field("color", color);
    fields.field("visible", visible);
    fields.field("sortingLayer", sortingLayer);
    fields.field("sortingOrder", sortingOrder);
    fields.field("flipX", flipX);
    fields.field("flipY", flipY);
}

void LineRenderer::describe(FieldVisitor& fields)
{
    // The visitors know lists of points, not fixed pairs; a line always has exactly two.
    std::vector<Vec2> list(points.begin(), points.end());
    fields.field("points", list);
    if (list.size() != points.size())
    {
        // Thrown before points is written, so the line keeps its old ends.
        throw AssetError("points: a line has exactly two points, got " + std::to_string(list.size()));
    }
    points = {list[0], list[1]};
    fields.field("startWidth", startWidth);
    fields.field("endWidth", endWidth);
    fields.field("startColor", startColor);
    fields.field("endColor", endColor);
    fields.field("material", material);
    fields.field("sortingLayer", sortingLayer);
    fields.field("sortingOrder", sortingOrder);
    fields.field("visible", visible);
}

void Camera::describe(FieldVisitor& fields)
{
    fields.field("orthographicSize", orthographicSize);
    fields.field("background", background);
}

void Camera::setPixelSize(Vec2 size)
{
    // A minimised window reports zero; keep the view usable instead of dividing by zero.
    m_pixelSize = {size.x > 1.0f ? size.x : 1.0f, size.y > 1.0f ? size.y : 1.0f};
    m_aspect = m_pixelSize.x / m_pixelSize.y;
}

float Camera::pixelsPerUnit() const
{
    const float size = orthographicSize > 1e-6f ? orthographicSize : 1e-6f;
    // The view is twice orthographicSize high: 720 pixels at size 5 give 720 / 10 = 72 pixels per
    // unit.
    return m_pixelSize.y / (2.0f * size);
}

Vec2 Camera::screenToWorld(Vec2 screenPixel) const
{
    const float ppu = pixelsPerUnit();
    const Vec2 centre = object().position();
    // Screen y grows downwards and world y upwards, hence the swapped subtraction: in a 1280 by
    // 720 view at 72 pixels per unit, pixel (640, 0) lies 360 / 72 = 5 units above the centre.
    return {centre.x + (screenPixel.x - 0.5f * m_pixelSize.x) / ppu,
            centre.y + (0.5f * m_pixelSize.y - screenPixel.y) / ppu};
}

Vec2 Camera::worldToScreen(Vec2 world) const
{
    const float ppu = pixelsPerUnit();
    const Vec2 centre = object().position();
    return {0.5f * m_pixelSize.x + (world.x - centre.x) * ppu,
            0.5f * m_pixelSize.y - (world.y - centre.y) * ppu};
}

int sortingLayerIndex(const std::string& name)
{
    static constexpr const char* kLayers[] = {"background", "default", "front", "ui"};
    for (int i = 0; i < 4; ++i)
    {
        if (name == kLayers[i])
        {
            return i;
        }
    }
    return 1; // an unknown layer draws with the default one
}

} // namespace ragbox::engine
