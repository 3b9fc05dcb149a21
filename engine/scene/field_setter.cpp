// Setting one declared field from a scripted `set` line.

#include "engine/scene/field_setter.h"

#include "engine/scene/json_values.h"
#include "engine/scene/scene.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <sstream>

namespace ragbox::engine
{

using nlohmann::json;

// Sets a single field from text while a component visits its declared fields. Each overload first
// asks matches(), so fields of other names pass untouched; the one that matches parses the text
// and either writes the value or records a reason through refuse(), leaving the old value. Bad
// text is recorded rather than thrown, so after the visit the caller has to read both found() and
// error(). The scene and the assets are held by reference and must outlive the setter.
TextFieldSetter::TextFieldSetter(std::string fieldName, std::string text, Scene& scene, const Assets& assets)
    : m_name(std::move(fieldName)), m_text(std::move(text)), m_scene(scene), m_assets(assets)
{
}

// Lets only the first field of the name through. m_found is raised before the text is parsed, so a
// refused value still counts as found and error() tells the difference.
bool TextFieldSetter::matches(const char* name)
{
    if (m_found || m_name != name)
    {
        return false;
    }
    m_found = true;
    return true;
}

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
    // Both the count and the end of the text must fit: for two numbers "1,2" passes, while "1,2,3"
    // has one too many and "1,2 z" stops before the end. Callers take the empty result as refusal.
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
        // std::stoi stops at the first character it can't use: "12abc" gives 12 with used at 2 of
        // 5. The throw joins the path of stoi's own exceptions for missing digits and overflow.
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
    // All four components are needed: "1,0,0" is refused here, though JsonFieldLoader would fill
    // in alpha.
    if (auto n = numbers(4); !n.empty())
    {
        value = {n[0], n[1], n[2], n[3]};
    }
}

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
    // A number after '#' goes to the scene lookup along with the name: "crate#2" calls
    // find("crate", 2), while plain "crate" is looked up by name alone.
    const auto hash = m_text.find('#');
    Object* object = hash == std::string::npos
                         ? m_scene.find(m_text)
                         : m_scene.find(m_text.substr(0, hash), std::atoi(m_text.c_str() + hash + 1));
    if (!object)
    {
        refuse("no object named '" + m_text + "'");
        return;
    }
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
    // Going through matches() marks the field as found, so a script naming a list gets this reason
    // instead of seeming to name no field.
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
    // Names must match exactly, and the index of the match is what gets stored.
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
