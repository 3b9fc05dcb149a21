// Drawing components: sprites and two-point lines (the camera they are seen through is camera.h).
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

/// Sorting layers from back to front; index used for draw order. An unknown name counts as "default".
int sortingLayerIndex(const std::string& name);

} // namespace ragbox::engine
