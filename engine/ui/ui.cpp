#include "engine/ui/ui.h"

#include "engine/engine.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/render.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/fields.h"
#include "engine/scene/object.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <tuple>
#include <unordered_map>

namespace ragbox::engine
{

namespace
{

// An object's rectangle in its own local space (origin at its pivot, reference units, y up) and the map from
// that space to the canvas: canvas point = offset + scale * local point. In double: a pivot or a size near
// the float limit (which `set` allows) must still give a rectangle, if one far off screen, not inf - inf.
struct Point
{
    double x = 0.0, y = 0.0;
};

Point operator+(Point a, Point b)
{
    return {a.x + b.x, a.y + b.y};
}

Point operator-(Point a, Point b)
{
    return {a.x - b.x, a.y - b.y};
}

Point mul(Point a, Point b)
{
    return {a.x * b.x, a.y * b.y};
}

Point point(Vec2 v)
{
    return {v.x, v.y};
}

struct RectFrame
{
    Point min;
    Point size;
    Point offset;
    Point scale{1.0, 1.0};
    double pixelsPerUnit = 1.0; // window pixels per reference unit of the canvas
};

RectFrame rootFrame(Vec2 viewPixels, float pixelsPerUnit)
{
    RectFrame f;
    f.size = {viewPixels.x / double(pixelsPerUnit), viewPixels.y / double(pixelsPerUnit)};
    f.pixelsPerUnit = pixelsPerUnit;
    return f;
}

RectFrame childFrame(const Object& object, const UIRect* rect, const RectFrame& parent);

RectFrame frameOf(const Object& object)
{
    if (const Canvas* canvas = object.getComponent<Canvas>())
    {
        // The canvas covers the whole window; its own scale does not apply.
        return rootFrame(object.engine().viewPixels(), canvas->scaleFactor());
    }
    if (!object.parent())
    {
        return rootFrame(object.engine().viewPixels(), 1.0f);
    }
    return childFrame(object, object.getComponent<UIRect>(), frameOf(*object.parent()));
}

RectFrame childFrame(const Object& object, const UIRect* rect, const RectFrame& parent)
{
    if (!rect)
    {
        return parent; // a plain object in a UI tree passes its parent's rectangle on
    }
    const Point anchorMin = parent.min + mul(point(rect->anchorMin), parent.size);
    const Point anchorMax = parent.min + mul(point(rect->anchorMax), parent.size);
    const Point stretch = anchorMax - anchorMin;
    const Point size{std::max(0.0, stretch.x + rect->sizeDelta.x),
                     std::max(0.0, stretch.y + rect->sizeDelta.y)};
    const Point pivotInParent = anchorMin + mul(stretch, point(rect->pivot)) + point(rect->anchoredPosition);

    RectFrame f;
    f.min = mul(size, point(rect->pivot));
    f.min = {-f.min.x, -f.min.y};
    f.size = size;
    f.offset = parent.offset + mul(parent.scale, pivotInParent);
    f.scale = mul(parent.scale, point(object.localScale()));
    f.pixelsPerUnit = parent.pixelsPerUnit;
    return f;
}

/// A window coordinate as a float: far beyond any window it is held at kFarPixels, so that what is off
/// screen stays off screen and every number stays finite.
float windowPixels(double v)
{
    constexpr double kFarPixels = 1.0e9;
    return std::isnan(v) ? 0.0f : static_cast<float>(std::clamp(v, -kFarPixels, kFarPixels));
}

UIRect::ScreenRect screenRectOf(const Object& self, const RectFrame& f);

void collectTree(Object& object, std::vector<Object*>& out)
{
    if (!object.activeInHierarchy() || object.destroyRequested())
    {
        return;
    }
    if (object.getComponent<UIRect>())
    {
        out.push_back(&object);
    }
    for (Object* child : object.children())
    {
        collectTree(*child, out);
    }
}

bool hasCanvasAncestor(const Object& object)
{
    for (const Object* o = object.parent(); o; o = o->parent())
    {
        if (o->getComponent<Canvas>())
        {
            return true;
        }
    }
    return false;
}

} // namespace

void UIRect::describe(FieldVisitor& fields)
{
    fields.field("anchorMin", anchorMin);
    fields.field("anchorMax", anchorMax);
    fields.field("pivot", pivot);
    fields.field("anchoredPosition", anchoredPosition);
    fields.field("sizeDelta", sizeDelta);
}

UIRect::ScreenRect UIRect::screenRect() const
{
    return screenRectOf(object(), frameOf(object()));
}

namespace
{
UIRect::ScreenRect screenRectOf(const Object& self, const RectFrame& f)
{
    const Point a = f.offset + mul(f.scale, f.min);
    const Point b = f.offset + mul(f.scale, f.min + f.size);
    const double k = f.pixelsPerUnit;
    const double windowHeight = self.engine().viewPixels().y;

    // The corners are held within reach of the window, the size is what lies between them.
    UIRect::ScreenRect r;
    r.x = windowPixels(std::min(a.x, b.x) * k);
    r.w = windowPixels(std::max(a.x, b.x) * k) - r.x;
    // The canvas is y up from the bottom edge; the window is y down from the top.
    r.y = windowPixels(windowHeight - std::max(a.y, b.y) * k);
    r.h = windowPixels(windowHeight - std::min(a.y, b.y) * k) - r.y;
    r.flipX = f.scale.x < 0.0f;
    r.flipY = f.scale.y < 0.0f;
    return r;
}
} // namespace

void Image::describe(FieldVisitor& fields)
{
    fields.field("sprite", sprite);
    fields.field("color", color);
    fields.field("raycastTarget", raycastTarget);
    fields.field("preserveAspect", preserveAspect);
    fields.field("enabled", enabled);
}

void Button::describe(FieldVisitor& fields)
{
    fields.field("behaviour", behaviour);
    fields.field("operation", operation);
    fields.field("interactable", interactable);
}

void Button::checkAuthored() const
{
    bool behaviourFound = false;
    std::string offered;
    for (const auto& component : object().components())
    {
        if (!component->isBehaviour() || component->typeName() != behaviour)
        {
            continue;
        }
        behaviourFound = true;
        OperationTable ops;
        static_cast<Behaviour&>(*component).operations(ops);
        if (ops.find(operation))
        {
            return;
        }
        for (const auto& [name, op] : ops.all())
        {
            offered += std::string(offered.empty() ? "" : ", ") + name;
        }
    }
    if (!behaviourFound)
    {
        throw FieldError("behaviour", "no behaviour '" + behaviour + "' on this object");
    }
    throw FieldError("operation", "'" + behaviour + "' has no operation '" + operation + "'" +
                                      (offered.empty() ? " (it has none)" : " (it has " + offered + ")"));
}

void Button::onAttach()
{
    // The binding is looked up on each press: the loader has already checked that it names an operation of
    // a behaviour on this object, and looking it up late keeps it right after behaviours come and go.
}

void Button::press()
{
    if (!interactable)
    {
        return;
    }
    for (const auto& component : object().components())
    {
        if (!component->isBehaviour() || component->destroyRequested() || component->typeName() != behaviour)
        {
            continue;
        }
        OperationTable ops;
        static_cast<Behaviour&>(*component).operations(ops);
        if (auto op = ops.find(operation))
        {
            op();
            return;
        }
    }
}

void Text::describe(FieldVisitor& fields)
{
    fields.field("text", text);
    fields.field("fontSize", fontSize);
    fields.field("color", color);
    fields.field("centered", centered);
    fields.field("enabled", enabled);
}

void Canvas::describe(FieldVisitor& fields)
{
    fields.field("referenceResolution", referenceResolution);
}

void Canvas::onAttach()
{
    object().scene().addCanvas(*this, object().id());
}

void Canvas::onDetach()
{
    object().scene().removeCanvas(*this);
}

float Canvas::scaleFactor() const
{
    // By height on windows as wide as the reference or wider (phones from 16:9 to 21:9); by width on
    // narrower ones (a tablet's 4:3, a window stood upright), so that the layout never runs off the sides.
    const Vec2 view = engine().viewPixels();
    const float byHeight = view.y / std::max(referenceResolution.y, 1e-3f);
    const float byWidth = view.x / std::max(referenceResolution.x, 1e-3f);
    return std::min(byHeight, byWidth);
}

namespace
{
void gatherInDrawOrder(Engine& engine, std::vector<Object*>& out)
{
    for (const Canvas* canvas : engine.scene().canvases())
    {
        Object& object = canvas->object();
        if (!canvas->destroyRequested() && object.getComponent<Canvas>() == canvas &&
            !hasCanvasAncestor(object))
        {
            collectTree(object, out);
        }
    }
}
} // namespace

std::vector<Object*> uiElementsInDrawOrder(Engine& engine)
{
    std::vector<Object*> out;
    for (const UiElements::Element& element : engine.uiElements().inDrawOrder(engine))
    {
        out.push_back(element.object);
    }
    return out;
}

bool UiElements::Element::catchesPointer() const
{
    if (hasButton)
    {
        return true;
    }
    for (const Image* image : images)
    {
        if (image->enabled && image->raycastTarget)
        {
            return true;
        }
    }
    return false;
}

namespace
{
// Finds what each element is laid out in, as frameOf walks up: a canvas or the top of the tree gives the
// window, a rectangle the element it belongs to, and a plain object passes its parent's on.
void placeInLayout(std::vector<UiElements::Element>& elements)
{
    std::unordered_map<const Object*, std::size_t> indexOf;
    for (std::size_t i = 0; i < elements.size(); ++i)
    {
        UiElements::Element& element = elements[i];
        indexOf.emplace(element.object, i);
        const Object& self = *element.object;
        if (const Canvas* canvas = self.getComponent<Canvas>())
        {
            element.ownRoot = true;
            element.canvas = canvas;
            continue;
        }
        if (!self.parent())
        {
            element.ownRoot = true;
            continue;
        }
        element.laidOut = false;
        for (const Object* above = self.parent(); above; above = above->parent())
        {
            if (const Canvas* canvas = above->getComponent<Canvas>())
            {
                element.canvas = canvas;
                element.laidOut = true;
                break;
            }
            if (above->getComponent<UIRect>() || !above->parent())
            {
                // A rectangle above was gathered before this element, as was a rectangle at the top of the
                // tree; a plain object at the top lays its children out in the window.
                if (const auto it = indexOf.find(above); it != indexOf.end())
                {
                    element.parent = it->second;
                    element.laidOut = true;
                }
                else if (!above->getComponent<UIRect>())
                {
                    element.laidOut = true;
                }
                break;
            }
        }
    }
}
} // namespace

struct ElementRects::Frames
{
    std::vector<RectFrame> frames;
    std::vector<bool> done;
    /// The element's frame, worked out with those above it that are not known yet.
    const RectFrame& frame(const std::vector<UiElements::Element>& elements, std::size_t i);
};

ElementRects::ElementRects(const std::vector<UiElements::Element>& elements)
    : m_elements(elements), m_frames(std::make_unique<Frames>())
{
    m_frames->frames.resize(elements.size());
    m_frames->done.resize(elements.size(), false);
}

ElementRects::~ElementRects() = default;

UIRect::ScreenRect ElementRects::at(std::size_t index)
{
    return screenRectOf(*m_elements[index].object, m_frames->frame(m_elements, index));
}

const RectFrame& ElementRects::Frames::frame(const std::vector<UiElements::Element>& elements, std::size_t i)
{
    if (done[i])
    {
        return frames[i];
    }
    const UiElements::Element& e = elements[i];
    if (!e.laidOut)
    {
        frames[i] = frameOf(*e.object);
        done[i] = true;
        return frames[i];
    }
    const Vec2 view = e.object->engine().viewPixels();
    const float scale = e.canvas ? e.canvas->scaleFactor() : 1.0f;
    if (e.ownRoot)
    {
        frames[i] = rootFrame(view, scale);
    }
    else
    {
        // The parent comes earlier in the list, so this goes up the tree and ends.
        frames[i] = childFrame(*e.object, e.rect,
                               e.parent != UiElements::kInWindow ? frame(elements, e.parent)
                                                                 : rootFrame(view, scale));
    }
    done[i] = true;
    return frames[i];
}

const std::vector<UiElements::Element>& UiElements::inDrawOrder(Engine& engine)
{
    const Scene& scene = engine.scene();
    if (m_scene == &scene && m_version == scene.uiVersion())
    {
        return m_elements;
    }
    std::vector<Object*> objects;
    gatherInDrawOrder(engine, objects);
    m_elements.clear();
    for (Object* object : objects)
    {
        Element element;
        element.object = object;
        element.rect = object->getComponent<UIRect>();
        element.hasButton = object->getComponent<Button>() != nullptr;
        for (const Image* image : object->getComponents<Image>())
        {
            element.images.push_back(image);
        }
        element.areas = object->getComponents<TriggerArea>();
        m_elements.push_back(std::move(element));
    }
    placeInLayout(m_elements);
    m_allLaidOut =
        std::all_of(m_elements.begin(), m_elements.end(), [](const Element& e) { return e.laidOut; });
    // The elements with trigger areas and every rectangle they are laid out in.
    std::vector<bool> under(m_elements.size(), false);
    for (std::size_t i = 0; i < m_elements.size(); ++i)
    {
        for (std::size_t at = m_elements[i].areas.empty() ? kInWindow : i; at != kInWindow && !under[at];
             at = m_elements[at].parent)
        {
            under[at] = true;
        }
    }
    m_underAreas.clear();
    for (std::size_t i = 0; i < m_elements.size(); ++i)
    {
        if (under[i])
        {
            m_underAreas.push_back(i);
        }
    }
    m_gathered = true;
    m_scene = &scene;
    m_version = scene.uiVersion();
    return m_elements;
}

namespace
{
// A pair of floats as its bits: equal bits give equal rectangles (a NaN equals itself, -0 differs from 0).
std::uint64_t bitsOf(Vec2 v)
{
    static_assert(sizeof(Vec2) == sizeof(std::uint64_t));
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}
} // namespace

bool UiElements::layoutStands(Engine& engine) const
{
    // An element whose layout could not be followed reads objects outside the list: never kept.
    return !m_gathered && bitsOf(engine.viewPixels()) == m_layoutView &&
           m_rects.size() == m_elements.size() && m_layoutKeys.size() == m_elements.size() && m_allLaidOut;
}

bool UiElements::keyStands(std::size_t i)
{
    const Element& e = m_elements[i];
    const UIRect& r = *e.rect;
    const Vec2 reference = e.canvas ? e.canvas->referenceResolution : Vec2{};
    const std::uint64_t now[] = {bitsOf(r.anchorMin), bitsOf(r.anchorMax),
                                 bitsOf(r.pivot),     bitsOf(r.anchoredPosition),
                                 bitsOf(r.sizeDelta), bitsOf(e.object->localScale()),
                                 bitsOf(reference),   e.catchesPointer() ? 1u : 0u};
    static_assert(std::size(now) == std::tuple_size_v<decltype(LayoutKey::values)>);
    std::uint64_t differs = 0;
    for (std::size_t k = 0; k < std::size(now); ++k)
    {
        differs |= now[k] ^ m_layoutKeys[i].values[k];
        m_layoutKeys[i].values[k] = now[k];
    }
    return differs == 0;
}

void UiElements::layOut(Engine& engine)
{
    m_gathered = false;
    m_layoutView = bitsOf(engine.viewPixels());
    m_layoutKeys.resize(m_elements.size());
    for (std::size_t i = 0; i < m_elements.size(); ++i)
    {
        keyStands(i);
    }
    ElementRects rects(m_elements);
    m_rects.resize(m_elements.size());
    for (std::size_t i = 0; i < m_elements.size(); ++i)
    {
        m_rects[i] = rects.at(i);
    }
    ++m_layoutVersion;
}

const std::vector<UIRect::ScreenRect>& UiElements::screenRects(Engine& engine)
{
    inDrawOrder(engine);
    bool same = layoutStands(engine);
    for (std::size_t i = 0; same && i < m_elements.size(); ++i)
    {
        same = keyStands(i);
    }
    if (!same)
    {
        layOut(engine);
    }
    return m_rects;
}

const std::vector<UIRect::ScreenRect>& UiElements::screenRectsUnderTriggerAreas(Engine& engine)
{
    inDrawOrder(engine);
    bool same = layoutStands(engine);
    for (std::size_t k = 0; same && k < m_underAreas.size(); ++k)
    {
        same = keyStands(m_underAreas[k]);
    }
    if (!same)
    {
        layOut(engine);
    }
    return m_rects;
}

Object* UiElements::elementAt(Engine& engine, Vec2 screenPixel)
{
    const std::vector<UIRect::ScreenRect>& rects = screenRects(engine);
    if (m_hitKnown && m_hitVersion == m_layoutVersion && bitsOf(m_hitPoint) == bitsOf(screenPixel))
    {
        return m_hit;
    }
    m_hit = nullptr;
    for (std::size_t i = m_elements.size(); i-- > 0;)
    {
        if (m_elements[i].catchesPointer() && rects[i].contains(screenPixel))
        {
            m_hit = m_elements[i].object;
            break;
        }
    }
    m_hitKnown = true;
    m_hitPoint = screenPixel;
    m_hitVersion = m_layoutVersion;
    return m_hit;
}

Object* uiElementAt(Engine& engine, Vec2 screenPixel)
{
    return engine.uiElements().elementAt(engine, screenPixel);
}

void updateUiTriggerAreas(Engine& engine)
{
    const Camera* camera = engine.mainCamera();
    if (!camera)
    {
        return;
    }
    const float ppu = camera->pixelsPerUnit();
    UiElements& ui = engine.uiElements();
    const std::vector<UIRect::ScreenRect>& rects = ui.screenRectsUnderTriggerAreas(engine);
    const std::vector<UiElements::Element>& elements = ui.inDrawOrder(engine);
    for (std::size_t i = 0; i < elements.size(); ++i)
    {
        const UiElements::Element& element = elements[i];
        for (TriggerArea* area : element.areas)
        {
            if (!area->followUiRect)
            {
                continue;
            }
            // The camera may have moved even where the rectangle did not: placed every frame.
            const UIRect::ScreenRect r = rects[i];
            const Vec2 centre = camera->screenToWorld({r.x + 0.5f * r.w, r.y + 0.5f * r.h});
            area->setArea(centre, {r.w / ppu, r.h / ppu});
        }
    }
}

} // namespace ragbox::engine
