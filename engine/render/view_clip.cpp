#include "engine/render/view_clip.h"

#include <algorithm>
#include <cmath>

namespace ragbox::engine
{

namespace
{

// The visible part of one picture may be up to this many times the view's width plus height on a side. Any
// rotation of the view fits in one such length; what is larger is a picture whose single texels cover more
// than half the view, and it is drawn as a quad of just the part seen rather than rasterised at that size.
constexpr double kMaxDrawnSideInViews = 2.0;

struct Box
{
    double x0 = INFINITY;
    double y0 = INFINITY;
    double x1 = -INFINITY;
    double y1 = -INFINITY;
    void add(double x, double y)
    {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
    }
};

bool finite(const PixelRect& r)
{
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.w) && std::isfinite(r.h);
}

// True when a drawn rectangle and its turning point lie close enough to the view for SDL's int pixels.
bool nearView(const PixelRect& r, Vec2 centre, double reach, double viewWidth, double viewHeight)
{
    return r.w <= reach && r.h <= reach && std::fabs(centre.x) <= reach && std::fabs(centre.y) <= reach &&
           r.x >= -reach && r.y >= -reach && r.x <= viewWidth + reach && r.y <= viewHeight + reach;
}

// Texel range [first, last) covering the picture's own coordinates [from, to] of a side `side` long.
void texelRange(double from, double to, double side, int texels, bool mirrored, int& first, int& last)
{
    const double perPixel = texels / side;
    const double a = mirrored ? (side - to) * perPixel : from * perPixel;
    const double b = mirrored ? (side - from) * perPixel : to * perPixel;
    first = static_cast<int>(std::clamp(std::floor(a), 0.0, static_cast<double>(texels)));
    last = static_cast<int>(std::clamp(std::ceil(b), 0.0, static_cast<double>(texels)));
}

// The picture's own coordinates [from, to] of a texel range.
void pictureRange(int first, int last, double side, int texels, bool mirrored, double& from, double& to)
{
    const double pixelsPerTexel = side / texels;
    from = mirrored ? side - last * pixelsPerTexel : first * pixelsPerTexel;
    to = mirrored ? side - first * pixelsPerTexel : last * pixelsPerTexel;
}

} // namespace

bool fitPictureToView(PictureDraw& d, float viewWidth, float viewHeight)
{
    const PixelRect r = d.dst;
    if (!finite(r) || !std::isfinite(d.centre.x) || !std::isfinite(d.centre.y) || !std::isfinite(d.degrees) ||
        !(r.w > 0.0f) || !(r.h > 0.0f) || d.textureWidth <= 0 || d.textureHeight <= 0 ||
        !(viewWidth > 0.0f) || !(viewHeight > 0.0f))
    {
        return false;
    }
    d.degrees = std::fmod(d.degrees, 360.0f); // many turns lose precision in SDL's float maths
    const double reach = kMaxDrawnSideInViews * (double(viewWidth) + double(viewHeight));

    // The view's corners in the picture's own unrotated frame: q = centre + R(-angle) (s - pivot).
    const double px = double(r.x) + d.centre.x;
    const double py = double(r.y) + d.centre.y;
    const double angle = double(degToRad(d.degrees));
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    Box seen;
    for (const auto& [sx, sy] :
         {std::pair<double, double>{0.0, 0.0}, {viewWidth, 0.0}, {0.0, viewHeight}, {viewWidth, viewHeight}})
    {
        const double vx = sx - px;
        const double vy = sy - py;
        seen.add(d.centre.x + vx * c + vy * s, d.centre.y - vx * s + vy * c);
    }
    seen.x0 = std::max(seen.x0, 0.0);
    seen.y0 = std::max(seen.y0, 0.0);
    seen.x1 = std::min(seen.x1, double(r.w));
    seen.y1 = std::min(seen.y1, double(r.h));
    if (!(seen.x0 < seen.x1) || !(seen.y0 < seen.y1))
    {
        return false; // off the view
    }

    // Whole texels, so that the part drawn samples exactly as the whole picture would.
    int u0 = 0;
    int u1 = 0;
    int v0 = 0;
    int v1 = 0;
    texelRange(seen.x0, seen.x1, r.w, d.textureWidth, d.mirrorX, u0, u1);
    texelRange(seen.y0, seen.y1, r.h, d.textureHeight, d.mirrorY, v0, v1);
    if (u1 <= u0 || v1 <= v0)
    {
        return false;
    }
    const double w0 = double(r.w) * (u1 - u0) / d.textureWidth;
    const double h0 = double(r.h) * (v1 - v0) / d.textureHeight;
    if (w0 > reach || h0 > reach)
    {
        // Texels larger than the view: only the part seen, as a textured quad.
        const double corners[4][2] = {
            {seen.x0, seen.y0}, {seen.x1, seen.y0}, {seen.x1, seen.y1}, {seen.x0, seen.y1}};
        for (int i = 0; i < 4; ++i)
        {
            const double mx = corners[i][0] - d.centre.x;
            const double my = corners[i][1] - d.centre.y;
            d.quad[i] = {static_cast<float>(px + mx * c - my * s), static_cast<float>(py + mx * s + my * c)};
            const double tu = corners[i][0] / r.w;
            const double tv = corners[i][1] / r.h;
            d.uv[i] = {static_cast<float>(d.mirrorX ? 1.0 - tu : tu),
                       static_cast<float>(d.mirrorY ? 1.0 - tv : tv)};
        }
        d.asQuad = true;
        return true;
    }
    d.srcX = u0;
    d.srcY = v0;
    d.srcW = u1 - u0;
    d.srcH = v1 - v0;
    d.wholeTexture = u0 == 0 && v0 == 0 && u1 == d.textureWidth && v1 == d.textureHeight;
    if (d.wholeTexture && nearView(r, d.centre, reach, viewWidth, viewHeight))
    {
        return true; // drawn as it is
    }

    // The part, turning about its own middle, which lands where the whole picture would have put it.
    double x0 = 0.0;
    double x1 = 0.0;
    double y0 = 0.0;
    double y1 = 0.0;
    pictureRange(u0, u1, r.w, d.textureWidth, d.mirrorX, x0, x1);
    pictureRange(v0, v1, r.h, d.textureHeight, d.mirrorY, y0, y1);
    const double mx = 0.5 * (x0 + x1) - d.centre.x;
    const double my = 0.5 * (y0 + y1) - d.centre.y;
    const double w = x1 - x0;
    const double h = y1 - y0;
    const double landX = px + mx * c - my * s;
    const double landY = py + mx * s + my * c;
    d.dst = {static_cast<float>(landX - 0.5 * w), static_cast<float>(landY - 0.5 * h), static_cast<float>(w),
             static_cast<float>(h)};
    d.centre = {static_cast<float>(0.5 * w), static_cast<float>(0.5 * h)};
    return finite(d.dst) && nearView(d.dst, d.centre, reach, viewWidth, viewHeight);
}

