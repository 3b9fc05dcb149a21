// Drawing components: sprites, two-point lines and the orthographic camera.
#pragma once

#include "engine/core/math.h"
#include "engine/io/assets.h"
#include "engine/scene/component.h"

#include <array>
#include <string>

namespace ragbox::engine
{

/// Draws a sprite at its object's world transform.
class SpriteRenderer final : public Component
{
  public:
    static constexpr const char* kTypeName = "spriteRenderer";
    const Sprite* sprite = nullptr;       ///< the picture; none draws nothing
    Color color;                          ///< tint
    bool visible = true;                  ///< hidden renderers draw nothing
    std::string sortingLayer = "default"; ///< "background", "default", "front" or "ui"
    int sortingOrder = 0;                 ///< within the layer, higher draws later
    bool flipX = false;                   ///< mirror left to right about the pivot
    bool flipY = false;                   ///< mirror top to bottom about the pivot
    void describe(FieldVisitor& fields) override;
};

/// Draws a line between two world points.
class LineRenderer final : public Component
{
  public:
    static constexpr const char* kTypeName = "lineRenderer";
    std::array<Vec2, 2> points{};         ///< the two ends, world units
    float startWidth = 0.1f;              ///< width at points[0], world units
    float endWidth = 0.1f;                ///< width at points[1], world units
    Color startColor;                     ///< colour at points[0]
    Color endColor;                       ///< colour at points[1]
    const Material* material = nullptr;   ///< blending; none blends by alpha
    std::string sortingLayer = "default"; ///< as for sprites
    int sortingOrder = 0;                 ///< within the layer, higher draws later
    bool visible = true;                  ///< hidden lines draw nothing
    void describe(FieldVisitor& fields) override;
    void onAttach() override;
    void onDetach() override;
    /// Sets point i (0 or 1) in world units.
    void setPosition(int i, Vec2 p) { points[static_cast<std::size_t>(i & 1)] = p; }
};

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

/// Sorting layers from back to front; index used for draw order. An unknown name counts as "default".
int sortingLayerIndex(const std::string& name);

} // namespace ragbox::engine
