/*
 * Implements three visitors that a component's describe call can be given: one loads fields from
 * JSON, one writes them to JSON, and one sets a single field from text. A component passes each
 * field by name and reference, and the overload for its type does the conversion. The loader
 * leaves absent fields at their present value and throws AssetError on bad data. The text setter
 * reports bad input through refuse and leaves the value as it was. Assets and references go
 * through kind descriptors, which supply the lookup and the type name used in messages.
 */
#include "engine/field_io.h"

#include "engine/json_values.h"
#include "engine/scene.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <sstream>

namespace ragbox::engine
{

using nlohmann::json;

// ---- loading ---------------------------------------------------------------------------------------------

JsonFieldLoader::JsonFieldLoader(const json& data, std::string file, std::string jsonPath,
                                 const Assets& assets, std::function<Object*(const std::string&)> resolve)
    : m_data(data), m_file(std::move(file)), m_path(std::move(jsonPath)), m_assets(assets),
      m_resolve(std::move(resolve))
{
}

// Compares the keys in the data with the names gathered by take, so it must run after describe has
// visited the fields; earlier, it would reject valid keys. The "type" key is exempt because it
// names the component instead of a field. This is how a misspelt field name becomes an error
// instead of being silently ignored.
void JsonFieldLoader::checkAllUsed() const
{
    for (auto it = m_data.begin(); it != m_data.end(); ++it)
    {
        if (it.key() != "type" && !m_used.count(it.key()))
        {
            throw AssetError(m_file + ": " + m_path + "/" + it.key() + ": no such field on '" +
                             m_data.value("type", std::string("?")) + "'");
        }
    }
}

// Looks a field up and marks it as used. Null means the key is absent and the caller should keep
// its default; a key holding JSON null still returns a pointer. That pointer refers into the
// loader's data and is not a copy.
const json* JsonFieldLoader::take(const char* name)
{
    auto it = m_data.find(name);
    if (it == m_data.end())
    {
        return nullptr;
    }
    m_used.insert(name);
    return &*it;
}

// Does not return, so callers carry on below it as if the check had passed. For a field "speed",
// the message reads as file, JSON path, "/speed", then the reason.
void JsonFieldLoader::fail(const char* name, const std::string& message) const
{
    throw AssetError(m_file + ": " + m_path + "/" + name + ": " + message);
}

void JsonFieldLoader::field(const char* name, bool& value)
{
    if (const json* v = take(name))
    {
        if (!v->is_boolean())
        {
            fail(name, "expected true or false");
        }
        value = v->get<bool>();
    }
}

void JsonFieldLoader::field(const char* name, int& value)
{
    if (const json* v = take(name))
    {
        // The limits are those of int, so a whole number too large for it is refused instead of
        // being cut down. The result is empty on failure and is read only after the test.
        const auto whole = jsonInt(*v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        if (!whole)
        {
            fail(name, "expected a whole number from " + std::to_string(std::numeric_limits<int>::min()) +
                           " to " + std::to_string(std::numeric_limits<int>::max()));
        }
        value = *whole;
    }
}

void JsonFieldLoader::field(const char* name, float& value)
{
    if (const json* v = take(name))
    {
        // JSON has no infinity, so the text "inf" stands for it. Other texts fall through to
        // jsonFloat and end in the error below.
        if (v->is_string() && v->get<std::string>() == "inf")
        {
            value = std::numeric_limits<float>::infinity();
            return;
        }
        const auto f = jsonFloat(*v);
        if (!f)
        {
            fail(name, v->is_number() ? "the number is out of the range of a float"
                                      : "expected a number or \"inf\"");
        }
        value = *f;
    }
}

void JsonFieldLoader::field(const char* name, std::string& value)
{
    if (const json* v = take(name))
    {
        if (!v->is_string())
        {
            fail(name, "expected a text");
        }
        value = v->get<std::string>();
    }
}

// Reads an array of floats with a length between the two limits, both included. A wrong length or
// a bad element throws, so callers can index up to minCount without checking. The expected text is
// a phrase put into the error message, such as "[x, y]".
std::vector<float> JsonFieldLoader::numbers(const char* name, const json& v, std::size_t minCount,
                                            std::size_t maxCount, const char* expected) const
{
    if (!v.is_array() || v.size() < minCount || v.size() > maxCount)
    {
        fail(name, std::string("expected ") + expected);
    }
    std::vector<float> out;
    for (const auto& e : v)
    {
        const auto f = jsonFloat(e);
        if (!f)
        {
            fail(name, std::string("expected ") + expected + " of numbers in the range of a float");
        }
        out.push_back(*f);
    }
    return out;
}

void JsonFieldLoader::field(const char* name, Vec2& value)
{
    if (const json* v = take(name))
    {
        const auto n = numbers(name, *v, 2, 2, "[x, y]");
        value = {n[0], n[1]};
    }
}

void JsonFieldLoader::field(const char* name, Vec3& value)
{
    if (const json* v = take(name))
    {
        const auto n = numbers(name, *v, 3, 3, "[x, y, z]");
        value = {n[0], n[1], n[2]};
    }
}

void JsonFieldLoader::field(const char* name, Color& value)
{
    if (const json* v = take(name))
    {
        // Three or four numbers are accepted, and alpha defaults to 1: [1, 0.5, 0] becomes an
        // opaque colour. A component outside 0 to 1 is an error, not clamped.
        const auto n = numbers(name, *v, 3, 4, "[r, g, b] or [r, g, b, a]");
        for (float c : n)
        {
            if (c < 0.0f || c > 1.0f)
            {
                fail(name, "colour components go from 0 to 1");
            }
        }
        value = {n[0], n[1], n[2], n.size() == 4 ? n[3] : 1.0f};
    }
}

void JsonFieldLoader::field(const char* name, std::vector<Vec2>& value)
{
    if (const json* v = take(name))
    {
        if (!v->is_array())
        {
            fail(name, "expected a list of [x, y]");
        }
        // A list in the data replaces the default list instead of adding to it. An empty array
        // therefore empties the field, while an absent key keeps the default.
        value.clear();
        for (const auto& e : *v)
        {
            const auto n = numbers(name, e, 2, 2, "a list of [x, y]");
            value.push_back({n[0], n[1]});
        }
    }
}

void JsonFieldLoader::assetField(const char* name, const void*& value, const AssetKind& kind)
{
    const json* v = take(name);
    if (!v)
    {
        return;
    }
    // An explicit null clears the asset, unlike an absent key, which leaves the default in place.
    if (v->is_null())
    {
        value = nullptr;
        return;
    }
    if (!v->is_string())
    {
        fail(name, std::string("expected the name of a ") + kind.typeName + " or null");
    }
    value = kind.find(m_assets, v->get<std::string>());
    if (!value)
    {
        fail(name, std::string("no ") + kind.typeName + " named '" + v->get<std::string>() + "'");
    }
}

void JsonFieldLoader::assetListField(const char* name, std::vector<const void*>& value, const AssetKind& kind)
{
    const json* v = take(name);
    if (!v)
    {
        return;
    }
    if (!v->is_array())
    {
        fail(name, std::string("expected a list of ") + kind.typeName + " names");
    }
    value.clear();
    for (std::size_t i = 0; i < v->size(); ++i)
    {
        const json& e = (*v)[i];
        // A null pointer here has three causes: a null entry, an unknown name or a wrong type. The
        // test below lets the first through and reports the other two with the entry's index,
        // counted from 0.
        const void* found = e.is_string() ? kind.find(m_assets, e.get<std::string>()) : nullptr;
        if (!e.is_null() && !found)
        {
            fail(name, "entry " + std::to_string(i) + ": " +
                           (e.is_string()
                                ? std::string("no ") + kind.typeName + " named '" + e.get<std::string>() + "'"
                                : std::string("expected the name of a ") + kind.typeName + " or null"));
        }
        // Null entries keep their slot, so positions in the list match those in the data: ["a",
        // null, "b"] gives three entries with the middle one null.
        value.push_back(found);
    }
}

// Turns a path into the target of a reference: the object itself, or the component that the kind
// looks up on it. JSON null gives an empty reference, while a path that leads nowhere throws. The
// object must already be reachable through the resolve callback when this runs.
Tracked* JsonFieldLoader::resolveRef(const char* name, const json& v, const RefKind& kind) const
{
    if (v.is_null())
    {
        return nullptr;
    }
    if (!v.is_string())
    {
        fail(name, "expected a path or null");
    }
    const std::string path = v.get<std::string>();
    Object* object = m_resolve(path);
    if (!object)
    {
        fail(name, "no object at path '" + path + "'");
    }
    // A kind without a find function refers to objects themselves, so there is no component to
    // look for.
    if (!kind.find)
    {
        return object;
    }
    Tracked* target = kind.find(*object);
    if (!target)
    {
        fail(name, "the object at '" + path + "' has no " + kind.typeName);
    }
    return target;
}

void JsonFieldLoader::refField(const char* name, RefBase& value, const RefKind& kind)
{
    if (const json* v = take(name))
    {
        value.reset(resolveRef(name, *v, kind));
    }
}

void JsonFieldLoader::refListField(const char* name, RefListSlot& value, const RefKind& kind)
{
    if (const json* v = take(name))
    {
        if (!v->is_array())
        {
            fail(name, "expected a list of paths");
        }
        // The slot list is sized first and then filled by index; a null entry becomes an empty
        // reference at its own position.
        value.resize(v->size());
        for (std::size_t i = 0; i < v->size(); ++i)
        {
            value.at(i).reset(resolveRef(name, (*v)[i], kind));
        }
    }
}

void JsonFieldLoader::enumField(const char* name, int& value, const std::vector<const char*>& names)
{
    if (const json* v = take(name))
    {
        if (v->is_string())
        {
            for (std::size_t i = 0; i < names.size(); ++i)
            {
                if (v->get<std::string>() == names[i])
                {
                    // The stored value is the position in names, so the order of that list must
                    // match the enum's values. With the choices "left" and "right", the text
                    // "right" stores 1.
                    value = static_cast<int>(i);
                    return;
                }
            }
        }
        // Reached for an unknown text and also for a value that is not a text, so an enum given as
        // a number is refused with the list of choices.
        std::string choices;
        for (const char* n : names)
        {
            choices += std::string(choices.empty() ? "" : ", ") + "\"" + n + "\"";
        }
        fail(name, "expected one of " + choices);
    }
}

// ---- dumping ---------------------------------------------------------------------------------------------

namespace
{
// Writes the id of the object that owns the target, so a reference to a component and one to its
// object look alike in the output. An empty reference becomes null.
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
    // Anything other than an object is replaced, since the methods below add members by name. An
    // existing object keeps its members, and fields of the same name are overwritten.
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
    // Infinity has no JSON number, so it is written as text; positive infinity uses the same "inf"
    // that the loader reads.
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
    // A braced list of plain numbers becomes a JSON array, the [x, y] form that the loader
    // expects.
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
    // Assets are written by name, which is what the loader looks up, and a missing one as null.
    m_out[name] = value ? json(kind.nameOf(value)) : json(nullptr);
}

void JsonFieldDumper::assetListField(const char* name, std::vector<const void*>& value, const AssetKind& kind)
{
    json list = json::array();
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
    // A value with no matching name is written as its number, so it still shows up in the output
    // instead of indexing outside the list.
    if (value >= 0 && static_cast<std::size_t>(value) < names.size())
    {
        m_out[name] = names[static_cast<std::size_t>(value)];
    }
    else
    {
        m_out[name] = value;
    }
}

// ---- scripted set ----------------------------------------------------------------------------------------

TextFieldSetter::TextFieldSetter(std::string fieldName, std::string text, Scene& scene, const Assets& assets)
    : m_name(std::move(fieldName)), m_text(std::move(text)), m_scene(scene), m_assets(assets)
{
}

// True once at most: the first field with the wanted name takes the text, and later ones are
// skipped. The found flag is set before the text is parsed, so it records that the name exists
// even when the value is then refused.
bool TextFieldSetter::matches(const char* name)
{
    if (m_found || m_name != name)
    {
        return false;
    }
    m_found = true;
    return true;
}

// Reads exactly count numbers separated by commas or blanks: "1, 2.5" gives 1 and 2.5. On failure
// it refuses and returns an empty list, which callers take as the sign to leave the field alone.
std::vector<float> TextFieldSetter::numbers(std::size_t count)
{
    std::vector<float> out;
    std::string t = m_text;
    for (char& c : t)
    {
        if (c == ',')
        {
            c = ' ';
        }
    }
    std::istringstream in(t);
    float f;
    while (in >> f)
    {
        out.push_back(f);
    }
    // Reading has to stop at the end of the text, not at a stray character: "1, 2;" yields two
    // numbers but is refused because of the semicolon.
    if (out.size() != count || !in.eof())
    {
        refuse("expected " + std::to_string(count) + " numbers");
        return {};
    }
    return out;
}

void TextFieldSetter::field(const char* name, bool& value)
{
    if (!matches(name))
    {
        return;
    }
    if (m_text == "true" || m_text == "false")
    {
        value = m_text == "true";
    }
    else
    {
        refuse("expected true or false");
    }
}

void TextFieldSetter::field(const char* name, int& value)
{
    if (!matches(name))
    {
        return;
    }
    try
    {
        std::size_t used = 0;
        const int v = std::stoi(m_text, &used);
        // std::stoi stops at the first character it cannot use, so "12px" gives 12 with 2 of 4
        // characters read. The throw goes to the catch below, which also handles empty text and
        // numbers too large for an int.
        if (used != m_text.size())
        {
            throw std::invalid_argument("trailing");
        }
        value = v;
    }
    catch (const std::exception&)
    {
        refuse("expected a whole number");
    }
}

void TextFieldSetter::field(const char* name, float& value)
{
    if (!matches(name))
    {
        return;
    }
    if (m_text == "inf")
    {
        value = std::numeric_limits<float>::infinity();
        return;
    }
    if (auto n = numbers(1); !n.empty())
    {
        value = n[0];
    }
}

void TextFieldSetter::field(const char* name, std::string& value)
{
    if (matches(name))
    {
        value = m_text;
    }
}

void TextFieldSetter::field(const char* name, Vec2& value)
{
    if (!matches(name))
    {
        return;
    }
    if (auto n = numbers(2); !n.empty())
    {
        value = {n[0], n[1]};
    }
}

void TextFieldSetter::field(const char* name, Vec3& value)
{
    if (!matches(name))
    {
        return;
    }
    if (auto n = numbers(3); !n.empty())
    {
        value = {n[0], n[1], n[2]};
    }
}

void TextFieldSetter::field(const char* name, Color& value)
{
    if (!matches(name))
    {
        return;
    }
    // All four components are required here, whereas the loader lets alpha be left out.
    if (auto n = numbers(4); !n.empty())
    {
        value = {n[0], n[1], n[2], n[3]};
    }
}

// Points a reference at an object found by name, or at a component on it, and "none" clears it. A
// failed lookup refuses and returns before the reference is touched.
void TextFieldSetter::refField(const char* name, RefBase& value, const RefKind& kind)
{
    if (!matches(name))
    {
        return;
    }
    if (m_text == "none")
    {
        value.reset();
        return;
    }
    // Text after the first '#' is passed as a number along with the name: "Crate#2" searches for
    // "Crate" with 2, while plain "Crate" searches by name alone.
    const auto hash = m_text.find('#');
    Object* object = hash == std::string::npos
                         ? m_scene.find(m_text)
                         : m_scene.find(m_text.substr(0, hash), std::atoi(m_text.c_str() + hash + 1));
    if (!object)
    {
        refuse("no object named '" + m_text + "'");
        return;
    }
    // As in the loader, a kind without find takes the object itself.
    Tracked* target = kind.find ? kind.find(*object) : object;
    if (!target)
    {
        refuse("'" + m_text + "' has no " + kind.typeName);
        return;
    }
    value.reset(target);
}

void TextFieldSetter::refuseList(const char* name)
{
    // The name is checked first because describe visits the component's other lists too, and those
    // must not cause a refusal.
    if (matches(name))
    {
        refuse("lists cannot be set from a script");
    }
}

void TextFieldSetter::field(const char* name, std::vector<Vec2>&)
{
    refuseList(name);
}

void TextFieldSetter::assetField(const char* name, const void*& value, const AssetKind& kind)
{
    if (!matches(name))
    {
        return;
    }
    // The word "none" is tested before the lookup, so it clears the field even if an asset has
    // that name.
    if (m_text == "none")
    {
        value = nullptr;
    }
    else if (const void* found = kind.find(m_assets, m_text))
    {
        value = found;
    }
    else
    {
        refuse(std::string("no ") + kind.typeName + " named '" + m_text + "'");
    }
}

void TextFieldSetter::assetListField(const char* name, std::vector<const void*>&, const AssetKind&)
{
    refuseList(name);
}

void TextFieldSetter::refListField(const char* name, RefListSlot&, const RefKind&)
{
    refuseList(name);
}

void TextFieldSetter::enumField(const char* name, int& value, const std::vector<const char*>& names)
{
    if (!matches(name))
    {
        return;
    }
    // Only the names are accepted, compared exactly including case; the position of the match
    // becomes the value.
    for (std::size_t i = 0; i < names.size(); ++i)
    {
        if (m_text == names[i])
        {
            value = static_cast<int>(i);
            return;
        }
    }
    refuse("not one of the choices");
}

} // namespace ragbox::engine
