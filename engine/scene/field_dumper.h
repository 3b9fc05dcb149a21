// Dumping a component's declared fields as JSON: references as object ids, assets by name.
#pragma once

#include "engine/scene/fields.h"

#include <nlohmann/json_fwd.hpp>

namespace ragbox::engine
{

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

} // namespace ragbox::engine
