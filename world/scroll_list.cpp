#include "world/scroll_list.h"

#include "engine/platform/input.h"
#include "engine/scene/fields.h"
#include "engine/scene/object.h"
#include "engine/ui/ui.h"

#include <algorithm>

namespace ragbox
{

namespace
{

// Rounding of scaled reference pixels: a row this close to the window's edge still counts as inside.
constexpr float kEdgeSlackPixels = 0.5f;

engine::UIRect* rectOf(const engine::Ref<engine::Object>& object)
{
    return object ? object->getComponent<engine::UIRect>() : nullptr;
}

} // namespace

void scrollList::describe(engine::FieldVisitor& fields)
{
    fields.field("content", content);
    fields.field("offset", offset);
    fields.field("dragging", dragging);
    fields.readOnly("maxOffset", maxOffset());
}

void scrollList::onEnabled()
{
    dragging = false; // a list closed mid-drag opens still
    scrollTo(offset);
}

void scrollList::onUpdate()
{
    const engine::Input& in = input();
    const engine::UIRect* window = object().getComponent<engine::UIRect>();
    if (!window)
    {
        return;
    }
    if (in.pointerDown() && window->screenRect().contains(in.pointerPosition()))
    {
        dragging = true;
        m_dragStartY = in.pointerPosition().y;
        m_dragStartOffset = offset;
    }
    // The content follows the finger: a finger moving up (window y falling) shows rows further down. Without
    // a drag the offset is placed again, so that a window that changed size still shows whole rows.
    const bool following = dragging && (in.pointerHeld() || in.pointerUp());
    scrollTo(following ? m_dragStartOffset + (m_dragStartY - in.pointerPosition().y) * referencePerPixel()
                       : offset);
    if (in.pointerUp() || !in.pointerHeld())
    {
        dragging = false;
    }
}

float scrollList::maxOffset() const
{
    const engine::UIRect* window = object().getComponent<engine::UIRect>();
    const engine::UIRect* moving = rectOf(content);
    if (!window || !moving)
    {
        return 0.0f;
    }
    const float perPixel = referencePerPixel();
    const float spare = moving->screenRect().h * perPixel + kBottomMargin - window->screenRect().h * perPixel;
    return std::max(0.0f, spare);
}

void scrollList::scrollTo(float to)
{
    offset = std::clamp(to, 0.0f, maxOffset());
    if (engine::UIRect* moving = rectOf(content))
    {
        moving->anchoredPosition.y = offset;
    }
    showRowsInWindow();
}

float scrollList::referencePerPixel() const
{
    const engine::Canvas* canvas = object().getComponentInParent<engine::Canvas>();
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    return scale > 0.0f ? 1.0f / scale : 1.0f;
}

void scrollList::showRowsInWindow()
{
    const engine::UIRect* window = object().getComponent<engine::UIRect>();
    engine::Object* moving = content.get();
    if (!window || !moving)
    {
        return;
    }
    const engine::UIRect::ScreenRect shown = window->screenRect();
    for (engine::Object* row : moving->children())
    {
        const engine::UIRect* rect = row->getComponent<engine::UIRect>();
        if (!rect)
        {
            continue;
        }
        const engine::UIRect::ScreenRect r = rect->screenRect();
        const bool inside =
            r.y >= shown.y - kEdgeSlackPixels && r.y + r.h <= shown.y + shown.h + kEdgeSlackPixels;
        if (row->activeSelf() != inside)
        {
            row->setActive(inside);
        }
    }
}

} // namespace ragbox
