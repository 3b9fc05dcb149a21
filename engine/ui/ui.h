// engine/ui: the UI canvas. Rectangles anchored in a reference resolution, images, buttons bound to
// behaviours' operations, and text.
//
// The UI canvas: rectangles anchored in a reference resolution scaled to the window, images, buttons, text.
#pragma once

#include "engine/core/math.h"
#include "engine/io/assets.h"
#include "engine/scene/component.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ragbox::engine
{

class Engine;
class Object;
class Scene;
class TriggerArea;

/// A screen rectangle: anchors in the parent rectangle (0..1, origin lower left), a pivot,
/// an anchored position and a size in reference pixels (y up).
class UIRect final : public Component
{
  public:
    static constexpr const char* kTypeName = "rect";
    Vec2 anchorMin{0.5f, 0.5f};     ///< lower left anchor, fraction of the parent rectangle
    Vec2 anchorMax{0.5f, 0.5f};     ///< upper right anchor, fraction of the parent rectangle
    Vec2 pivot{0.5f, 0.5f};         ///< fraction of this rectangle that sits at the anchored position
    Vec2 anchoredPosition;          ///< pivot relative to the anchors, reference pixels
    Vec2 sizeDelta{100.0f, 100.0f}; ///< size beyond the anchors' span, reference pixels
    void describe(FieldVisitor& fields) override;

    /// The rectangle in window pixels: x, y of the top-left corner, w, h. Includes the object's scale.
    struct ScreenRect
    {
        float x = 0, y = 0, w = 0, h = 0;
        bool flipX = false; ///< a negative scale mirrors the content left to right
        bool flipY = false; ///< a negative scale mirrors the content top to bottom
        bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    };
    /// Where this rectangle is on the window now.
    ScreenRect screenRect() const;
};

/// A picture in a UI rectangle.
class Image final : public Component
{
  public:
    static constexpr const char* kTypeName = "image";
    const Sprite* sprite = nullptr; ///< the picture; without one the rectangle is filled with the tint
    Color color;                    ///< tint
    bool raycastTarget = true;      ///< catches the pointer (for pointer-over and presses)
    bool preserveAspect = true;     ///< fit the picture inside the rectangle instead of stretching it
    bool enabled = true;            ///< a switched-off image is neither drawn nor catches the pointer
    void describe(FieldVisitor& fields) override;
};

/// A button: a press (down and up on it) runs a public operation of a behaviour on the same object.
class Button final : public Component
{
  public:
    static constexpr const char* kTypeName = "button";
    std::string behaviour;    ///< type name of the behaviour on this object, e.g. "cameraButton"
    std::string operation;    ///< its operation, e.g. "onZoomInClick"
    bool interactable = true; ///< a button that is not interactable ignores presses
    void describe(FieldVisitor& fields) override;
    /// Refuses a binding that names no behaviour on this object, or no operation of that behaviour.
    void checkAuthored() const override;
    void onAttach() override;
    /// Runs the bound operation now.
    void press();
};

/// Text in a UI rectangle, drawn with DejaVu Sans.
class Text final : public Component
{
  public:
    static constexpr const char* kTypeName = "text";
    std::string text;                    ///< UTF-8, wrapped at the rectangle's width
    float fontSize = 32.0f;              ///< reference pixels
    Color color{0.1f, 0.1f, 0.1f, 1.0f}; ///< text colour
    bool centered = false;               ///< centred in the rectangle; otherwise from its top left corner
    bool enabled = true;                 ///< a switched-off text is not drawn
    void describe(FieldVisitor& fields) override;
};

/// The root of a UI tree: scales the reference resolution to the window, matching height, or width where the
/// window is narrower than the reference.
class Canvas final : public Component
{
  public:
    static constexpr const char* kTypeName = "canvas";
    Vec2 referenceResolution{1920.0f, 1080.0f}; ///< the layout's size in reference pixels
    void describe(FieldVisitor& fields) override;
    /// Lists the canvas in its scene, where the UI is looked up.
    void onAttach() override;
    /// Takes the canvas off its scene's list.
    void onDetach() override;
    /// Window pixels per reference pixel.
    float scaleFactor() const;
};

/// Every active UI element (an object with a rect under a canvas) in drawing order: canvases in creation
/// order, each tree depth first with parents before children.
std::vector<Object*> uiElementsInDrawOrder(Engine& engine);

/// The UI elements as uiElementsInDrawOrder lists them, kept between frames and gathered again only after
/// the scene's UI trees change (Scene::uiVersion); the engine keeps one. Their rectangles on the window are
/// kept too, and worked out again only when something that decides them changed (see screenRects).
class UiElements
{
  public:
    /// One element with the components the pointer test and the trigger areas read.
    struct Element
    {
        Object* object = nullptr;
        const UIRect* rect = nullptr;
        bool hasButton = false;           ///< a button always catches the pointer
        std::vector<const Image*> images; ///< catch the pointer while enabled and raycast targets
        std::vector<TriggerArea*> areas;  ///< trigger areas that may follow the rectangle
        /// Where the rectangle is laid out: in the rectangle of the element at this index (earlier in the
        /// list), or in the whole window when kInWindow, scaled by `canvas` (by 1 without one).
        std::size_t parent = kInWindow;
        const Canvas* canvas = nullptr;
        /// The element is itself a canvas or the top of its tree: it has the window's rectangle.
        bool ownRoot = false;
        /// False when the layout above could not be followed: the element is then worked out on its own.
        bool laidOut = true;
        /// True when this element catches the pointer (for pointer-over and presses) now.
        bool catchesPointer() const;
    };
    static constexpr std::size_t kInWindow = static_cast<std::size_t>(-1);
    /// The elements in drawing order, gathered again when the UI changed since the last call.
    const std::vector<Element>& inDrawOrder(Engine& engine);

    /// Each element's rectangle on the window, index for index with inDrawOrder, as UIRect::screenRect gives
    /// it. Every call compares what decides the rectangles with what they were last worked out from: the
    /// window's size, the list of elements, each element's rect fields and scale, its canvas's reference
    /// resolution, and whether it catches the pointer. Only a difference works them out again, so a frame in
    /// which the UI stood still reuses them, and one in which anything moved never sees an old rectangle.
    const std::vector<UIRect::ScreenRect>& screenRects(Engine& engine);
    /// The same rectangles, of which only those of the elements with trigger areas are sure to be current:
    /// only the inputs of those and of the rectangles they are laid out in are compared.
    const std::vector<UIRect::ScreenRect>& screenRectsUnderTriggerAreas(Engine& engine);
    /// Changes whenever screenRects found that the rectangles, or what catches the pointer, may have changed.
    std::uint64_t layoutVersion() const { return m_layoutVersion; }
    /// The element topmost under a screen point that catches the pointer, or nullptr; as uiElementAt.
    Object* elementAt(Engine& engine, Vec2 screenPixel);

  private:
    /// What decides one element's rectangle, bit for bit (its rect fields, scale and canvas's reference
    /// resolution), and whether it catches the pointer.
    struct LayoutKey
    {
        std::array<std::uint64_t, 8> values{};
    };
    // Every kept rectangle was worked out from the inputs kept beside it: a rectangle whose own inputs and
    // those of the rectangles it is laid out in still match is current, whatever became of the others.

    /// True when the list, the window's size and the way of laying out stand since the rectangles were kept.
    bool layoutStands(Engine& engine) const;
    /// True when the element's inputs are those kept; keeps the new ones.
    bool keyStands(std::size_t index);
    /// Works out every rectangle again and keeps the inputs it was worked out from.
    void layOut(Engine& engine);

    std::vector<Element> m_elements;
    std::uint64_t m_version = 0;
    const Scene* m_scene = nullptr;          // the scene gathered from; none until the first call
    bool m_gathered = false;                 // m_elements changed since the rectangles were last worked out
    bool m_allLaidOut = true;                // every element's layout could be followed within the list
    std::vector<std::size_t> m_underAreas;   // elements with trigger areas and those they are laid out in
    std::vector<LayoutKey> m_layoutKeys;     // per element, what its rectangle was last worked out from
    std::uint64_t m_layoutView = 0;          // the window's size then, as bits
    std::vector<UIRect::ScreenRect> m_rects; // the rectangles worked out then
    std::uint64_t m_layoutVersion = 0;
    bool m_hitKnown = false; // m_hit is the answer for m_hitPoint at m_layoutVersion
    Vec2 m_hitPoint;
    std::uint64_t m_hitVersion = 0;
    Object* m_hit = nullptr;
};

/// The elements' rectangles on the window now, as UIRect::screenRect gives them, for one pass over them
/// (one pointer test, one placing of the trigger areas): each rectangle above is worked out once in the pass
/// instead of again for every element inside it. Rectangles changed after the pass began are not seen.
class ElementRects
{
  public:
    explicit ElementRects(const std::vector<UiElements::Element>& elements);
    ~ElementRects();
    ElementRects(const ElementRects&) = delete;
    ElementRects& operator=(const ElementRects&) = delete;
    /// The element's rectangle on the window.
    UIRect::ScreenRect at(std::size_t index);

  private:
    struct Frames;
    const std::vector<UiElements::Element>& m_elements;
    std::unique_ptr<Frames> m_frames;
};

/// The UI element (with a raycast-target image or a button) topmost under a screen point, or nullptr.
Object* uiElementAt(Engine& engine, Vec2 screenPixel);

/// Places every UI-following trigger area over its rectangle; engine use, once per frame.
void updateUiTriggerAreas(Engine& engine);

} // namespace ragbox::engine
