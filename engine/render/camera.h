// The orthographic camera: what part of the world the view shows, and the conversions between screen
// pixels and world points.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace ragbox::engine
{

/// An orthographic camera at its object's position. The main camera is the object tagged "MainCamera".
class Camera final : public Component
{
  public:
    static constexpr const char* kTypeName = "camera";
    float orthographicSize = 5.0f;               ///< half the visible height in world units
    Color background{0.85f, 0.88f, 0.92f, 1.0f}; ///< clears the view before drawing
    void describe(FieldVisitor& fields) override;

    /// Width over height of the view; follows the window (or the headless image).
    float aspect() const { return m_aspect; }
    /// Size of the view in screen pixels.
    Vec2 pixelSize() const { return m_pixelSize; }
    /// Sets the view's pixel size (and so the aspect); engine use, on window resize.
    void setPixelSize(Vec2 size);
    /// World point under a screen pixel (origin top left, y down). Depth is ignored by the orthographic view.
    Vec2 screenToWorld(Vec2 screenPixel) const;
    /// Screen pixel of a world point.
    Vec2 worldToScreen(Vec2 world) const;
    /// Screen pixel of a world point seen from a camera centred at `centre` (drawing passes the camera's
    /// drawn position).
    Vec2 worldToScreen(Vec2 world, Vec2 centre) const;
    /// Screen pixels per world unit at the current size.
    float pixelsPerUnit() const;

  private:
    float m_aspect = 16.0f / 9.0f;
    Vec2 m_pixelSize{1280.0f, 720.0f};
};

} // namespace ragbox::engine
