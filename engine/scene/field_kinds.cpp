/*
 * Describes reference and enum fields as JSON objects that carry more than a kind: the type name a
 * reference may target, or an enum's names in index order.
 */
#include "engine/scene/field_kinds.h"

namespace ragbox::engine
{

void FieldKindLister::refField(const char* name, RefBase&, const RefKind& refKind)
{
    m_out[name] = {{"kind", "ref"}, {"target", refKind.typeName}};
}

void FieldKindLister::refListField(const char* name, RefListSlot&, const RefKind& refKind)
{
    m_out[name] = {{"kind", "refList"}, {"target", refKind.typeName}};
}

void FieldKindLister::enumField(const char* name, int&, const std::vector<const char*>& names)
{
    m_out[name] = {{"kind", "enum"}, {"names", names}};
}

} // namespace ragbox::engine
