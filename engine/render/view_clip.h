// Fitting what is drawn to the view before it reaches the SDL renderer. SDL's software renderer turns a
// rotated picture through a scratch image of its whole drawn size, and converts coordinates to int, so a
// sprite very far away, enormous on screen or at a non-finite place must be cut down or skipped first.
#pragma once

#include "engine/core/math.h"

namespace ragbox::engine
{

/// A rectangle in pixels, y down.
struct PixelRect
{
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;
};

/// A picture to draw, as SDL's rotated copy takes it.
struct PictureDraw
{
    PixelRect dst;            ///< the unrotated drawn rectangle, target pixels
    Vec2 centre;              ///< the point the picture turns about, relative to dst
    float degrees = 0.0f;     ///< clockwise on the y-down screen
    bool mirrorX = false;     ///< the texture is mirrored left to right within dst
    bool mirrorY = false;     ///< the texture is mirrored top to bottom within dst
    int textureWidth = 0;     ///< texels
    int textureHeight = 0;    ///< texels
    bool wholeTexture = true; ///< on output: src covers the whole texture (SDL may take no src)
    int srcX = 0;             ///< on output: the part of the texture to draw, texels
    int srcY = 0;             ///< see srcX
    int srcW = 0;             ///< see srcX
    int srcH = 0;             ///< see srcX
    /// On output: true when even the visible part is too large for a rotated copy (single texels cover
    /// much of the view); then the picture is drawn as the quad below, textured by `uv`.
    bool asQuad = false;
    Vec2 quad[4]; ///< on output with asQuad: the visible part's corners, target pixels, in order
    Vec2 uv[4];   ///< on output with asQuad: the texture coordinates (0 to 1) at those corners
};

/// Cuts a picture down to the part that can show in a view of `viewWidth` x `viewHeight` pixels: on true,
/// `draw` holds the part of the texture to copy and where, turning about a point near the view (or the
/// quad to draw); on false nothing of it would show or a value is not finite.
bool fitPictureToView(PictureDraw& draw, float viewWidth, float viewHeight);

/// The corners on the target, in order around it, of a picture that fitPictureToView accepted, and the
/// texel (texture coordinates in texels) at each: what SDL's rotated copy of it covers, for drawing it as
/// two triangles.
void pictureCorners(const PictureDraw& draw, Vec2 corners[4], Vec2 texels[4]);

/// Cuts the segment a-b down to the part within `margin` pixels of a view of `viewWidth` x `viewHeight`
/// pixels, and gives that part as the range [from, to] of the segment's parameter (0 at a, 1 at b); false
/// when none of it is there or a value is not finite.
bool fitSegmentToView(Vec2& a, Vec2& b, float margin, float viewWidth, float viewHeight, float& from,
                      float& to);

/// The largest width (pixels) that a line may have in a view: beyond it a line covers the whole view anyway.
float maxLineWidth(float viewWidth, float viewHeight);

/// The size in pixels to rasterise a picture at: `wanted` with each side made finite, at least 1 and at
/// most `maxSide`, keeping the aspect where it has to shrink.
Vec2 boundedRasterSize(Vec2 wanted, Vec2 fallback, float maxSide);

} // namespace ragbox::engine
