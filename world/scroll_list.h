// A list that a finger scrolls: the things list under the toolbar's list button.
// A scrolling list: its object's rectangle is the window onto a taller content rectangle whose children are
// the rows. A finger that goes down inside the window and drags moves the content with it, up to its ends;
// only the rows that lie wholly inside the window show, so nothing is drawn past its edges.
#pragma once

#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"

namespace ragbox
{

/// Scrolls its content by a finger's drag. Sits on the list's window (an object with a UI rectangle).
class scrollList : public engine::Behaviour
{
  public:
    static constexpr const char* kTypeName = "scrollList";

    /// The rectangle that moves, anchored at the window's top edge; its children are the rows. Authored.
    engine::Ref<engine::Object> content;
    /// How far the content is scrolled up, reference pixels: 0 shows its top, `maxOffset()` its bottom.
    float offset = 0.0f;
    /// True while a finger that went down inside the window drags the list.
    bool dragging = false;

    /// Reference pixels of spare room kept below the last row when scrolled to the bottom.
    static constexpr float kBottomMargin = 8.0f;

    void describe(engine::FieldVisitor& fields) override;
    void onEnabled() override;
    void onUpdate() override;

    /// The largest offset: the content's height beyond the window's, reference pixels (0 when it fits).
    float maxOffset() const;
    /// Scrolls to an offset (held between 0 and maxOffset) and shows the rows that then fit the window.
    void scrollTo(float to);

  private:
    /// Reference pixels per window pixel of the canvas the list sits on.
    float referencePerPixel() const;
    /// Shows each row that lies wholly inside the window, and hides the others.
    void showRowsInWindow();

    float m_dragStartY = 0.0f;      // window pixels, y down
    float m_dragStartOffset = 0.0f; // reference pixels
};

} // namespace ragbox
