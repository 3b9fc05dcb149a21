// Declared fields: each component names its authored fields once; visitors load, dump and set them.
#pragma once

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/io/assets.h"

#include <functional>
#include <string>
#include <vector>

namespace ragbox::engine
{

class Object;
class Component;

/// What a reference field may point at: an object, or a component of one type.
struct RefKind
{
    /// Type name for messages ("object", "rigidbody", "collider", ...).
    const char* typeName = "object";
    /// Finds the target on an object; nullptr finds the object itself.
    Tracked* (*find)(Object& object) = nullptr;
};

/// Makes the RefKind of Ref<T>; T is Object or a component type.
template <class T> RefKind refKindOf();

/// A list of references of one kind, seen without its element type.
class RefListSlot
{
  public:
    virtual ~RefListSlot() = default;
    virtual std::size_t size() const = 0;
    virtual void resize(std::size_t n) = 0;
    virtual RefBase& at(std::size_t i) = 0;
};

/// What an asset field holds: its name in messages and field kinds, and how an asset of it is found by name.
/// Sprites, sound clips, materials and templates share one field type through it.
struct AssetKind
{
    /// Name for messages ("sprite", "sound clip", "material", "template").
    const char* typeName;
    /// Name in field kinds ("sprite", "clip", "material", "template").
    const char* fieldKind;
    /// The asset of that name, or nullptr.
    const void* (*find)(const Assets& assets, const std::string& name);
    /// The name of an asset of this kind.
    const std::string& (*nameOf)(const void* asset);
};

/// Makes the AssetKind of Sprite, SoundClip, Material or Template.
template <class T> AssetKind assetKindOf()
{
    return AssetKind{
        assetKindName<T>(), assetFieldKind<T>(),
        [](const Assets& assets, const std::string& name) -> const void* { return assets.find<T>(name); },
        [](const void* asset) -> const std::string& { return static_cast<const T*>(asset)->name; }};
}

/// Visits the declared fields of a component. One overload per field type.
class FieldVisitor
{
  public:
    virtual ~FieldVisitor() = default;

    virtual void field(const char* name, bool& value) = 0;
    virtual void field(const char* name, int& value) = 0;
    virtual void field(const char* name, float& value) = 0;
    virtual void field(const char* name, std::string& value) = 0;
    virtual void field(const char* name, Vec2& value) = 0;
    virtual void field(const char* name, Vec3& value) = 0;
    virtual void field(const char* name, Color& value) = 0;
    virtual void field(const char* name, std::vector<Vec2>& value) = 0;
    /// An asset by name (none is nullptr); `value` points at an asset of `kind`.
    virtual void assetField(const char* name, const void*& value, const AssetKind& kind) = 0;
    /// A list of assets by name (entries may be none).
    virtual void assetListField(const char* name, std::vector<const void*>& value, const AssetKind& kind) = 0;
    /// A reference to an object or a component.
    virtual void refField(const char* name, RefBase& value, const RefKind& kind) = 0;
    /// A list of references to objects or components of one kind.
    virtual void refListField(const char* name, RefListSlot& value, const RefKind& kind) = 0;
    /// A choice among named values stored as an int (e.g. a body type).
    virtual void enumField(const char* name, int& value, const std::vector<const char*>& names) = 0;
    /// A field that is dumped but never loaded or set (state the component computes).
    virtual void readOnly(const char* name, float value) { (void)name, (void)value; }

    /// A typed asset field: a sprite, sound clip, material or template.
    template <class T>
    requires IsAsset<T>
    void field(const char* name, const T*& value)
    {
        const void* held = value;
        assetField(name, held, assetKindOf<T>());
        value = static_cast<const T*>(held);
    }

    /// A template field that names a template without its behaviour ever spawning from it on its own (what
    /// an object is a copy of, for a machine the player feeds it to). Loaded, dumped and set as any template
    /// field; the start's check for templates that spawn themselves does not follow it.
    virtual void namingField(const char* name, const Template*& value) { field(name, value); }

    /// A typed list of assets.
    template <class T>
    requires IsAsset<T>
    void field(const char* name, std::vector<const T*>& value)
    {
        std::vector<const void*> held(value.begin(), value.end());
        assetListField(name, held, assetKindOf<T>());
        value.clear();
        for (const void* a : held)
        {
            value.push_back(static_cast<const T*>(a));
        }
    }

    /// A typed reference field.
    template <class T> void field(const char* name, Ref<T>& value) { refField(name, value, refKindOf<T>()); }

    /// A typed list of references.
    template <class T> void field(const char* name, std::vector<Ref<T>>& value)
    {
        struct Slot final : RefListSlot
        {
            std::vector<Ref<T>>& list;
            explicit Slot(std::vector<Ref<T>>& l) : list(l) {}
            std::size_t size() const override { return list.size(); }
            void resize(std::size_t n) override { list.resize(n); }
            RefBase& at(std::size_t i) override { return list[i]; }
        } slot(value);
        refListField(name, slot, refKindOf<T>());
    }

    /// A typed enum field (an enum class backed by int).
    template <class E> void enumOf(const char* name, E& value, const std::vector<const char*>& names)
    {
        int v = static_cast<int>(value);
        enumField(name, v, names);
        value = static_cast<E>(v);
    }
};

} // namespace ragbox::engine

#include "engine/scene/object.h"

namespace ragbox::engine
{

template <class T> RefKind refKindOf()
{
    if constexpr (std::is_same_v<T, Object>)
    {
        return RefKind{"object", nullptr};
    }
    else
    {
        return RefKind{T::kTypeName, [](Object& o) -> Tracked* { return o.getComponent<T>(); }};
    }
}

} // namespace ragbox::engine
