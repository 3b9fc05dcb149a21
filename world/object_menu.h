// The object menu: a long press on an object opens a small menu beside it to freeze or unfreeze it, clone
// it or delete it.
// A press held still for 0.5 s of real time (so also while paused) opens the menu beside the pressed object;
// the hold itself goes on as ever, and moving the finger away while still holding closes the menu again (it
// was a drag). The menu stays after the finger lifts and closes on a press anywhere else, or when its object
// is gone. Freezing makes the pressed body static where it is and pins it (a pin picture on it) until it is
// unfrozen; a clone is a fresh copy of the object's template beside it (a figure's is a fresh figure),
// registered for delete-all as a spawned item is; delete destroys the object as the trash bin does.
#pragma once

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/io/assets.h"
#include "engine/physics/body.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/ui.h"

#include <vector>

namespace ragbox
{

class display;

/// The menu, on the object that holds its panel.
class objectMenu : public engine::Behaviour
{
  public:
    static constexpr const char* kTypeName = "objectMenu";

    /// The panel with the menu's buttons, shown while the menu is open. Authored.
    engine::Ref<engine::Object> panel;
    /// The freeze button's picture. Authored.
    engine::Ref<engine::Image> freezeImage;
    /// The freeze button's pictures: 0 freeze, 1 unfreeze. Authored.
    std::vector<const engine::Sprite*> freezeSprites;
    /// The pin drawn on a frozen body. Authored.
    const engine::Sprite* pinSprite = nullptr;
    /// The object the open menu acts on; absent while it is closed.
    engine::Ref<engine::Object> target;

    /// Real seconds a press must stay still to open the menu.
    static constexpr float kLongPressSeconds = 0.5f;
    /// Window pixels the pointer may wander during a long press.
    static constexpr float kStillPixels = 12.0f;
    /// Reference pixels between the pressed point and the menu.
    static constexpr float kMenuGap = 60.0f;
    /// World units between an object and its clone.
    static constexpr float kCloneOffset = 1.5f;
    /// Name of the pin object on a frozen body.
    static constexpr const char* kPinName = "frozenPin";

    void describe(engine::FieldVisitor& fields) override;
    void operations(engine::OperationTable& ops) override;
    void onUpdate() override;

    /// Freezes the target's body, or unfreezes it when frozen; the menu closes.
    void freezeTarget();
    /// Spawns a fresh copy of the target's template beside it; the menu closes.
    void cloneTarget();
    /// Destroys the target as the trash bin does; the menu closes.
    void deleteTarget();
    /// Closes the menu.
    void close();

    /// True when an object's body is frozen by the menu.
    static bool frozen(const engine::Object& object);

  private:
    void open(engine::Object& pressed);
    void place(const engine::Object& pressed);
    bool clearOfInterface(const engine::UIRect::ScreenRect& r) const;
    engine::Object* grabbableTarget() const;
    bool pointerOnMenu() const;
    void watchLongPress(display& world);

    engine::Ref<engine::Object> m_candidate; // the held object a long press may open the menu on
    double m_since = 0.0;                    // real time its hold began
    engine::Vec2 m_at;                       // where the pointer was then, window pixels
    bool m_settled = false;                  // this hold has opened the menu or moved too far for it
};

/// Freezes a dynamic body where it is: it becomes static and its object gets a child drawn with the pin.
void freezeBody(engine::RigidBody& body, const engine::Sprite* pin);
/// Unfreezes a body frozen by freezeBody: it is dynamic again and the pin goes.
void unfreezeBody(engine::RigidBody& body);
/// The pin object on a frozen body's object, or nullptr.
engine::Object* pinOn(const engine::Object& object);

/// One button of the object menu; it runs its choice on the menu above it.
class objectMenuButton : public engine::Behaviour
{
  public:
    static constexpr const char* kTypeName = "objectMenuButton";

    enum class Choice
    {
        Freeze,
        Clone,
        Delete
    };
    /// What the button does. Authored.
    Choice choice = Choice::Freeze;

    void describe(engine::FieldVisitor& fields) override;
    void operations(engine::OperationTable& ops) override;
    /// Runs the choice on the menu.
    void onClick();
};

} // namespace ragbox
