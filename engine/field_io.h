// The three uses of declared fields: loading authored JSON, dumping state, and scripted `set`.
#pragma once

#include "engine/fields.h"

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <set>
#include <string>
#include <vector>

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
    void assetField(const char* name, const void*& value, const AssetKind& kind) override;
    void assetListField(const char* name, std::vector<const void*>& value, const AssetKind& kind) override;
    void refField(const char* name, RefBase& value, const RefKind& kind) override;
    void refListField(const char* name, RefListSlot& value, const RefKind& kind) override;
    void enumField(const char* name, int& value, const std::vector<const char*>& names) override;
    using FieldVisitor::field;

  private:
    const nlohmann::json* take(const char* name);
    [[noreturn]] void fail(const char* name, const std::string& message) const;
    Tracked* resolveRef(const char* name, const nlohmann::json& v, const RefKind& kind) const;
    std::vector<float> numbers(const char* name, const nlohmann::json& v, std::size_t minCount,
                               std::size_t maxCount, const char* expected) const;

    const nlohmann::json& m_data;
    std::string m_file;
    std::string m_path;
    const Assets& m_assets;
    std::function<Object*(const std::string&)> m_resolve;
    std::set<std::string> m_used;
};

/// Writes declared fields as JSON into an object: references as object ids or null, assets by name.
class JsonFieldDumper final : public FieldVisitor
{
  public:
    /// Fields are written into `out`, which becomes a JSON object.
    explicit JsonFieldDumper(nlohmann::json& out);
    /// The fields written so far.
    const nlohmann::json& result() const { return m_out; }

    void field(const char* name, bool& value) override;
    void field(const char* name, int& value) override;
    void field(const char* name, float& value) override;
    void field(const char* name, std::string& value) override;
    void field(const char* name, Vec2& value) override;
    void field(const char* name, Vec3& value) override;
    void field(const char* name, Color& value) override;
    void field(const char* name, std::vector<Vec2>& value) override;
    void assetField(const char* name, const void*& value, const AssetKind& kind) override;
    void assetListField(const char* name, std::vector<const void*>& value, const AssetKind& kind) override;
    void refField(const char* name, RefBase& value, const RefKind& kind) override;
    void refListField(const char* name, RefListSlot& value, const RefKind& kind) override;
    void enumField(const char* name, int& value, const std::vector<const char*>& names) override;
    void readOnly(const char* name, float value) override;
    using FieldVisitor::field;

  private:
    nlohmann::json& m_out;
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
    void assetField(const char* name, const void*& value, const AssetKind& kind) override;
    void assetListField(const char* name, std::vector<const void*>& value, const AssetKind& kind) override;
    void refField(const char* name, RefBase& value, const RefKind& kind) override;
    void refListField(const char* name, RefListSlot& value, const RefKind& kind) override;
    void enumField(const char* name, int& value, const std::vector<const char*>& names) override;
    using FieldVisitor::field;

  private:
    bool matches(const char* name);
    std::vector<float> numbers(std::size_t count);
    void refuse(const std::string& why) { m_error = why; }
    /// Refuses a list field: scripts set single values.
    void refuseList(const char* name);

    std::string m_name;
    std::string m_text;
    Scene& m_scene;
    const Assets& m_assets;
    bool m_found = false;
    std::string m_error;
};

} // namespace ragbox::engine
