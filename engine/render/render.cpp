/*
 * Passes sprite and line fields to a FieldVisitor, ranks sorting layers, and signs lines in and
 * out of the engine's DrawnPoses, which records their points before a physics step so that drawing
 * can blend them.
 */
#include "engine/render/render.h"

#include "engine/engine.h"

#include "engine/io/assets.h"
#include "engine/scene/fields.h"
#include "engine/scene/object.h"

#include <cmath>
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
        // The length is checked before points is assigned, so a bad list leaves the old ends in
        // place and the later fields unvisited.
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

void LineRenderer::onAttach()
{
    engine().drawnPoses().addLine(*this);
}

void LineRenderer::onDetach()
{
    // DrawnPoses holds a plain pointer to the line; left in its list, a destroyed line would still
    // be read at the next recordBeforeStep.
    engine().drawnPoses().removeLine(*this);
}

int sortingLayerIndex(const std::string& name)
{
    // The position in this array is the drawing rank: "front" gives 2 and so draws over "default"
    // at 1.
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
