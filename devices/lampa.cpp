/*
 * Exposes the lamp's lit state as a named field.
 */
#include "devices/lampa.h"

#include "engine/scene/fields.h"

namespace ragbox
{

void lampa::describe(engine::FieldVisitor& fields)
{
    fields.field("lampaOn", lampaOn);
}

} // namespace ragbox
