// The kinds of a component's declared fields, so that tools driving scripted runs know what `set` takes.
#pragma once

#include "engine/scene/fields.h"

#include <nlohmann/json.hpp>

namespace ragbox::engine
{

/// Lists declared fields by name with their kind: {"kind": "float"}, {"kind": "ref", "target": "rigidbody"},
/// {"kind": "enum", "names": [...]}. Kinds: bool, int, float, text, vec2, vec3, color, sprite, clip,
/// material, template, ref, enum, and the lists vec2List, spriteList, clipList, refList (never settable).
/// Read-only fields are left out.
class FieldKindLister final : public FieldVisitor
{
  public:
    /// The fields seen so far, by name.
    const nlohmann::json& result() const { return m_out; }

    void field(const char* name, bool&) override { kind(name, "bool"); }
    void field(const char* name, int&) override { kind(name, "int"); }
    void field(const char* name, float&) override { kind(name, "float"); }
    void field(const char* name, std::string&) override { kind(name, "text"); }
    void field(const char* name, Vec2&) override { kind(name, "vec2"); }
    void field(const char* name, Vec3&) override { kind(name, "vec3"); }
    void field(const char* name, Color&) override { kind(name, "color"); }
    void field(const char* name, std::vector<Vec2>&) override { kind(name, "vec2List"); }
    void assetField(const char* name, const void*&, const AssetKind& assetKind) override
    {
        kind(name, assetKind.fieldKind);
    }
    void assetListField(const char* name, std::vector<const void*>&, const AssetKind& assetKind) override
    {
        kind(name, (std::string(assetKind.fieldKind) + "List").c_str());
    }
    void refField(const char* name, RefBase&, const RefKind& refKind) override;
    void refListField(const char* name, RefListSlot&, const RefKind& refKind) override;
    void enumField(const char* name, int&, const std::vector<const char*>& names) override;
    using FieldVisitor::field;

  private:
    void kind(const char* name, const char* kindName) { m_out[name] = {{"kind", kindName}}; }

    nlohmann::json m_out = nlohmann::json::object();
};

} // namespace ragbox::engine
