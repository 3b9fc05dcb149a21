// Dumping declared fields as JSON.

#include "engine/scene/field_dumper.h"

#include "engine/scene/json_values.h"
#include "engine/scene/scene.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <sstream>

namespace ragbox::engine
{

using nlohmann::json;

namespace
{
// Writes the declared fields a component hands over straight into the caller's JSON, one key per
// field name, so a name visited twice keeps its last value. A reference becomes the id of the
// owning object, so one to a component dumps the same as one to its object, and null stands for no
// target. Nothing is buffered, so the target JSON must outlive the dumper.
json refToJson(const RefBase& ref)
{
    Tracked* t = ref.getTracked();
    if (!t)
    {
        return nullptr;
    }
    return t->ownerObject()->id();
}

} // namespace

JsonFieldDumper::JsonFieldDumper(json& out) : m_out(out)
{
    // An object that already has keys keeps them; null or any other value is replaced, so a
    // component without fields still dumps as {}.
    if (!m_out.is_object())
    {
        m_out = json::object();
    }
}

void JsonFieldDumper::field(const char* name, bool& value)
{
    m_out[name] = value;
}

void JsonFieldDumper::field(const char* name, int& value)
{
    m_out[name] = value;
}

void JsonFieldDumper::field(const char* name, float& value)
{
    // JSON has no number for infinity, so it goes out as text; JsonFieldLoader reads "inf" back.
    if (std::isfinite(value))
    {
        m_out[name] = value;
    }
    else
    {
        m_out[name] = value > 0 ? "inf" : "-inf";
    }
}

void JsonFieldDumper::field(const char* name, std::string& value)
{
    m_out[name] = value;
}

void JsonFieldDumper::field(const char* name, Vec2& value)
{
    m_out[name] = {value.x, value.y};
}

void JsonFieldDumper::field(const char* name, Vec3& value)
{
    m_out[name] = {value.x, value.y, value.z};
}

void JsonFieldDumper::field(const char* name, Color& value)
{
    m_out[name] = {value.r, value.g, value.b, value.a};
}

void JsonFieldDumper::field(const char* name, std::vector<Vec2>& value)
{
    json list = json::array();
    for (const Vec2& v : value)
    {
        list.push_back({v.x, v.y});
    }
    m_out[name] = list;
}

void JsonFieldDumper::readOnly(const char* name, float value)
{
    m_out[name] = value;
}

void JsonFieldDumper::assetField(const char* name, const void*& value, const AssetKind& kind)
{
    m_out[name] = value ? json(kind.nameOf(value)) : json(nullptr);
}

void JsonFieldDumper::assetListField(const char* name, std::vector<const void*>& value, const AssetKind& kind)
{
    json list = json::array();
    // A null entry stays in the list as null, so positions match the field.
    for (const void* a : value)
    {
        list.push_back(a ? json(kind.nameOf(a)) : json(nullptr));
    }
    m_out[name] = list;
}

void JsonFieldDumper::refField(const char* name, RefBase& value, const RefKind&)
{
    m_out[name] = refToJson(value);
}

void JsonFieldDumper::refListField(const char* name, RefListSlot& value, const RefKind&)
{
    json list = json::array();
    for (std::size_t i = 0; i < value.size(); ++i)
    {
        list.push_back(refToJson(value.at(i)));
    }
    m_out[name] = list;
}

void JsonFieldDumper::enumField(const char* name, int& value, const std::vector<const char*>& names)
{
    // An int outside the names is dumped as the number: with three names, 2 gives the third name
    // and 3 gives 3.
    if (value >= 0 && static_cast<std::size_t>(value) < names.size())
    {
        m_out[name] = names[static_cast<std::size_t>(value)];
    }
    else
    {
        m_out[name] = value;
    }
}

} // namespace ragbox::engine
