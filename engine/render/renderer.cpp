#include "engine/render/renderer.h"

#include "engine/engine.h"
#include "engine/io/picture.h"
#include "engine/io/png_file.h"
#include "engine/render/camera.h"
#include "engine/render/render.h"
#include "engine/render/sprite_atlas.h"
#include "engine/render/view_clip.h"
#include "engine/scene/object.h"
#include "engine/ui/ui.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace ragbox::engine
{

namespace
{

// Sprites are rasterised at about the size they are drawn, and larger as they are drawn larger, up to what
// stays sharp at the closest zoom: this many screen pixels per world unit on a 1080-pixel-high view, more
// on taller views.
constexpr float kRasterPixelsPerUnitAt1080 = 200.0f;
// Atlas pages: texels a side (fewer where the renderer allows fewer), and how many before it starts again.
constexpr int kAtlasPageSide = 2048;
constexpr int kAtlasPages = 4;
constexpr const char* kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// Text textures are kept while they are drawn; a text that changes every frame must not grow the cache
// forever.
constexpr std::size_t kMaxCachedTexts = 256;
// Wider text boxes wrap as if they were this wide; far more than any screen.
constexpr float kMaxTextWrapPixels = 65536.0f;

Uint8 toByte(float v)
{
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

SDL_Color toSdl(Color c)
{
    return {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)};
}

void tint(SDL_Texture* texture, Color c)
{
    SDL_SetTextureColorMod(texture, toByte(c.r), toByte(c.g), toByte(c.b));
    SDL_SetTextureAlphaMod(texture, toByte(c.a));
}

// Copies the part of a texture that fitPictureToView chose.
void copyPicture(SDL_Renderer* sdl, SDL_Texture* texture, const PictureDraw& d, SDL_Color tint)
{
    if (d.asQuad)
    {
        // The vertices carry the tint; the texture's own modulation is set aside so it is not applied twice.
        SDL_Vertex vertices[4];
        for (int i = 0; i < 4; ++i)
        {
            vertices[i] = {{d.quad[i].x, d.quad[i].y}, tint, {d.uv[i].x, d.uv[i].y}};
        }
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        SDL_RenderGeometry(sdl, texture, vertices, 4, indices, 6);
        return;
    }
    const SDL_Rect src{d.srcX, d.srcY, d.srcW, d.srcH};
    const SDL_FRect dst{d.dst.x, d.dst.y, d.dst.w, d.dst.h};
    const SDL_FPoint centre{d.centre.x, d.centre.y};
    const int flip = (d.mirrorX ? SDL_FLIP_HORIZONTAL : 0) | (d.mirrorY ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(sdl, texture, d.wholeTexture ? nullptr : &src, &dst, d.degrees, &centre,
                      static_cast<SDL_RendererFlip>(flip));
}

// A picture of `dst` as it stands, not turned, for the UI.
PictureDraw uprightPicture(const SDL_FRect& dst, int flip)
{
    PictureDraw d;
    d.dst = {dst.x, dst.y, dst.w, dst.h};
    d.centre = {0.5f * dst.w, 0.5f * dst.h};
    d.mirrorX = (flip & SDL_FLIP_HORIZONTAL) != 0;
    d.mirrorY = (flip & SDL_FLIP_VERTICAL) != 0;
    return d;
}

Color mix(Color a, Color b, float t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// The pixels per world unit at which a sprite of `world` units shows as `w` x `h` pixels.
float drawnPixelsPerUnit(Vec2 world, float w, float h)
{
    return std::max(w / world.x, h / world.y);
}

} // namespace

// One thing to draw in the world, with its place in the drawing order.
struct Renderer::WorldItem
{
    int layer = 0;
    int order = 0;
    ObjectId id = 0;
    int gathered = 0; // its place in the gathering, which settles ties (several renderers on one object)
    const SpriteRenderer* sprite = nullptr;
    const LineRenderer* line = nullptr;
};

Renderer::Renderer(SDL_Renderer* sdl) : m_sdl(sdl)
{
    m_ttf = TTF_Init() == 0;
    IMG_Init(IMG_INIT_PNG);
    // SDL's software renderer samples triangles by the nearest texel: there sprites stay single copies,
    // which it turns and scales smoothly (and a GPU's batching would save nothing).
    SDL_RendererInfo info;
    m_batches = SDL_GetRendererInfo(m_sdl, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0;
    m_atlas = std::make_unique<SpriteAtlas>(m_sdl, kAtlasPageSide, kAtlasPages);
    m_atlas->onPagesDropped([this] { flush(); });
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(m_sdl, &w, &h);
    m_maxRasterPixelsPerUnit = kRasterPixelsPerUnitAt1080 * std::max(1.0f, static_cast<float>(h) / 1080.0f);
}

Renderer::~Renderer()
{
    m_atlas.reset();
    for (auto& [key, texture] : m_textCache)
    {
        SDL_DestroyTexture(texture);
    }
    for (auto& [size, f] : m_fonts)
    {
        if (f)
        {
            TTF_CloseFont(f);
        }
    }
    if (m_ttf)
    {
        TTF_Quit();
    }
}

SDL_Texture* Renderer::texture(const Sprite& sprite)
{
    const AtlasEntry* entry = m_atlas->entry(sprite, m_maxRasterPixelsPerUnit);
    return entry ? entry->texture : nullptr;
}

void Renderer::drawPicture(const AtlasEntry& entry, PictureDraw fit, SDL_Color tint, int width, int height)
{
    // Only the kept part of the picture: its place within the drawn rectangle, mirrored with it.
    const float kx = fit.dst.w / static_cast<float>(entry.pictureWidth);
    const float ky = fit.dst.h / static_cast<float>(entry.pictureHeight);
    const int fromLeft = fit.mirrorX ? entry.pictureWidth - entry.trimX - entry.w : entry.trimX;
    const int fromTop = fit.mirrorY ? entry.pictureHeight - entry.trimY - entry.h : entry.trimY;
    const float ox = static_cast<float>(fromLeft) * kx;
    const float oy = static_cast<float>(fromTop) * ky;
    fit.dst = {fit.dst.x + ox, fit.dst.y + oy, static_cast<float>(entry.w) * kx,
               static_cast<float>(entry.h) * ky};
    fit.centre = {fit.centre.x - ox, fit.centre.y - oy};
    fit.textureWidth = entry.w;
    fit.textureHeight = entry.h;
    if (!fitPictureToView(fit, static_cast<float>(width), static_cast<float>(height)))
    {
        return;
    }
    if (!m_batches && !fit.asQuad)
    {
        SDL_SetTextureColorMod(entry.texture, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(entry.texture, tint.a);
        const SDL_Rect src{entry.x + (fit.wholeTexture ? 0 : fit.srcX),
                           entry.y + (fit.wholeTexture ? 0 : fit.srcY), fit.wholeTexture ? entry.w : fit.srcW,
                           fit.wholeTexture ? entry.h : fit.srcH};
        const SDL_FRect dst{fit.dst.x, fit.dst.y, fit.dst.w, fit.dst.h};
        const SDL_FPoint centre{fit.centre.x, fit.centre.y};
        const int flip = (fit.mirrorX ? SDL_FLIP_HORIZONTAL : 0) | (fit.mirrorY ? SDL_FLIP_VERTICAL : 0);
        SDL_RenderCopyExF(m_sdl, entry.texture, &src, &dst, fit.degrees, &centre,
                          static_cast<SDL_RendererFlip>(flip));
        return;
    }
    Vec2 corners[4];
    Vec2 texels[4];
    pictureCorners(fit, corners, texels);
    SDL_Vertex quad[4];
    for (int i = 0; i < 4; ++i)
    {
        quad[i] = {{corners[i].x, corners[i].y},
                   tint,
                   {(static_cast<float>(entry.x) + texels[i].x) / static_cast<float>(entry.pageWidth),
                    (static_cast<float>(entry.y) + texels[i].y) / static_cast<float>(entry.pageHeight)}};
    }
    batchQuad(entry.texture, SDL_BLENDMODE_BLEND, quad);
    if (!m_batches)
    {
        flush();
    }
}

void Renderer::batchQuad(SDL_Texture* texture, int blend, const SDL_Vertex* quad)
{
    if (!m_vertices.empty() && (texture != m_batchTexture || blend != m_batchBlend))
    {
        flush();
    }
    m_batchTexture = texture;
    m_batchBlend = blend;
    const int first = static_cast<int>(m_vertices.size());
    m_vertices.insert(m_vertices.end(), quad, quad + 4);
    for (const int corner : {0, 1, 2, 0, 2, 3})
    {
        m_indices.push_back(first + corner);
    }
}

void Renderer::flush()
{
    if (m_vertices.empty())
    {
        return;
    }
    if (m_batchTexture)
    {
        // The vertices carry the tint; the texture's own modulation is set aside so it is not applied twice.
        SDL_SetTextureColorMod(m_batchTexture, 255, 255, 255);
        SDL_SetTextureAlphaMod(m_batchTexture, 255);
    }
    else
    {
        SDL_SetRenderDrawBlendMode(m_sdl, static_cast<SDL_BlendMode>(m_batchBlend));
    }
    SDL_RenderGeometry(m_sdl, m_batchTexture, m_vertices.data(), static_cast<int>(m_vertices.size()),
                       m_indices.data(), static_cast<int>(m_indices.size()));
    m_vertices.clear();
    m_indices.clear();
}

void Renderer::draw(Engine& engine)
{
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(m_sdl, &width, &height);

    const Camera* camera = engine.mainCamera();
    const SDL_Color clear = camera ? toSdl(camera->background) : SDL_Color{0, 0, 0, 255};
    SDL_SetRenderDrawBlendMode(m_sdl, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_sdl, clear.r, clear.g, clear.b, 255);
    SDL_RenderClear(m_sdl);

    m_maxRasterPixelsPerUnit =
        kRasterPixelsPerUnitAt1080 * std::max(1.0f, static_cast<float>(height) / 1080.0f);
    drawWorld(engine, width, height);
    drawUi(engine, width, height);
    flush();
}

void Renderer::drawWorld(Engine& engine, int width, int height)
{
    const Camera* camera = engine.mainCamera();
    if (!camera)
    {
        return;
    }

    std::vector<WorldItem>& items = m_items;
    items.clear();
    for (const auto& object : engine.scene().objects())
    {
        if (!object->activeInHierarchy() || object->destroyRequested())
        {
            continue;
        }
        // Straight through the components (getComponents would allocate a list each frame).
        for (const auto& component : object->components())
        {
            if (component->destroyRequested())
            {
                continue;
            }
            if (component->is<SpriteRenderer>())
            {
                const auto* s = static_cast<const SpriteRenderer*>(component.get());
                if (s->visible && s->sprite)
                {
                    items.push_back({sortingLayerIndex(s->sortingLayer), s->sortingOrder, object->id(),
                                     static_cast<int>(items.size()), s, nullptr});
                }
            }
            else if (component->is<LineRenderer>())
            {
                const auto* l = static_cast<const LineRenderer*>(component.get());
                if (l->visible)
                {
                    items.push_back({sortingLayerIndex(l->sortingLayer), l->sortingOrder, object->id(),
                                     static_cast<int>(items.size()), nullptr, l});
                }
            }
        }
    }
    // Every pair of items is ordered, so std::sort keeps ties as gathered, as a stable sort would, without
    // the buffer std::stable_sort takes each time.
    std::sort(items.begin(), items.end(),
              [](const WorldItem& a, const WorldItem& b)
              {
                  if (a.layer != b.layer)
                  {
                      return a.layer < b.layer;
                  }
                  if (a.order != b.order)
                  {
                      return a.order < b.order;
                  }
                  if (a.id != b.id)
                  {
                      return a.id < b.id;
                  }
                  return a.gathered < b.gathered;
              });

    // The camera works in the view's pixels; the target may differ (a window between resize and its event).
    const Vec2 view = camera->pixelSize();
    const float sx = static_cast<float>(width) / view.x;
    const float sy = static_cast<float>(height) / view.y;
    const float ppuX = camera->pixelsPerUnit() * sx;
    const float ppuY = camera->pixelsPerUnit() * sy;
    // Bodies, what they carry, lines and the camera are all drawn between the last two physics steps.
    const DrawnPoses& poses = engine.drawnPoses();
    const float fraction = engine.time().stepFraction();
    const Vec2 cameraCentre = poses.objectPose(camera->object(), fraction).position;
    auto toScreen = [&](Vec2 world)
    {
        const Vec2 p = camera->worldToScreen(world, cameraCentre);
        return SDL_FPoint{p.x * sx, p.y * sy};
    };

    for (const WorldItem& item : items)
    {
        if (item.sprite)
        {
            const SpriteRenderer& r = *item.sprite;
            const Object& object = r.object();
            const Vec2 scale = object.lossyScale();
            const Vec2 size = r.sprite->worldSize();
            const float w = size.x * std::abs(scale.x) * ppuX;
            const float h = size.y * std::abs(scale.y) * ppuY;
            const AtlasEntry* entry = m_atlas->entry(
                *r.sprite, rasterPixelsPerUnit(drawnPixelsPerUnit(size, w, h), m_maxRasterPixelsPerUnit));
            if (!entry)
            {
                continue;
            }
            // A negative scale mirrors like a flip; both together cancel out.
            const bool mirrorX = (scale.x < 0.0f) != r.flipX;
            const bool mirrorY = (scale.y < 0.0f) != r.flipY;
            const Vec2 pivot = r.sprite->pivot;
            // The pivot in the drawn rectangle (y down), where the object's position lands and rotation
            // turns.
            const SDL_FPoint centre{(mirrorX ? 1.0f - pivot.x : pivot.x) * w,
                                    (mirrorY ? pivot.y : 1.0f - pivot.y) * h};
            const Pose pose = poses.objectPose(object, fraction);
            const SDL_FPoint at = toScreen(pose.position);
            // World angles turn counter-clockwise; SDL's turn clockwise on a y-down screen.
            PictureDraw fit{{at.x - centre.x, at.y - centre.y, w, h},
                            {centre.x, centre.y},
                            -pose.rotation,
                            mirrorX,
                            mirrorY};
            drawPicture(*entry, fit, toSdl(r.color), width, height);
        }
        else
        {
            const LineRenderer& l = *item.line;
            const std::array<Vec2, 2> ends = poses.linePoints(l, fraction);
            const SDL_FPoint from = toScreen(ends[0]);
            const SDL_FPoint to = toScreen(ends[1]);
            // Never thinner than a pixel, or thin ropes vanish when zoomed out; never wider than the view.
            const float widest = maxLineWidth(static_cast<float>(width), static_cast<float>(height));
            const float halfFrom = std::clamp(0.5f * l.startWidth * ppuY, 0.5f, widest);
            const float halfTo = std::clamp(0.5f * l.endWidth * ppuY, 0.5f, widest);
            float t0 = 0.0f;
            float t1 = 1.0f;
            Vec2 shownFrom{from.x, from.y};
            Vec2 shownTo{to.x, to.y};
            if (!std::isfinite(halfFrom) || !std::isfinite(halfTo) ||
                !fitSegmentToView(shownFrom, shownTo, std::max(halfFrom, halfTo), static_cast<float>(width),
                                  static_cast<float>(height), t0, t1))
            {
                continue;
            }
            const SDL_FPoint a{shownFrom.x, shownFrom.y};
            const SDL_FPoint b{shownTo.x, shownTo.y};
            const float dx = b.x - a.x;
            const float dy = b.y - a.y;
            const float length = std::sqrt(dx * dx + dy * dy);
            if (length < 1e-4f)
            {
                continue;
            }
            const float nx = -dy / length;
            const float ny = dx / length;
            const float ha = halfFrom + (halfTo - halfFrom) * t0;
            const float hb = halfFrom + (halfTo - halfFrom) * t1;
            const SDL_Color ca = toSdl(mix(l.startColor, l.endColor, t0));
            const SDL_Color cb = toSdl(mix(l.startColor, l.endColor, t1));
            const SDL_Vertex vertices[4] = {
                {{a.x + nx * ha, a.y + ny * ha}, ca, {0, 0}},
                {{a.x - nx * ha, a.y - ny * ha}, ca, {0, 0}},
                {{b.x - nx * hb, b.y - ny * hb}, cb, {0, 0}},
                {{b.x + nx * hb, b.y + ny * hb}, cb, {0, 0}},
            };
            const bool additive = l.material && l.material->additive;
            batchQuad(nullptr, additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND, vertices);
            if (!m_batches)
            {
                flush();
            }
        }
    }
}

void Renderer::drawUi(Engine& engine, int width, int height)
{
    const Vec2 view = engine.viewPixels();
    const float sx = view.x > 0.0f ? static_cast<float>(width) / view.x : 1.0f;
    const float sy = view.y > 0.0f ? static_cast<float>(height) / view.y : 1.0f;

    // The engine's kept list, and each element's components read in place: a list made here would be made
    // again every frame.
    for (const UiElements::Element& listed : engine.uiElements().inDrawOrder(engine))
    {
        Object* element = listed.object;
        const UIRect::ScreenRect r = element->getComponent<UIRect>()->screenRect();
        const SDL_FRect rect{r.x * sx, r.y * sy, r.w * sx, r.h * sy};
        if (!std::isfinite(rect.x) || !std::isfinite(rect.y) || !std::isfinite(rect.w) ||
            !std::isfinite(rect.h))
        {
            continue;
        }
        const int flip = (r.flipX ? SDL_FLIP_HORIZONTAL : 0) | (r.flipY ? SDL_FLIP_VERTICAL : 0);

        for (const auto& component : element->components())
        {
            if (component->destroyRequested() || !component->is<Image>())
            {
                continue;
            }
            const auto* image = static_cast<const Image*>(component.get());
            if (!image->enabled)
            {
                continue;
            }
            if (!image->sprite)
            {
                // An image without a picture is a plain tinted rectangle.
                flush();
                const SDL_Color c = toSdl(image->color);
                SDL_SetRenderDrawBlendMode(m_sdl, SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(m_sdl, c.r, c.g, c.b, c.a);
                // Only the part on the target: SDL takes the rectangle in int pixels.
                SDL_FRect shown;
                const SDL_FRect target{0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
                if (SDL_IntersectFRect(&rect, &target, &shown))
                {
                    SDL_RenderFillRectF(m_sdl, &shown);
                }
                continue;
            }
            SDL_FRect dst = rect;
            const Vec2 size = image->sprite->pixelSize;
            if (image->preserveAspect && size.x > 0.0f && size.y > 0.0f && rect.w > 0.0f && rect.h > 0.0f)
            {
                // Fit inside the rectangle, centred.
                const float fit = std::min(rect.w / size.x, rect.h / size.y);
                dst.w = size.x * fit;
                dst.h = size.y * fit;
                dst.x = rect.x + 0.5f * (rect.w - dst.w);
                dst.y = rect.y + 0.5f * (rect.h - dst.h);
            }
            const AtlasEntry* entry = m_atlas->entry(
                *image->sprite,
                rasterPixelsPerUnit(drawnPixelsPerUnit(image->sprite->worldSize(), dst.w, dst.h),
                                    m_maxRasterPixelsPerUnit));
            if (!entry)
            {
                continue;
            }
            PictureDraw fit = uprightPicture(dst, flip);
            fit.textureWidth = entry->pictureWidth;
            fit.textureHeight = entry->pictureHeight;
            drawPicture(*entry, fit, toSdl(image->color), width, height);
        }

        for (const auto& component : element->components())
        {
            if (component->destroyRequested() || !component->is<Text>())
            {
                continue;
            }
            const auto* text = static_cast<const Text*>(component.get());
            if (!text->enabled)
            {
                continue;
            }
            const Canvas* canvas = element->getComponentInParent<Canvas>();
            const float scale = canvas ? canvas->scaleFactor() : 1.0f;
            drawText(engine, text->text, text->fontSize * scale * sy, text->centered, rect.x, rect.y, rect.w,
                     rect.h, text->color);
        }
    }
}

TTF_Font* Renderer::font(Engine& engine, int pixels)
{
    if (auto it = m_fonts.find(pixels); it != m_fonts.end())
    {
        return it->second;
    }
    if (m_fontPath.empty())
    {
        // A font shipped with the assets wins over the system's.
        const std::string shipped = engine.assets().rootDir() + "/fonts/DejaVuSans.ttf";
        std::error_code error;
        m_fontPath = !engine.assets().rootDir().empty() && std::filesystem::exists(shipped, error)
                         ? shipped
                         : kSystemFont;
    }
    TTF_Font* f = m_ttf ? TTF_OpenFont(m_fontPath.c_str(), pixels) : nullptr;
    m_fonts[pixels] = f;
    return f;
}

void Renderer::drawText(Engine& engine, const std::string& text, float fontPixels, bool centered, float x,
                        float y, float w, float h, Color color)
{
    int targetWidth = 0;
    int targetHeight = 0;
    SDL_GetRendererOutputSize(m_sdl, &targetWidth, &targetHeight);
    // A letter taller than the target shows nothing more, and a font of absurd size takes gigabytes.
    const float cappedPixels = std::clamp(fontPixels, 1.0f, std::max(1.0f, static_cast<float>(targetHeight)));
    if (text.empty() || color.a <= 0.0f || !std::isfinite(fontPixels) || !std::isfinite(x) ||
        !std::isfinite(y) || !std::isfinite(w) || !std::isfinite(h))
    {
        return;
    }
    const int pixels = static_cast<int>(std::lround(cappedPixels));
    TTF_Font* f = font(engine, pixels);
    if (!f)
    {
        return;
    }
    const Uint32 wrap = static_cast<Uint32>(std::clamp(w, 0.0f, kMaxTextWrapPixels));
    std::string& key = m_textKey;
    key.clear();
    key.append(std::to_string(pixels)).append(1, '/').append(std::to_string(wrap)).append(1, '/');
    key.append(1, centered ? 'c' : 'l').append(1, '/').append(text);
    SDL_Texture* tex = nullptr;
    if (auto it = m_textCache.find(key); it != m_textCache.end())
    {
        tex = it->second;
    }
    else
    {
        if (m_textCache.size() >= kMaxCachedTexts)
        {
            for (auto& [k, t] : m_textCache)
            {
                SDL_DestroyTexture(t);
            }
            m_textCache.clear();
        }
        TTF_SetFontWrappedAlign(f, centered ? TTF_WRAPPED_ALIGN_CENTER : TTF_WRAPPED_ALIGN_LEFT);
        // Rendered white once; the colour is a tint, so a colour change needs no new texture.
        SDL_Surface* surface =
            TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255}, wrap);
        if (!surface)
        {
            return;
        }
        tex = SDL_CreateTextureFromSurface(m_sdl, surface);
        SDL_FreeSurface(surface);
        if (!tex)
        {
            return;
        }
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        m_textCache[key] = tex;
    }
    int tw = 0;
    int th = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    SDL_FRect dst{x, y, static_cast<float>(tw), static_cast<float>(th)};
    if (centered)
    {
        dst.x = x + 0.5f * (w - dst.w);
        dst.y = y + 0.5f * (h - dst.h);
    }
    PictureDraw fit = uprightPicture(dst, SDL_FLIP_NONE);
    fit.textureWidth = tw;
    fit.textureHeight = th;
    if (!fitPictureToView(fit, static_cast<float>(targetWidth), static_cast<float>(targetHeight)))
    {
        return;
    }
    flush(); // what was batched before lies under the text
    tint(tex, color);
    copyPicture(m_sdl, tex, fit, toSdl(color));
}

bool Renderer::savePng(const std::string& path)
{
    int width = 0;
    int height = 0;
    if (SDL_GetRendererOutputSize(m_sdl, &width, &height) != 0 || width <= 0 || height <= 0)
    {
        return false;
    }
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!shot)
    {
        return false;
    }
    bool ok = SDL_RenderReadPixels(m_sdl, nullptr, shot->format->format, shot->pixels, shot->pitch) == 0;
    ok = ok && writePng(*shot, path);
    SDL_FreeSurface(shot);
    return ok;
}

HeadlessCanvas::HeadlessCanvas(int width, int height)
{
    m_surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32,
                                               SDL_PIXELFORMAT_RGBA32);
    if (!m_surface)
    {
        throw std::runtime_error(std::string("cannot make a headless image: ") + SDL_GetError());
    }
    m_sdl = SDL_CreateSoftwareRenderer(m_surface);
    if (!m_sdl)
    {
        SDL_FreeSurface(m_surface);
        throw std::runtime_error(std::string("cannot make a software renderer: ") + SDL_GetError());
    }
    m_renderer = std::make_unique<Renderer>(m_sdl);
}

HeadlessCanvas::~HeadlessCanvas()
{
    m_renderer.reset(); // its textures belong to the SDL renderer
    SDL_DestroyRenderer(m_sdl);
    SDL_FreeSurface(m_surface);
}

} // namespace ragbox::engine
