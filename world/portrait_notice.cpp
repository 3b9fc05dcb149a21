#include "world/portrait_notice.h"

#include "engine/engine.h"
#include "engine/scene/fields.h"
#include "engine/scene/object.h"
#include "world/display.h"
#include "world/world_hooks.h"

namespace ragbox
{

void portraitNotice::describe(engine::FieldVisitor& fields)
{
    fields.field("notice", notice);
}

void portraitNotice::onStart()
{
    follow(); // the first frame drawn already fits the screen
}

void portraitNotice::onUpdate()
{
    follow();
}

void portraitNotice::follow()
{
    const engine::Vec2 view = engine().viewPixels();
    const bool upright = view.y > view.x;
    if (engine::Object* shown = notice.get(); shown && shown->activeSelf() != upright)
    {
        shown->setActive(upright);
    }
    display* world = findDisplay(*this);
    if (!world || upright == m_hidBanner)
    {
        return;
    }
    m_hidBanner = upright;
    if (upright)
    {
        hideBanner(*world);
    }
    else if (!world->bannerHiden && !thingsListOpen(*world))
    {
        // A raised view and an open things list keep the banner hidden; each shows it again itself.
        showBanner(*world);
    }
}

bool portraitNotice::thingsListOpen(const display& world)
{
    const engine::Object* list = world.invList.get();
    return list && list->activeSelf();
}

} // namespace ragbox
