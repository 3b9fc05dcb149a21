/*
 * Passes the lit flag to the field visitor and does nothing else.
 */
#include "devices/lampa.h"

#include "engine/fields.h"

namespace ragbox
{

void lampa::describe(engine::FieldVisitor& fields)
{
    fields.field("lampaOn", lampaOn);
}

} // namespace ragbox
