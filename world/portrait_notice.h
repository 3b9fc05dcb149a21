// The turn-your-phone notice: the game is laid out for a landscape screen, so on an upright one (a phone
// held upright, a tall window) a full-screen picture asks the player to turn the phone instead of showing
// the toolbar and the inventory on top of each other. The ad banner hides while the notice shows, so that
// nothing covers it, and comes back once the screen is turned unless something else keeps it hidden.
#pragma once

#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"

namespace ragbox
{

class display;

/// Shows its notice while the view is taller than wide, and hides it otherwise. Sits on an active object
/// (the canvas); the notice is a full-screen UI element drawn above the rest.
class portraitNotice : public engine::Behaviour
{
  public:
    static constexpr const char* kTypeName = "portraitNotice";

    /// The full-screen notice to show on an upright view. Authored.
    engine::Ref<engine::Object> notice;

    void describe(engine::FieldVisitor& fields) override;
    void onStart() override;
    void onUpdate() override;

  private:
    /// Shows or hides the notice, and hides or shows the banner with it, for the view's shape now.
    void follow();
    /// True while the things list covers the screen (it hides the banner too).
    static bool thingsListOpen(const display& world);
    /// Whether the notice hid the banner (so that only the notice brings it back).
    bool m_hidBanner = false;
};

} // namespace ragbox