void pictureCorners(const PictureDraw& d, Vec2 corners[4], Vec2 texels[4])
{
    if (d.asQuad)
    {
        for (int i = 0; i < 4; ++i)
        {
            corners[i] = d.quad[i];
            texels[i] = {d.uv[i].x * d.textureWidth, d.uv[i].y * d.textureHeight};
        }
        return;
    }
    const float u0 = d.wholeTexture ? 0.0f : static_cast<float>(d.srcX);
    const float v0 = d.wholeTexture ? 0.0f : static_cast<float>(d.srcY);
    const float u1 =
        d.wholeTexture ? static_cast<float>(d.textureWidth) : static_cast<float>(d.srcX + d.srcW);
    const float v1 =
        d.wholeTexture ? static_cast<float>(d.textureHeight) : static_cast<float>(d.srcY + d.srcH);
    // As SDL turns a copy: about dst's point `centre`, clockwise on the y-down target.
    const double angle = double(degToRad(d.degrees));
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const double px = double(d.dst.x) + d.centre.x;
    const double py = double(d.dst.y) + d.centre.y;
    const double local[4][2] = {{0.0, 0.0}, {d.dst.w, 0.0}, {d.dst.w, d.dst.h}, {0.0, d.dst.h}};
    for (int i = 0; i < 4; ++i)
    {
        const double mx = local[i][0] - d.centre.x;
        const double my = local[i][1] - d.centre.y;
        corners[i] = {static_cast<float>(px + mx * c - my * s), static_cast<float>(py + mx * s + my * c)};
        const bool right = i == 1 || i == 2;
        const bool bottom = i >= 2;
        texels[i] = {right != d.mirrorX ? u1 : u0, bottom != d.mirrorY ? v1 : v0};
    }
}

bool fitSegmentToView(Vec2& a, Vec2& b, float margin, float viewWidth, float viewHeight, float& from,
                      float& to)
{
    if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y) ||
        !std::isfinite(margin))
    {
        return false;
    }
    // Liang-Barsky against the view grown by the margin.
    const double m = std::max(0.0f, margin);
    const double dx = double(b.x) - a.x;
    const double dy = double(b.y) - a.y;
    double t0 = 0.0;
    double t1 = 1.0;
    int edge0 = -1; // the edge the part begins on, or -1 at a
    int edge1 = -1; // the edge the part ends on, or -1 at b
    const double edges[4] = {-m, viewWidth + m, -m, viewHeight + m};
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x + m, viewWidth + m - a.x, a.y + m, viewHeight + m - a.y};
    for (int i = 0; i < 4; ++i)
    {
        if (p[i] == 0.0)
        {
            if (q[i] < 0.0)
            {
                return false; // parallel to this edge and outside it
            }
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0 && t > t0)
        {
            t0 = t;
            edge0 = i;
        }
        else if (p[i] > 0.0 && t < t1)
        {
            t1 = t;
            edge1 = i;
        }
    }
    if (t0 > t1)
    {
        return false;
    }
    from = static_cast<float>(t0);
    to = static_cast<float>(t1);
    // A cut end lies on its edge; the other coordinate follows from the slope, which keeps its precision
    // however far out the ends were (t alone would not: 10 pixels of 1e30 are lost even in double).
    const Vec2 start = a;
    auto onEdge = [&](int i, Vec2 end) -> Vec2
    {
        if (i < 0)
        {
            return end;
        }
        if (i < 2)
        {
            return {static_cast<float>(edges[i]),
                    static_cast<float>(start.y + (edges[i] - start.x) * (dy / dx))};
        }
        return {static_cast<float>(start.x + (edges[i] - start.y) * (dx / dy)), static_cast<float>(edges[i])};
    };
    a = onEdge(edge0, start);
    b = onEdge(edge1, b);
    return true;
}

float maxLineWidth(float viewWidth, float viewHeight)
{
    return viewWidth + viewHeight;
}

Vec2 boundedRasterSize(Vec2 wanted, Vec2 fallback, float maxSide)
{
    auto side = [](float v, float otherwise)
    {
        return std::isfinite(v) && v >= 1.0f
                   ? v
                   : (std::isfinite(otherwise) && otherwise >= 1.0f ? otherwise : 1.0f);
    };
    float w = side(wanted.x, fallback.x);
    float h = side(wanted.y, fallback.y);
    const float longest = std::max(w, h);
    if (longest > maxSide)
    {
        w *= maxSide / longest;
        h *= maxSide / longest;
    }
    return {std::max(1.0f, w), std::max(1.0f, h)};
}

} // namespace ragbox::engine
