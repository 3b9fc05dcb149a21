// SVG pictures at load: the size they declare, and a trial rasterisation with the loader that draws them.
#include "engine/io/asset_files.h"
#include "engine/io/assets.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <sstream>

namespace ragbox::engine
{

namespace
{

// Longest side of the trial rasterisation, pixels: enough that a thin stroke still leaves a mark.
constexpr float kTrialRasterSide = 128.0f;
// Largest SVG text we accept; our pictures are a few kilobytes.
constexpr std::size_t kMaxSvgBytes = 4u << 20;

// The text of an attribute's value inside a tag, or nothing when the tag lacks the attribute.
std::optional<std::string> attributeText(const std::string& tag, const std::string& name)
{
    std::size_t at = 0;
    while ((at = tag.find(name, at)) != std::string::npos)
    {
        // The name must follow white space, so a search for "width" passes over stroke-width="2"
        // and goes on behind it.
        const bool wordStart = at > 0 && std::isspace(static_cast<unsigned char>(tag[at - 1]));
        std::size_t p = at + name.size();
        while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p])))
        {
            ++p;
        }
        if (wordStart && p < tag.size() && tag[p] == '=')
        {
            ++p;
            while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p])))
            {
                ++p;
            }
            if (p < tag.size() && (tag[p] == '"' || tag[p] == '\''))
            {
                const auto close = tag.find(tag[p], p + 1);
                // The value ends at the same kind of quote that opened it; without a closing
                // quote, the rest of the tag is taken.
                return tag.substr(p + 1, close == std::string::npos ? std::string::npos : close - p - 1);
            }
            // An unquoted value runs to the next white space or slash, or to the end of the tag,
            // since substr clamps the count.
            return tag.substr(p, tag.find_first_of(" \t\r\n/", p) - p);
        }
        at += name.size();
    }
    return std::nullopt;
}

// One side of the picture, in SVG pixels: a number with an optional "px", finite, above 0, at most the cap.
float side(const std::string& text, const char* what, const std::string& file)
{
    const char* start = text.c_str();
    char* end = nullptr;
    const double v = std::strtod(start, &end);
    const std::string unit(end);
    // strtod also accepts "inf" and "nan", hence the finite check. "24" and "24px" pass; "100%",
    // "24 px" and an empty text are refused, because the unit must be exactly what follows the
    // number.
    if (end == start || (!unit.empty() && unit != "px") || !std::isfinite(v) || v <= 0.0 || v > kMaxSvgSide)
    {
        throw AssetError(file + ": the <svg> element's " + what + " '" + text +
                         "' is not a size in pixels from 0 to " + std::to_string(int(kMaxSvgSide)));
    }
    return static_cast<float>(v);
}

} // namespace

// Takes the size from the first <svg tag, read up to the next '>'. Width and height go first, and
// viewBox counts only when both are absent: a width of "100%" throws instead of falling back to
// the box. Each failure throws an AssetError that starts with the file's name.
Vec2 svgPixelSize(const std::string& text, const std::string& file)
{
    const auto start = text.find("<svg");
    const auto end = start == std::string::npos ? std::string::npos : text.find('>', start);
    if (end == std::string::npos)
    {
        throw AssetError(file + ": no <svg> element");
    }
    const std::string tag = text.substr(start, end - start);
    const auto width = attributeText(tag, "width");
    const auto height = attributeText(tag, "height");
    if (width || height)
    {
        if (!width || !height)
        {
            throw AssetError(file + ": the <svg> element declares only one of width and height");
        }
        return {side(*width, "width", file), side(*height, "height", file)};
    }
    if (const auto box = attributeText(tag, "viewBox"))
    {
        std::string values = *box;
        // Commas and spaces both separate the four numbers, so "0,0,24,12" is read as "0 0 24 12"
        // and gives 24 by 12. The first two must be present but are not checked as numbers.
        std::replace(values.begin(), values.end(), ',', ' ');
        std::istringstream in(values);
        std::string x, y, w, h;
        if (in >> x >> y >> w >> h)
        {
            return {side(w, "viewBox width", file), side(h, "viewBox height", file)};
        }
    }
    throw AssetError(file + ": the <svg> element declares no size");
}

// Rasterises the picture at a small size and throws unless at least one pixel is not fully
// transparent. Both surfaces and the stream are released before any throw that follows their
// creation.
void checkSvgDraws(const std::string& text, const std::string& file)
{
    // Checked before the text is searched or parsed; it also keeps the size within the int that
    // SDL takes below.
    if (text.size() > kMaxSvgBytes)
    {
        throw AssetError(file + ": an SVG of " + std::to_string(text.size()) + " bytes is too large");
    }
    const Vec2 size = svgPixelSize(text, file);
    // Only shrinks: 512 by 256 gets scale 0.25 and becomes 128 by 64, while 24 by 24 keeps its
    // size. At 512 by 1 the height rounds to 0, so the lower bound of 1 keeps the raster from
    // being empty.
    const float scale = std::min(1.0f, kTrialRasterSide / std::max(size.x, size.y));
    const int w = std::max(1, static_cast<int>(std::lround(size.x * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(size.y * scale)));

    // The stream reads straight from the text without copying it, so the text must stay alive
    // until the close. The SVG loader does not close the stream, which is why it is closed here
    // whether or not loading worked.
    SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    SDL_Surface* raster = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
    if (rw)
    {
        SDL_RWclose(rw);
    }
    // RGBA32 means the bytes R, G, B, A in memory on either byte order, so alpha is the fourth
    // byte of each pixel in the scan below.
    SDL_Surface* rgba = raster ? SDL_ConvertSurfaceFormat(raster, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    SDL_FreeSurface(raster);
    if (!rgba)
    {
        throw AssetError(file + ": the SVG cannot be drawn");
    }
    bool drawsSomething = false;
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h && !drawsSomething; ++y)
    {
        // Rows are stepped by pitch, which may be larger than 4 bytes times the width.
        const auto* row =
            static_cast<const Uint8*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x)
        {
            if (row[4 * x + 3] != 0) // alpha
            {
                drawsSomething = true;
                break;
            }
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    if (!drawsSomething)
    {
        throw AssetError(file + ": the SVG draws nothing (is its body broken?)");
    }
}

} // namespace ragbox::engine
