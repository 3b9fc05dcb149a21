// engine/io: authored and downloaded files. The assets loaded at start (SVG sprites, WAV and Ogg clips,
// materials, templates), PNG screenshots, and pictures that arrive at run time.
//
// Authored assets: sprites, sound clips, line materials and object templates, loaded once at start.
#pragma once

#include "engine/core/math.h"

#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

struct SDL_Texture;
struct Mix_Chunk;

namespace ragbox::engine
{

struct Picture;

/// A picture from an SVG file. Its world size is its authored pixel size over its pixels-per-unit.
struct Sprite
{
    std::string name;
    std::string file;             ///< path of the SVG file
    Vec2 pixelSize;               ///< authored size in SVG pixels
    float pixelsPerUnit = 100.0f; ///< authored SVG pixels per world unit
    Vec2 pivot{0.5f, 0.5f};       ///< pivot as a fraction of the size, from the lower left
    /// Pixels decoded at run time (a downloaded picture); when set, drawn instead of `file`.
    std::shared_ptr<const Picture> picture;
    /// Size in world units.
    Vec2 worldSize() const { return {pixelSize.x / pixelsPerUnit, pixelSize.y / pixelsPerUnit}; }
};

/// A sound from a WAV or Ogg Vorbis file.
struct SoundClip
{
    std::string name;
    std::string file;
    float length = 0.0f; ///< seconds
};

/// How lines are drawn.
struct Material
{
    std::string name;
    bool additive = false; ///< additive blending instead of alpha blending
};

/// An object tree kept as validated authored data; spawning builds a fresh copy from it.
struct Template
{
    std::string name;
    std::string file;
    /// The object tree as authored JSON; shared so that a template stays cheap to copy.
    std::shared_ptr<const nlohmann::json> data;
};

/// Every asset of the game, by name. Assets live as long as the Assets that loaded them.
class Assets
{
  public:
    /// Loads and validates everything under a root directory (sprites/, sounds/, materials.json, templates/).
    /// Throws AssetError naming the file and the path of the bad value.
    void loadAll(const std::string& rootDir);

    /// Finds a sprite by name, or nullptr.
    const Sprite* sprite(const std::string& name) const;
    /// Finds a sound clip by name, or nullptr.
    const SoundClip* clip(const std::string& name) const;
    /// Finds a material by name, or nullptr.
    const Material* material(const std::string& name) const;
    /// Finds a template by name, or nullptr.
    const Template* findTemplate(const std::string& name) const;
    /// Finds an asset of type T (Sprite, SoundClip, Material or Template) by name, or nullptr.
    template <class T> const T* find(const std::string& name) const;

    /// Adds a template from JSON data (used by loadAll and by tests); replaces one of the same name.
    const Template& addTemplate(const std::string& name, nlohmann::json data, const std::string& file = "");
    /// Adds a sprite entry (used by loadAll and by tests).
    const Sprite& addSprite(Sprite sprite);
    /// Adds a clip entry (used by loadAll and by tests).
    const SoundClip& addClip(SoundClip clip);
    /// Adds a material entry (used by loadAll and by tests).
    const Material& addMaterial(Material material);

    /// All templates by name.
    const std::map<std::string, std::unique_ptr<Template>>& templates() const { return m_templates; }
    /// The directory loadAll read.
    const std::string& rootDir() const { return m_root; }

  private:
    std::string m_root;
    std::map<std::string, std::unique_ptr<Sprite>> m_sprites;
    std::map<std::string, std::unique_ptr<SoundClip>> m_clips;
    std::map<std::string, std::unique_ptr<Material>> m_materials;
    std::map<std::string, std::unique_ptr<Template>> m_templates;
};

template <> const Sprite* Assets::find<Sprite>(const std::string& name) const;
template <> const SoundClip* Assets::find<SoundClip>(const std::string& name) const;
template <> const Material* Assets::find<Material>(const std::string& name) const;
template <> const Template* Assets::find<Template>(const std::string& name) const;

/// What an asset of type T is called in messages ("sprite", "sound clip", "material", "template").
template <class T> constexpr const char* assetKindName()
{
    if constexpr (std::is_same_v<T, Sprite>)
    {
        return "sprite";
    }
    else if constexpr (std::is_same_v<T, SoundClip>)
    {
        return "sound clip";
    }
    else if constexpr (std::is_same_v<T, Material>)
    {
        return "material";
    }
    else
    {
        static_assert(std::is_same_v<T, Template>, "not an asset type");
        return "template";
    }
}

/// What an asset of type T is called among field kinds ("sprite", "clip", "material", "template").
template <class T> constexpr const char* assetFieldKind()
{
    if constexpr (std::is_same_v<T, SoundClip>)
    {
        return "clip";
    }
    else
    {
        return assetKindName<T>();
    }
}

/// True for the asset types: Sprite, SoundClip, Material and Template.
template <class T>
concept IsAsset = std::is_same_v<T, Sprite> || std::is_same_v<T, SoundClip> || std::is_same_v<T, Material> ||
    std::is_same_v<T, Template>;

/// Broken authored data: the message names the file and the JSON path of the bad value.
class AssetError : public std::runtime_error
{
  public:
    using std::runtime_error::runtime_error;
};

/// A component refused one of its own authored values; the loader adds the file and the JSON path.
class FieldError : public AssetError
{
  public:
    /// `field` is the declared field's name, `message` says what is wrong with its value.
    FieldError(const std::string& field, const std::string& message)
        : AssetError(field + ": " + message), m_field(field), m_message(message)
    {
    }
    /// The field whose value was refused.
    const std::string& field() const { return m_field; }
    /// What is wrong with it.
    const std::string& message() const { return m_message; }

  private:
    std::string m_field;
    std::string m_message;
};

} // namespace ragbox::engine
