#include "engine/field_io.h"

#include "engine/scene.h"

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
        if (!v->is_number_integer())
        {
            fail(name, "expected a whole number");
        }
        value = v->get<int>();
    }
}

void JsonFieldLoader::field(const char* name, float& value)
{
    if (const json* v = take(name))
    {
        if (v->is_string() && v->get<std::string>() == "inf")
        {
            value = std::numeric_limits<float>::infinity();
        }
        else if (v->is_number())
        {
            value = v->get<float>();
        }
        else
        {
            fail(name, "expected a number or \"inf\"");
        }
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

namespace
{
bool isNumberArray(const json& v, std::size_t minSize, std::size_t maxSize)
{
    if (!v.is_array() || v.size() < minSize || v.size() > maxSize)
    {
        return false;
    }
    for (const auto& e : v)
    {
        if (!e.is_number())
        {
            return false;
        }
    }
    return true;
}
} // namespace

void JsonFieldLoader::field(const char* name, Vec2& value)
{
    if (const json* v = take(name))
    {
        if (!isNumberArray(*v, 2, 2))
        {
            fail(name, "expected [x, y]");
        }
        value = {(*v)[0].get<float>(), (*v)[1].get<float>()};
    }
}

void JsonFieldLoader::field(const char* name, Vec3& value)
{
    if (const json* v = take(name))
    {
        if (!isNumberArray(*v, 3, 3))
        {
            fail(name, "expected [x, y, z]");
        }
        value = {(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>()};
    }
}

void JsonFieldLoader::field(const char* name, Color& value)
{
    if (const json* v = take(name))
    {
        if (!isNumberArray(*v, 3, 4))
        {
            fail(name, "expected [r, g, b] or [r, g, b, a]");
        }
        value = {(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>(),
                 v->size() == 4 ? (*v)[3].get<float>() : 1.0f};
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
            if (!isNumberArray(e, 2, 2))
            {
                fail(name, "expected a list of [x, y]");
            }
            value.push_back({e[0].get<float>(), e[1].get<float>()});
        }
    }
}

namespace
{
template <class T, class Find>
const T* assetByName(const json& v, Find find, const char* kind, const std::function<void(std::string)>& fail)
{
    if (v.is_null())
    {
        return nullptr;
    }
    if (!v.is_string())
    {
        fail(std::string("expected the name of a ") + kind + " or null");
    }
    const T* found = find(v.template get<std::string>());
    if (!found)
    {
        fail(std::string("no ") + kind + " named '" + v.template get<std::string>() + "'");
    }
    return found;
}
} // namespace

void JsonFieldLoader::field(const char* name, const Sprite*& value)
{
    if (const json* v = take(name))
    {
        value = assetByName<Sprite>(
            *v, [this](const std::string& n) { return m_assets.sprite(n); }, "sprite",
            [&](const std::string& m) { fail(name, m); });
    }
}

void JsonFieldLoader::field(const char* name, std::vector<const Sprite*>& value)
{
    if (const json* v = take(name))
    {
        if (!v->is_array())
        {
            fail(name, "expected a list of sprite names");
        }
        value.clear();
        for (std::size_t i = 0; i < v->size(); ++i)
        {
            value.push_back(assetByName<Sprite>(
                (*v)[i], [this](const std::string& n) { return m_assets.sprite(n); }, "sprite",
                [&](const std::string& m) { fail(name, "entry " + std::to_string(i) + ": " + m); }));
        }
    }
}

void JsonFieldLoader::field(const char* name, const SoundClip*& value)
{
    if (const json* v = take(name))
    {
        value = assetByName<SoundClip>(
            *v, [this](const std::string& n) { return m_assets.clip(n); }, "sound clip",
            [&](const std::string& m) { fail(name, m); });
    }
}

void JsonFieldLoader::field(const char* name, std::vector<const SoundClip*>& value)
{
    if (const json* v = take(name))
    {
        if (!v->is_array())
        {
            fail(name, "expected a list of sound clip names");
        }
        value.clear();
        for (std::size_t i = 0; i < v->size(); ++i)
        {
            value.push_back(assetByName<SoundClip>(
                (*v)[i], [this](const std::string& n) { return m_assets.clip(n); }, "sound clip",
                [&](const std::string& m) { fail(name, "entry " + std::to_string(i) + ": " + m); }));
        }
    }
}

void JsonFieldLoader::field(const char* name, const Material*& value)
{
    if (const json* v = take(name))
    {
        value = assetByName<Material>(
            *v, [this](const std::string& n) { return m_assets.material(n); }, "material",
            [&](const std::string& m) { fail(name, m); });
    }
}

void JsonFieldLoader::field(const char* name, const Template*& value)
{
    if (const json* v = take(name))
    {
        value = assetByName<Template>(
            *v, [this](const std::string& n) { return m_assets.findTemplate(n); }, "template",
            [&](const std::string& m) { fail(name, m); });
    }
}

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

// ---- dumping ---------------------------------------------------------------------------------------------

namespace
{
json refToJson(const RefBase& ref)
{
    Tracked* t = ref.getTracked();
    if (!t)
    {
        return nullptr;
    }
    return t->ownerObject()->id();
}

template <class T> json nameOrNull(const T* asset)
{
    return asset ? json(asset->name) : json(nullptr);
}
} // namespace

void JsonFieldDumper::field(const char* name, float& value)
{
    if (std::isfinite(value))
    {
        m_out[name] = value;
    }
    else
    {
        m_out[name] = value > 0 ? "inf" : "-inf";
    }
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

void JsonFieldDumper::field(const char* name, const Sprite*& value)
{
    m_out[name] = nameOrNull(value);
}

void JsonFieldDumper::field(const char* name, std::vector<const Sprite*>& value)
{
    json list = json::array();
    for (const Sprite* s : value)
    {
        list.push_back(nameOrNull(s));
    }
    m_out[name] = list;
}

void JsonFieldDumper::field(const char* name, const SoundClip*& value)
{
    m_out[name] = nameOrNull(value);
}

void JsonFieldDumper::field(const char* name, std::vector<const SoundClip*>& value)
{
    json list = json::array();
    for (const SoundClip* c : value)
    {
        list.push_back(nameOrNull(c));
    }
    m_out[name] = list;
}

void JsonFieldDumper::field(const char* name, const Material*& value)
{
    m_out[name] = nameOrNull(value);
}
void JsonFieldDumper::field(const char* name, const Template*& value)
{
    m_out[name] = nameOrNull(value);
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
    if (auto n = numbers(4); !n.empty())
    {
        value = {n[0], n[1], n[2], n[3]};
    }
}

void TextFieldSetter::field(const char* name, std::vector<Vec2>&)
{
    if (matches(name))
    {
        refuse("lists cannot be set from a script");
    }
}

void TextFieldSetter::field(const char* name, const Sprite*& value)
{
    setAsset(
        name, value, [this](const std::string& n) { return m_assets.sprite(n); }, "sprite");
}

void TextFieldSetter::field(const char* name, std::vector<const Sprite*>&)
{
    if (matches(name))
    {
        refuse("lists cannot be set from a script");
    }
}

void TextFieldSetter::field(const char* name, const SoundClip*& value)
{
    setAsset(
        name, value, [this](const std::string& n) { return m_assets.clip(n); }, "sound clip");
}

void TextFieldSetter::field(const char* name, std::vector<const SoundClip*>&)
{
    if (matches(name))
    {
        refuse("lists cannot be set from a script");
    }
}

void TextFieldSetter::field(const char* name, const Material*& value)
{
    setAsset(
        name, value, [this](const std::string& n) { return m_assets.material(n); }, "material");
}

void TextFieldSetter::field(const char* name, const Template*& value)
{
    setAsset(
        name, value, [this](const std::string& n) { return m_assets.findTemplate(n); }, "template");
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

void TextFieldSetter::refListField(const char* name, RefListSlot&, const RefKind&)
{
    if (matches(name))
    {
        refuse("lists cannot be set from a script");
    }
}

void TextFieldSetter::enumField(const char* name, int& value, const std::vector<const char*>& names)
{
    if (!matches(name))
    {
        return;
    }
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
