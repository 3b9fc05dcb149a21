// Loading declared fields from authored JSON.

#include "engine/scene/field_loader.h"

#include "engine/scene/json_values.h"
#include "engine/scene/scene.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <sstream>

namespace ragbox::engine
{

using nlohmann::json;

// Fills a component's declared fields from one JSON object. Each overload asks take() for its key:
// an absent key leaves the field as it was, a present one is checked and stored, or fail() throws
// AssetError with file, path and field name. take() also records the key, so checkAllUsed() has to
// run after the fields were visited, or it reports good keys as unknown. The JSON and the assets
// are held by reference and must outlive the loader.
JsonFieldLoader::JsonFieldLoader(const json& data, std::string file, std::string jsonPath,
                                 const Assets& assets, std::function<Object*(const std::string&)> resolve)
    : m_data(data), m_file(std::move(file)), m_path(std::move(jsonPath)), m_assets(assets),
      m_resolve(std::move(resolve))
{
}

// Compares the keys of the data with those take() recorded and throws at the first one left over,
// which catches a misspelt field name. A readOnly field never reaches take(), so authoring one is
// refused here too.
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

// Returns a pointer into the data, or nullptr for an absent key, which callers treat as keeping
// the current value. A key that holds null is still present and gets recorded.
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
        // Infinity has no JSON number, so the text "inf" stands for it, as JsonFieldDumper writes
        // it.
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

// Reads an array of minCount to maxCount floats; `expected` completes the error text. Since fail()
// throws, callers may index the result up to minCount - 1 without a check.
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
        const auto n = numbers(name, *v, 3, 4, "[r, g, b] or [r, g, b, a]");
        for (float c : n)
        {
            if (c < 0.0f || c > 1.0f)
            {
                fail(name, "colour components go from 0 to 1");
            }
        }
        // Alpha may be left out and then counts as 1: [1, 0.5, 0] gives {1, 0.5, 0, 1}.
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
        value.clear();
        for (const auto& e : *v)
        {
            const auto n = numbers(name, e, 2, 2, "a list of [x, y]");
            value.push_back({n[0], n[1]});
        }
    }
}

// An absent key keeps the current asset, null clears it and a name is looked up. The typed field()
// template passes a local pointer and copies it back afterwards, so the nullptr of a failed lookup
// doesn't reach the component when fail() throws.
void JsonFieldLoader::assetField(const char* name, const void*& value, const AssetKind& kind)
{
    const json* v = take(name);
    if (!v)
    {
        return;
    }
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
        // Null entries and failed lookups both give nullptr here; the check below lets only an
        // authored null through, which keeps its place in the list.
        const void* found = e.is_string() ? kind.find(m_assets, e.get<std::string>()) : nullptr;
        if (!e.is_null() && !found)
        {
            fail(name, "entry " + std::to_string(i) + ": " +
                           (e.is_string()
                                ? std::string("no ") + kind.typeName + " named '" + e.get<std::string>() + "'"
                                : std::string("expected the name of a ") + kind.typeName + " or null"));
        }
        value.push_back(found);
    }
}

// Turns an authored path into what a reference points at: m_resolve finds the object, then
// kind.find picks the component on it. Null in the data gives nullptr, an empty reference; a path
// that leads nowhere or an object without that component throws.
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
    // Without a find function the kind means the object itself, as refKindOf<Object>() sets it up.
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
        // The slots must exist before at(i) can hand them out; resizing also drops surplus entries
        // when the field held a longer list.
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
        // The stored value is the index of the matching name: with names "a", "b", "c", the text
        // "b" stores 1. Values that aren't text fall through to the same error as unknown names.
        if (v->is_string())
        {
            for (std::size_t i = 0; i < names.size(); ++i)
            {
                if (v->get<std::string>() == names[i])
                {
                    value = static_cast<int>(i);
                    return;
                }
            }
        }
        std::string choices;
        for (const char* n : names)
        {
            choices += std::string(choices.empty() ? "" : ", ") + "\"" + n + "\"";
        }
        fail(name, "expected one of " + choices);
    }
}

} // namespace ragbox::engine
