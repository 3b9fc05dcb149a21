/*
 * Opens a menu on an object after a long press and freezes, clones or deletes that object. Each
 * frame onUpdate closes a menu that no longer applies, then watchLongPress times the current hold
 * and calls open, which sets `target` and places the panel. A button finds the menu among its
 * ancestors and calls the chosen action, which works on `target` and closes the menu. A pin child
 * is the only record that a body is frozen, so freezing, unfreezing and the freeze picture all go
 * by it.
 */
#include "world/object_menu.h"
#include "engine/render/camera.h"

#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/platform/input.h"
#include "engine/render/render.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "engine/scene/subtree.h"
#include "world/display.h"
#include "world/held_item.h"
#include "world/paused_drag.h"
#include "world/stick_press.h"
#include "world/undo_button.h"

#include <algorithm>
#include <iterator>

namespace ragbox
{

namespace
{

// The body the menu freezes: the pressed object's own, or else the first in its tree.
engine::RigidBody* bodyOf(engine::Object& object)
{
    if (engine::RigidBody* own = object.getComponent<engine::RigidBody>())
    {
        return own;
    }
    engine::RigidBody* found = nullptr;
    engine::forEachInSubtree(object,
                             [&](engine::Object& o)
                             {
                                 if (!found)
                                 {
                                     found = o.getComponent<engine::RigidBody>();
                                 }
                             });
    return found;
}

} // namespace

engine::Object* pinOn(const engine::Object& object)
{
    for (engine::Object* child : object.children())
    {
        // A pin already marked for destruction does not count, so a body unfrozen this frame reads
        // as unfrozen at once.
        if (child->name == objectMenu::kPinName && !child->destroyRequested())
        {
            return child;
        }
    }
    return nullptr;
}

void freezeBody(engine::RigidBody& body, const engine::Sprite* pin)
{
    engine::Object& holder = body.object();
    // unfreezeBody sets the body to dynamic without knowing its former type, so only a dynamic
    // body may be frozen. The pin test keeps a body from getting a second pin.
    if (body.type() != engine::BodyType::Dynamic || pinOn(holder))
    {
        return;
    }
    body.setType(engine::BodyType::Static); // stays where it is and bears what rests on it
    engine::Scene& scene = holder.scene();
    engine::Object& pinObject = scene.createObject(objectMenu::kPinName, &holder);
    auto& picture = scene.addComponent<engine::SpriteRenderer>(pinObject);
    picture.sprite = pin;
    picture.sortingLayer = "front";
    picture.sortingOrder = 100;
}

void unfreezeBody(engine::RigidBody& body)
{
    // Without a pin nothing changes, so a body that is static for another reason stays static.
    if (engine::Object* pin = pinOn(body.object()))
    {
        body.object().scene().destroy(*pin);
        body.setType(engine::BodyType::Dynamic);
    }
}

void objectMenu::describe(engine::FieldVisitor& fields)
{
    fields.field("panel", panel);
    fields.field("freezeImage", freezeImage);
    fields.field("freezeSprites", freezeSprites);
    fields.field("pinSprite", pinSprite);
    fields.field("target", target);
}

void objectMenu::operations(engine::OperationTable& ops)
{
    ops.add("freezeTarget", [this] { freezeTarget(); });
    ops.add("cloneTarget", [this] { cloneTarget(); });
    ops.add("deleteTarget", [this] { deleteTarget(); });
    ops.add("close", [this] { close(); });
}

bool objectMenu::frozen(const engine::Object& object)
{
    return pinOn(object) != nullptr;
}

void objectMenu::onUpdate()
{
    display* world = findDisplay(*this);
    if (!world)
    {
        return;
    }
    engine::Object* shown = panel.get();
    if (target.get() == nullptr && shown && shown->activeSelf())
    {
        close(); // its object is gone
    }
    // A press anywhere but on the menu closes it; the menu's own buttons act on their release.
    if (input().pointerDown() && target.get() && !pointerOnMenu())
    {
        close();
    }
    // Runs after the press check, so a press on another object closes the old menu before its own
    // hold can open a new one.
    watchLongPress(*world);
}

void objectMenu::watchLongPress(display& world)
{
    engine::Object* held = world.pressedInst.get();
    const engine::Vec2 pointer = input().pointerPosition();
    if (!held || !input().pointerHeld())
    {
        // Forgetting the candidate makes the next press start a new count, even on the same
        // object.
        m_candidate = nullptr;
        return;
    }
    if (held != m_candidate.get())
    {
        m_candidate = held;
        m_since = time().unscaledTime();
        m_at = pointer;
        m_settled = false;
        return;
    }
    // Measured from where the hold began, not from the last frame, so a slow drift adds up: 12
    // pixels away is still, 13 is not.
    const bool still = engine::distance(pointer, m_at) <= kStillPixels;
    // Has to come before the `m_settled` return: opening the menu settles the hold, and a drag
    // that begins afterwards must still close it.
    if (!still && target.get() == held)
    {
        close(); // the long press turned into a drag
    }
    if (m_settled)
    {
        return;
    }
    if (!still)
    {
        // Once the finger has strayed, this hold can't open the menu any more, even if the finger
        // comes back and rests.
        m_settled = true;
    }
    else if (time().unscaledTime() - m_since >= kLongPressSeconds)
    {
        m_settled = true;
        open(*held);
    }
}

bool objectMenu::pointerOnMenu() const
{
    engine::Object* at = engine::uiElementAt(object().engine(), input().pointerPosition());
    // The hit may be a button or picture deep inside the panel, so its ancestors are searched too.
    for (engine::Object* o = at; o; o = o->parent())
    {
        if (o == panel.get())
        {
            return true;
        }
    }
    return false;
}

void objectMenu::open(engine::Object& pressed)
{
    target = &pressed;
    if (engine::Image* picture = freezeImage.get())
    {
        const std::size_t i = frozen(pressed) ? 1 : 0;
        if (i < freezeSprites.size() && freezeSprites[i])
        {
            picture->sprite = freezeSprites[i];
        }
    }
    place(pressed);
    if (engine::Object* shown = panel.get())
    {
        shown->setActive(true);
    }
}

bool objectMenu::clearOfInterface(const engine::UIRect::ScreenRect& r) const
{
    for (engine::Object* element : engine::uiElementsInDrawOrder(object().engine()))
    {
        bool mine = false;
        for (engine::Object* o = element; o && !mine; o = o->parent())
        {
            // The menu's own elements are skipped, or an open panel would be in its own way.
            mine = o == &object();
        }
        const engine::Image* image = element->getComponent<engine::Image>();
        const bool catches =
            (image && image->enabled && image->raycastTarget) || element->getComponent<engine::Button>();
        if (mine || !catches)
        {
            continue;
        }
        const engine::UIRect::ScreenRect o = element->getComponent<engine::UIRect>()->screenRect();
        // The comparisons are strict, so rectangles that only share an edge do not overlap: one
        // from x = 0 with width 100 is clear of one starting at x = 100.
        if (r.x < o.x + o.w && o.x < r.x + r.w && r.y < o.y + o.h && o.y < r.y + r.h)
        {
            return false;
        }
    }
    return true;
}

void objectMenu::place(const engine::Object& pressed)
{
    engine::Camera* camera = mainCamera();
    engine::Object* shown = panel.get();
    engine::UIRect* rect = shown ? shown->getComponent<engine::UIRect>() : nullptr;
    const engine::Canvas* canvas = object().getComponentInParent<engine::Canvas>();
    if (!camera || !rect || !canvas)
    {
        return;
    }
    // Window pixels first: beside the object on the right, else on the left, else below or above it; the
    // first place inside the window that covers no other button or panel, or the first of them all.
    const float scale = std::max(canvas->scaleFactor(), 1e-3f);
    const engine::Vec2 view = camera->pixelSize();
    const engine::Vec2 size = rect->sizeDelta * scale;
    const float gap = kMenuGap * scale;
    const engine::Vec2 at = camera->worldToScreen(pressed.position());
    const float besideY = at.y - size.y / 2.0f;
    // With scale 2 the gap is 120 pixels; for an object at (500, 400) and a panel of 200 by 300
    // pixels the first place is (620, 250).
    const engine::Vec2 places[] = {{at.x + gap, besideY},
                                   {at.x - gap - size.x, besideY},
                                   {at.x - size.x / 2.0f, at.y + gap},
                                   {at.x - size.x / 2.0f, at.y - gap - size.y},
                                   {at.x + gap, at.y + gap},
                                   {at.x - gap - size.x, at.y + gap}};
    engine::Vec2 chosen;
    bool clear = false;
    for (std::size_t i = 0; i < std::size(places) && !clear; ++i)
    {
        // Each place is pushed into the window before it is tested: in a view 1000 wide, a 200
        // wide panel at x = 900 moves to 800. The inner max keeps the upper bound from going below
        // 0, which std::clamp does not allow, when the panel is larger than the view.
        const engine::Vec2 inside{std::clamp(places[i].x, 0.0f, std::max(view.x - size.x, 0.0f)),
                                  std::clamp(places[i].y, 0.0f, std::max(view.y - size.y, 0.0f))};
        clear = clearOfInterface({inside.x, inside.y, size.x, size.y});
        if (clear || i == 0)
        {
            chosen = inside;
        }
    }
    // In reference pixels from the canvas's lower left corner, the panel's pivot at its left middle.
    rect->anchorMin = {0.0f, 0.0f};
    rect->anchorMax = {0.0f, 0.0f};
    rect->pivot = {0.0f, 0.5f};
    // Window y grows downwards and canvas y upwards, hence the flip; half the height leads to the
    // pivot. In a view 1000 high at scale 2, a 300 high panel chosen at (620, 250) gets (310,
    // 300).
    rect->anchoredPosition = {chosen.x / scale, (view.y - chosen.y - size.y / 2.0f) / scale};
}

void objectMenu::close()
{
    // Clearing the target matters as much as hiding the panel, since onUpdate takes a set target
    // to mean that the menu is open.
    target = nullptr;
    if (engine::Object* shown = panel.get())
    {
        shown->setActive(false);
    }
}

engine::Object* objectMenu::grabbableTarget() const
{
    // Only what the finger can grab: a target set from elsewhere (a script) on the camera or the interface
    // is left alone.
    engine::Object* o = target.get();
    return o && o->getComponent<stickPress>() ? o : nullptr;
}

void objectMenu::freezeTarget()
{
    engine::Object* o = grabbableTarget();
    engine::RigidBody* body = o ? bodyOf(*o) : nullptr;
    if (!body)
    {
        close();
        return;
    }
    // The pin is looked for on the body's own object, because bodyOf may have found the body below
    // the target.
    if (pinOn(body->object()))
    {
        unfreezeBody(*body);
    }
    else
    {
        freezeBody(*body, pinSprite);
    }
    close();
}

void objectMenu::cloneTarget()
{
    engine::Object* o = grabbableTarget();
    display* world = findDisplay(*this);
    if (!o || !world)
    {
        close();
        return;
    }
    engine::Object& root = rootOf(*o);
    if (const engine::Template* tmpl = root.fromTemplate)
    {
        // An item's root carries its body; a figure's parts move away from its root, so the pressed part says
        // where it is.
        const bool itemBody = root.getComponent<engine::RigidBody>() != nullptr;
        const engine::Vec2 from = itemBody ? root.position() : o->position();
        // The clone goes to the right unless that reaches x = 24: from 20 it lands at 21.5, but
        // from 23 it would reach 24.5 and goes left to 21.5 instead.
        const float side = from.x + kCloneOffset < 24.0f ? kCloneOffset : -kCloneOffset;
        const engine::Vec2 at{from.x + side, itemBody ? from.y : from.y + 0.5f};
        engine::Object& copy = scene().spawn(*tmpl, at, itemBody ? root.rotation() : 0.0f, root.z);
        world->globalList.emplace_back(&copy);
        copy.setActive(true);
    }
    close();
}

void objectMenu::deleteTarget()
{
    engine::Object* o = grabbableTarget();
    display* world = findDisplay(*this);
    // `o` is read before this call because close clears `target`.
    close();
    if (!o || !world)
    {
        return;
    }
    offerUndoOfHeld(*world, *o);
    // An object still in the hand has to be let go first, so that neither `pressedInst` nor the
    // anchor's hinge stays linked to it.
    if (world->pressedInst.get() == o)
    {
        releaseAndConsume(*world, *o);
    }
    else if (!o->destroyRequested())
    {
        scene().destroy(*o); // its grab takes its figure along, as in the trash bin
    }
    world->otherButtonsOff();
}

void objectMenuButton::describe(engine::FieldVisitor& fields)
{
    fields.enumOf("choice", choice, {"freeze", "clone", "delete"});
}

void objectMenuButton::operations(engine::OperationTable& ops)
{
    ops.add("onClick", [this] { onClick(); });
}

void objectMenuButton::onClick()
{
    // A button that does not sit under a menu does nothing.
    objectMenu* menu = object().getComponentInParent<objectMenu>();
    if (!menu)
    {
        return;
    }
    switch (choice)
    {
    case Choice::Freeze:
        menu->freezeTarget();
        break;
    case Choice::Clone:
        menu->cloneTarget();
        break;
    case Choice::Delete:
        menu->deleteTarget();
        break;
    }
}

} // namespace ragbox
