// The toolbar: zoom in and out, pan, ropes, delete all, the help list and the inventory's page buttons.
// The toolbar: one behaviour whose handlers serve every toolbar button (zoom, pan switch, rope mode, delete
// all, the inventory panel and the things list). Each button object carries its own instance with only the
// authored fields it needs. It also offers the interstitial that every inventory button shows first.
#pragma once

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/io/assets.h"
#include "engine/render/camera.h"
#include "engine/render/render.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/ui.h"

#include <optional>
#include <vector>

namespace ragbox
{

class display;

/// Where the inventory panel's background and the trash bin sit (anchored y, reference pixels), and which
/// page panel shows, for one panel state.
struct InventoryPanelLayout
{
    int page = 0;           ///< page panel shown, 0 for none (collapsed)
    float backgroundY = 0;  ///< anchored y of the panel's background
    float binY = 0;         ///< anchored y of the trash bin
    bool lineShown = false; ///< whether the panel's line object shows
};

/// The layout of the collapsed panel.
InventoryPanelLayout collapsedPanelLayout();
/// The layout of the expanded panel on a page, or nothing for a page other than 1, 2 or 3.
std::optional<InventoryPanelLayout> expandedPanelLayout(int page);

/// The toolbar handlers.
class cameraButton : public engine::Behaviour
{
  public:
    static constexpr const char* kTypeName = "cameraButton";

    /// Picture of the move button. Authored.
    engine::Ref<engine::Image> imageMove;
    /// Move button pictures: 0 with panning off, 1 with panning on. Authored.
    std::vector<const engine::Sprite*> moveSprites;
    /// The inventory panel's background (a UI rectangle). Authored.
    engine::Ref<engine::Object> inventoryBG;
    /// The trash bin (a UI rectangle), moved with the panel. Authored.
    engine::Ref<engine::Object> bin;
    /// The inventory panel's line object, shown while the panel is expanded. Authored.
    engine::Ref<engine::Object> lineInventory;
    /// The main camera, stored by the zoom and move handlers before they use it.
    engine::Ref<engine::Camera> camera;
    /// Page panel of page 1. Authored.
    engine::Ref<engine::Object> invL1;
    /// Page panel of page 2. Authored.
    engine::Ref<engine::Object> invL2;
    /// Page panel of page 3. Authored.
    engine::Ref<engine::Object> invL3;
    /// Picture of the rope button. Authored.
    engine::Ref<engine::Image> img;
    /// Tint of the rope button in tie mode. Authored.
    engine::Color cGreen;
    /// Tint of the rope button in cut mode. Authored.
    engine::Color cRed;
    /// Rope button pictures: 0 off and in tie mode, 1 in cut mode. Authored.
    std::vector<const engine::Sprite*> ropeSprites;
    /// True while the pointer is over this button.
    bool over = false;

    /// Orthographic size that one zoom press changes, world units.
    static constexpr float kZoomPerPress = 1.3f;

    void describe(engine::FieldVisitor& fields) override;
    void operations(engine::OperationTable& ops) override;
    void onPointerEnter() override { over = true; }
    void onPointerExit() override { over = false; }

    /// Starts an animated zoom in by kZoomPerPress.
    void onZoomInClick();
    /// Starts an animated zoom out by kZoomPerPress.
    void onZoomOutClick();
    /// Switches panning on or off.
    void onMoveClick();
    /// Cycles the rope mode: off, tie, cut.
    void onRopeClick();
    /// Destroys everything registered in the world controller's globalList.
    void onDeleteAllClick();
    /// Collapses or expands the inventory panel.
    void onEnableInventoryClick();
    /// Shows inventory page 1.
    void onInventory1Click() { onInventoryPageClick(1); }
    /// Shows inventory page 2.
    void onInventory2Click() { onInventoryPageClick(2); }
    /// Shows inventory page 3.
    void onInventory3Click() { onInventoryPageClick(3); }
    /// Opens the things list.
    void OnClickThingsButton();
    /// Closes the things list.
    void OnClickXButton();
    /// Shows an interstitial when one may and can be shown (never in a desktop run).
    void callShowInit();

  private:
    void onInventoryPageClick(int page);
    void showPage(int page);
    void placePanel(const InventoryPanelLayout& layout, bool binTakesBackgroundX);
    void mirrorVertically();
};

} // namespace ragbox
