// Setting one declared field from the text of a scripted `set` line.
#pragma once

#include "engine/scene/fields.h"

#include <string>
#include <vector>

namespace ragbox::engine
{

class Scene;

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
