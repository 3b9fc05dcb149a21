#include "world/portrait_notice.h"

#include "engine/engine.h"
#include "engine/scene/fields.h"
#include "engine/scene/object.h"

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
}

} // namespace ragbox
