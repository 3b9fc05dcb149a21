// Loading authored JSON into a component's declared fields, with errors that name the file and path.
#pragma once

#include "engine/scene/fields.h"

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <set>
#include <string>
#include <vector>

namespace ragbox::engine
{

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

} // namespace ragbox::engine
