// The three uses of declared fields: loading authored JSON, dumping state, and scripted `set`.
#pragma once

#include "engine/fields.h"

#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

namespace ragbox::engine
{

class Scene;

/// Loads declared fields from one component's authored JSON. Throws AssetError naming the file and path.
class JsonFieldLoader final : public FieldVisitor
{
  public:
    /// `resolve` turns a reference path into an object (nullptr when nothing has that path).
    JsonFieldLoader(const nlohmann::json& data, std::string file, std::string jsonPath, const Assets& assets,
                    std::function<Object*(const std::string&)> resolve);

    /// Throws for every key of the data that no declared field used (besides "type").
    void checkAllUsed() const;

    void field(const char* name, bool& value) override;
    void field(const char* name, int& value) override;
    void field(const char* name, float& value) override;
    void field(const char* name, std::string& value) override;
    void field(const char* name, Vec2& value) override;
    void field(const char* name, Vec3& value) override;
    void field(const char* name, Color& value) override;
    void field(const char* name, std::vector<Vec2>& value) override;
    void field(const char* name, const Sprite*& value) override;
    void field(const char* name, std::vector<const Sprite*>& value) override;
    void field(const char* name, const SoundClip*& value) override;
    void field(const char* name, std::vector<const SoundClip*>& value) override;
    void field(const char* name, const Material*& value) override;
    void field(const char* name, const Template*& value) override;
    void refField(const char* name, RefBase& value, const RefKind& kind) override;
    void refListField(const char* name, RefListSlot& value, const RefKind& kind) override;
    void enumField(const char* name, int& value, const std::vector<const char*>& names) override;
    using FieldVisitor::field;

  private:
    const nlohmann::json* take(const char* name);
    [[noreturn]] void fail(const char* name, const std::string& message) const;
    Tracked* resolveRef(const char* name, const nlohmann::json& v, const RefKind& kind) const;

    const nlohmann::json& m_data;
    std::string m_file;
    std::string m_path;
    const Assets& m_assets;
    std::function<Object*(const std::string&)> m_resolve;
    std::set<std::string> m_used;
};

/// Writes declared fields as JSON: references as object ids or null, assets by name.
class JsonFieldDumper final : public FieldVisitor
{
  public:
    /// The fields written so far.
    const nlohmann::json& result() const { return m_out; }

    void field(const char* name, bool& value) override { m_out[name] = value; }
    void field(const char* name, int& value) override { m_out[name] = value; }
    void field(const char* name, float& value) override;
    void field(const char* name, std::string& value) override { m_out[name] = value; }
    void field(const char* name, Vec2& value) override { m_out[name] = {value.x, value.y}; }
    void field(const char* name, Vec3& value) override { m_out[name] = {value.x, value.y, value.z}; }
    void field(const char* name, Color& value) override
    {
        m_out[name] = {value.r, value.g, value.b, value.a};
    }
    void field(const char* name, std::vector<Vec2>& value) override;
    void field(const char* name, const Sprite*& value) override;
    void field(const char* name, std::vector<const Sprite*>& value) override;
    void field(const char* name, const SoundClip*& value) override;
    void field(const char* name, std::vector<const SoundClip*>& value) override;
    void field(const char* name, const Material*& value) override;
    void field(const char* name, const Template*& value) override;
    void refField(const char* name, RefBase& value, const RefKind& kind) override;
    void refListField(const char* name, RefListSlot& value, const RefKind& kind) override;
    void enumField(const char* name, int& value, const std::vector<const char*>& names) override;
    void readOnly(const char* name, float value) override { m_out[name] = value; }
    using FieldVisitor::field;

  private:
    nlohmann::json m_out = nlohmann::json::object();
};

/// Sets one declared field from text (numbers, true/false, text, none, "x,y", object or asset names).
class TextFieldSetter final : public FieldVisitor
{
  public:
    TextFieldSetter(std::string fieldName, std::string text, Scene& scene, const Assets& assets);
    /// True when a field of that name was found and set.
    bool found() const { return m_found; }
    /// Why the value was refused, when it was.
    const std::string& error() const { return m_error; }

    void field(const char* name, bool& value) override;
    void field(const char* name, int& value) override;
    void field(const char* name, float& value) override;
    void field(const char* name, std::string& value) override;
    void field(const char* name, Vec2& value) override;
    void field(const char* name, Vec3& value) override;
    void field(const char* name, Color& value) override;
    void field(const char* name, std::vector<Vec2>& value) override;
    void field(const char* name, const Sprite*& value) override;
    void field(const char* name, std::vector<const Sprite*>& value) override;
    void field(const char* name, const SoundClip*& value) override;
    void field(const char* name, std::vector<const SoundClip*>& value) override;
    void field(const char* name, const Material*& value) override;
    void field(const char* name, const Template*& value) override;
    void refField(const char* name, RefBase& value, const RefKind& kind) override;
    void refListField(const char* name, RefListSlot& value, const RefKind& kind) override;
    void enumField(const char* name, int& value, const std::vector<const char*>& names) override;
    using FieldVisitor::field;

  private:
    bool matches(const char* name);
    std::vector<float> numbers(std::size_t count);
    void refuse(const std::string& why) { m_error = why; }
    /// Sets an asset field by asset name ("none" clears it).
    template <class T, class Find>
    void setAsset(const char* name, const T*& value, Find find, const char* kind)
    {
        if (!matches(name))
        {
            return;
        }
        if (m_text == "none")
        {
            value = nullptr;
        }
        else if (const T* asset = find(m_text))
        {
            value = asset;
        }
        else
        {
            refuse(std::string("no ") + kind + " named '" + m_text + "'");
        }
    }

    std::string m_name;
    std::string m_text;
    Scene& m_scene;
    const Assets& m_assets;
    bool m_found = false;
    std::string m_error;
};

} // namespace ragbox::engine
