/*
 * Handles the toolbar and inventory buttons by changing state on the world controller and showing,
 * hiding or moving UI objects. Each click looks the controller up afresh and changes no world
 * state when there is none. The inventory's open state and page live on the controller, so the
 * toggle button and the page buttons agree. Inventory and things-list clicks first give a waiting
 * interstitial its chance to show.
 */
#include "world/camera_button.h"

#include "engine/platform/platform.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "world/display.h"
#include "world/undo_button.h"
#include "world/world_hooks.h"

namespace ragbox
{

namespace
{

// An index past the end gives nullptr, which showPicture() takes as "keep the present picture", so
// a button with too few sprites still works.
const engine::Sprite* entry(const std::vector<const engine::Sprite*>& sprites, std::size_t i)
{
    return i < sprites.size() ? sprites[i] : nullptr;
}

void showPicture(engine::Image* image, const engine::Sprite* sprite)
{
    if (image && sprite)
    {
        image->sprite = sprite;
    }
}

void setShown(const engine::Ref<engine::Object>& object, bool shown)
{
    if (engine::Object* o = object.get())
    {
        o->setActive(shown);
    }
}

engine::UIRect* rectOf(const engine::Ref<engine::Object>& object)
{
    engine::Object* o = object.get();
    return o ? o->getComponent<engine::UIRect>() : nullptr;
}

} // namespace

InventoryPanelLayout collapsedPanelLayout()
{
    return {0, 69.0f, -136.0f, false};
}

// A page outside 1 to 3 gives no layout, and the callers then leave the panel where it is.
std::optional<InventoryPanelLayout> expandedPanelLayout(int page)
{
    switch (page)
    {
    case 1:
        return InventoryPanelLayout{1, 15.5f, -394.0f, true};
    case 2:
        return InventoryPanelLayout{2, -67.5f, -813.0f, true};
    case 3:
        return InventoryPanelLayout{3, -67.5f, -813.0f, true};
    default:
        return std::nullopt;
    }
}

void cameraButton::describe(engine::FieldVisitor& fields)
{
    fields.field("imageMove", imageMove);
    fields.field("moveSprites", moveSprites);
    fields.field("inventoryBG", inventoryBG);
    fields.field("bin", bin);
    fields.field("lineInventory", lineInventory);
    fields.field("camera", camera);
    fields.field("invL1", invL1);
    fields.field("invL2", invL2);
    fields.field("invL3", invL3);
    fields.field("img", img);
    fields.field("cGreen", cGreen);
    fields.field("cRed", cRed);
    fields.field("ropeSprites", ropeSprites);
    fields.field("over", over);
}

// Operations are called by these strings, so a renamed method must keep its string or its callers
// change too.
void cameraButton::operations(engine::OperationTable& ops)
{
    ops.add("onZoomInClick", [this] { onZoomInClick(); });
    ops.add("onZoomOutClick", [this] { onZoomOutClick(); });
    ops.add("onMoveClick", [this] { onMoveClick(); });
    ops.add("onRopeClick", [this] { onRopeClick(); });
    ops.add("onDeleteAllClick", [this] { onDeleteAllClick(); });
    ops.add("onEnableInventoryClick", [this] { onEnableInventoryClick(); });
    ops.add("onInventory1Click", [this] { onInventory1Click(); });
    ops.add("onInventory2Click", [this] { onInventory2Click(); });
    ops.add("onInventory3Click", [this] { onInventory3Click(); });
    ops.add("OnClickThingsButton", [this] { OnClickThingsButton(); });
    ops.add("OnClickXButton", [this] { OnClickXButton(); });
    ops.add("callShowInit", [this] { callShowInit(); });
}

// Sets a flag and a target size and leaves the camera itself unchanged. The target counts from the
// present size, so a press in the middle of a zoom starts from what is on screen, not from the
// earlier target.
void cameraButton::onZoomInClick()
{
    camera = mainCamera();
    display* world = findDisplay(*this);
    if (!world || !camera)
    {
        return;
    }
    world->zoomIn = true;
    world->orthSize = camera->orthographicSize - kZoomPerPress;
}

void cameraButton::onZoomOutClick()
{
    camera = mainCamera();
    display* world = findDisplay(*this);
    if (!world || !camera)
    {
        return;
    }
    world->zoomOut = true;
    // A larger orthographic size shows more of the world, so zooming out adds the step.
    world->orthSize = camera->orthographicSize + kZoomPerPress;
}

void cameraButton::onMoveClick()
{
    camera = mainCamera();
    display* world = findDisplay(*this);
    if (!world)
    {
        return;
    }
    // Switching off leaves a running drag flagged; the next touch that begins re-anchors it.
    if (world->move)
    {
        // Sprite 0 shows the move mode off, sprite 1 shows it on.
        showPicture(imageMove.get(), entry(moveSprites, 0));
        world->move = false;
    }
    else
    {
        showPicture(imageMove.get(), entry(moveSprites, 1));
        world->move = true;
    }
}

// Steps the rope mode through 0, 1, 2 and back to 0. Modes 0 and 1 share picture 0 and differ by
// colour, white against green; mode 2 has picture 1 in red. The mode advances even when the button
// has no image.
void cameraButton::onRopeClick()
{
    display* world = findDisplay(*this);
    if (!world)
    {
        return;
    }
    engine::Image* picture = img.get();
    switch (world->ropeMode)
    {
    case 0:
        if (picture)
        {
            picture->color = cGreen;
        }
        showPicture(picture, entry(ropeSprites, 0));
        world->ropeMode = 1;
        break;
    case 1:
        if (picture)
        {
            picture->color = cRed;
        }
        showPicture(picture, entry(ropeSprites, 1));
        world->ropeMode = 2;
        break;
    case 2:
        if (picture)
        {
            picture->color = engine::Color::white();
        }
        showPicture(picture, entry(ropeSprites, 0));
        world->ropeMode = 0;
        break;
    default:
        break; // an unknown mode is left as it is
    }
}

void cameraButton::onDeleteAllClick()
{
    display* world = findDisplay(*this);
    if (!world)
    {
        return;
    }
    std::vector<engine::Object*> going;
    for (const engine::Ref<engine::Object>& registered : world->globalList)
    {
        // A registered reference may be empty, or its object already due for destruction. Skipping
        // both keeps objects that were going anyway out of the undo.
        if (engine::Object* o = registered.get(); o && !o->destroyRequested())
        {
            going.push_back(o);
        }
    }
    offerUndo(*world, going); // kept as they are now, before anything goes
    for (engine::Object* o : going)
    {
        scene().destroy(*o);
    }
    world->globalList.clear();
    world->otherButtonsOff();
}

// Shows at most one interstitial each time adReady is set. If none has loaded, adReady stays true
// and a later click tries again.
void cameraButton::callShowInit()
{
    if (platform().isDesktop())
    {
        return;
    }
    display* world = findDisplay(*this);
    if (!world || !world->adReady || !interstitialLoaded(*world))
    {
        return;
    }
    world->showAd();
    world->adReady = false;
}

// Shows one page and hides the other two. Page 0 matches none, so it hides all three.
void cameraButton::showPage(int page)
{
    setShown(invL1, page == 1);
    setShown(invL2, page == 2);
    setShown(invL3, page == 3);
}

// Moves the background only in y. The bin takes the background's x when the flag is set and a
// background exists; otherwise it keeps its own x. Either element may be missing without stopping
// the other from moving.
void cameraButton::placePanel(const InventoryPanelLayout& layout, bool binTakesBackgroundX)
{
    engine::UIRect* background = rectOf(inventoryBG);
    engine::UIRect* binRect = rectOf(bin);
    const float backgroundX = background ? background->anchoredPosition.x : 0.0f;
    if (background)
    {
        background->anchoredPosition = {backgroundX, layout.backgroundY};
    }
    if (binRect)
    {
        const float x = binTakesBackgroundX && background ? backgroundX : binRect->anchoredPosition.x;
        binRect->anchoredPosition = {x, layout.binY};
    }
}

// Flips this button's own picture upside down. A y scale of 1 becomes -1 and then 1 again, so each
// opening and each collapse must call it exactly once to stay in step with the panel.
void cameraButton::mirrorVertically()
{
    const engine::Vec2 scale = object().localScale();
    object().setLocalScale({scale.x, -scale.y});
}

void cameraButton::onEnableInventoryClick()
{
    callShowInit();
    display* world = findDisplay(*this);
    if (!world)
    {
        return;
    }
    // The collapse leaves invPage alone, so the next opening returns to the page last shown.
    if (world->inventoryIsEnabled)
    {
        showPage(0);
        placePanel(collapsedPanelLayout(), true);
        setShown(lineInventory, false);
        mirrorVertically();
        world->inventoryIsEnabled = false;
        return;
    }
    // The other two pages stay hidden from the collapse.
    if (const std::optional<InventoryPanelLayout> layout = expandedPanelLayout(world->invPage))
    {
        setShown(layout->page == 1 ? invL1 : layout->page == 2 ? invL2 : invL3, true);
        placePanel(*layout, true);
    }
    setShown(lineInventory, true);
    mirrorVertically();
    world->inventoryIsEnabled = true;
}

void cameraButton::onInventoryPageClick(int page)
{
    callShowInit();
    display* world = findDisplay(*this);
    if (!world || !world->inventoryIsEnabled)
    {
        return; // a collapsed panel does not change page
    }
    world->invPage = page;
    showPage(page);
    if (const std::optional<InventoryPanelLayout> layout = expandedPanelLayout(page))
    {
        // The panel is already open here, so the bin keeps its x and only the heights change with
        // the page.
        placePanel(*layout, false);
    }
    setShown(lineInventory, true);
}

void cameraButton::OnClickThingsButton()
{
    callShowInit();
    display* world = findDisplay(*this);
    if (!world)
    {
        return;
    }
    // The banner goes before the list opens; OnClickXButton() brings it back when the view is not
    // raised.
    hideBanner(*world);
    setShown(world->invList, true);
    for (const engine::Ref<engine::Object>& line : world->invLines)
    {
        setShown(line, true);
    }
    setShown(world->invBG, true);
    setShown(world->xButton, true);
}

void cameraButton::OnClickXButton()
{
    callShowInit();
    display* world = findDisplay(*this);
    if (!world)
    {
        return;
    }
    // While the view is raised the banner stays hidden.
    if (!world->bannerHiden)
    {
        showBanner(*world);
    }
    // Hides the same objects that OnClickThingsButton() shows, so an object added to one must be
    // added to the other.
    setShown(world->invList, false);
    for (const engine::Ref<engine::Object>& line : world->invLines)
    {
        setShown(line, false);
    }
    setShown(world->invBG, false);
    setShown(world->xButton, false);
}

} // namespace ragbox
