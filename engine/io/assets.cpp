/*
 * Fills the in-memory asset tables from a directory tree and hands out entries by name. The load
 * reads each file whole, passes its bytes to the reader for that format and stores the result in
 * one map per asset kind. A broken value throws AssetError, which ends the load but leaves the
 * entries stored before it. Order matters: sprite settings are parsed before the pictures they
 * modify, and WAV clips go in before Ogg ones so that a shared name is noticed. The maps own the
 * entries, and lookups lend plain pointers to them.
 */
#include "engine/io/assets.h"

#include "engine/io/asset_files.h"
#include "engine/scene/json_values.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace ragbox::engine
{

namespace fs = std::filesystem;
using nlohmann::json;

namespace
{

std::string readFile(const fs::path& path)
{
    // Binary mode keeps the bytes as stored; translated line endings would shift the offsets that
    // the sound readers work with.
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        throw AssetError(path.string() + ": cannot be read");
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

json readJson(const fs::path& path)
{
    return parseJson(readFile(path), path.string());
}

// Authored pixels per world unit: below 1 a small picture fills the world, above 10000 it vanishes.
constexpr float kMinPixelsPerUnit = 1.0f;
constexpr float kMaxPixelsPerUnit = 10000.0f;
// A pivot is a fraction of the picture's size; it may lie outside it, but not absurdly far.
constexpr float kMaxPivotFraction = 100.0f;
constexpr float kNoPivot = 2.0f * kMaxPivotFraction; // stands for a value that is not a usable number

// Applies one sprite's entry of sprites.json.
void applySpriteSettings(Sprite& s, const json& settings, const std::string& where)
{
    if (!settings.is_object())
    {
        throw AssetError(where + ": expected an object");
    }
    for (auto f = settings.begin(); f != settings.end(); ++f)
    {
        if (f.key() == "pixelsPerUnit")
        {
            const auto ppu = jsonFloat(*f);
            if (!ppu || *ppu < kMinPixelsPerUnit || *ppu > kMaxPixelsPerUnit)
            {
                throw AssetError(where + "/pixelsPerUnit: expected a number from 1 to 10000");
            }
            s.pixelsPerUnit = *ppu;
        }
        else if (f.key() == "pivot")
        {
            const bool pair = f->is_array() && f->size() == 2;
            // A wrong shape or an unusable number becomes kNoPivot, 200, which is past the limit
            // of 100, so the single range test below refuses it too. For example [0.5] is no pair,
            // so x and y are both 200 and the pivot is refused.
            const float x = pair ? jsonFloat((*f)[0]).value_or(kNoPivot) : kNoPivot;
            const float y = pair ? jsonFloat((*f)[1]).value_or(kNoPivot) : kNoPivot;
            // Written as a negated <= so that a NaN, for which the comparison is false, would be
            // refused as well.
            if (!(std::fabs(x) <= kMaxPivotFraction && std::fabs(y) <= kMaxPivotFraction))
            {
                throw AssetError(where + "/pivot: expected [x, y], fractions of the picture's size");
            }
            s.pivot = {x, y};
        }
        else
        {
            // A misspelt key stops the load instead of quietly leaving the default in place.
            throw AssetError(where + "/" + f.key() + ": unknown setting (pixelsPerUnit or pivot)");
        }
    }
}

// Looks in the directory itself, not in its subdirectories. A missing directory gives an empty
// list, so an asset folder may be absent.
std::vector<fs::path> filesWithExtension(const fs::path& dir, const std::string& ext)
{
    std::vector<fs::path> files;
    if (fs::is_directory(dir))
    {
        for (const auto& e : fs::directory_iterator(dir))
        {
            if (e.is_regular_file() && e.path().extension() == ext)
            {
                files.push_back(e.path());
            }
        }
    }
    // Directory iteration has no specified order; sorting fixes the load order, and with it which
    // of several broken files is reported.
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

json parseJson(const std::string& text, const std::string& file)
{
    try
    {
        return json::parse(text);
    }
    catch (const json::parse_error& e)
    {
        throw AssetError(file + ": not valid JSON: " + e.what());
    }
}

void Assets::loadAll(const std::string& rootDir)
{
    m_root = rootDir;
    const fs::path root(rootDir);
    if (!fs::is_directory(root))
    {
        throw AssetError(rootDir + ": no such asset directory");
    }

    // Starts as an empty object, so that without a settings file the lookups below find nothing
    // and sprites keep their defaults.
    json spriteSettings = json::object();
    const fs::path settingsFile = root / "sprites" / "sprites.json";
    if (fs::exists(settingsFile))
    {
        spriteSettings = readJson(settingsFile);
        if (!spriteSettings.is_object())
        {
            throw AssetError(settingsFile.string() + ": expected an object of sprite settings");
        }
    }
    for (const auto& file : filesWithExtension(root / "sprites", ".svg"))
    {
        Sprite s;
        s.name = file.stem().string();
        s.file = file.string();
        const std::string text = readFile(file);
        // The size is checked at every start (it bounds what the renderer rasterises); that each shipped
        // picture draws is checked by the tests (ShippedSprites), not by rasterising them all at start.
        s.pixelSize = svgPixelSize(text, s.file);
        if (auto it = spriteSettings.find(s.name); it != spriteSettings.end())
        {
            applySpriteSettings(s, *it, settingsFile.string() + ": /" + s.name);
        }
        addSprite(std::move(s));
    }
    // Runs after the last sprite is stored, because a key without a sprite can only be told then;
    // a setting left behind by a renamed picture is caught here.
    for (auto it = spriteSettings.begin(); it != spriteSettings.end(); ++it)
    {
        if (!sprite(it.key()))
        {
            throw AssetError(settingsFile.string() + ": /" + it.key() + ": no sprite of that name");
        }
    }

    // WAV as the checkout has them; Ogg Vorbis as the web page ships them (SDL_mixer plays both).
    for (const auto& file : filesWithExtension(root / "sounds", ".wav"))
    {
        addClip({file.stem().string(), file.string(), wavLength(readFile(file), file.string())});
    }
    for (const auto& file : filesWithExtension(root / "sounds", ".ogg"))
    {
        // Clips are stored under the file name without its extension, so hit.wav and hit.ogg would
        // share one slot and the second would replace the first.
        if (clip(file.stem().string()))
        {
            throw AssetError(file.string() + ": the sound " + file.stem().string() + " is also a WAV file");
        }
        addClip({file.stem().string(), file.string(), oggVorbisLength(readFile(file), file.string())});
    }

    const fs::path materialsFile = root / "materials.json";
    if (fs::exists(materialsFile))
    {
        const json materials = readJson(materialsFile);
        if (!materials.is_object())
        {
            throw AssetError(materialsFile.string() + ": expected an object of materials");
        }
        for (auto it = materials.begin(); it != materials.end(); ++it)
        {
            Material m;
            m.name = it.key();
            const auto additive = it->find("additive");
            // On a value that is not an object, find returns end(), so the lookup above may come
            // before this type test. The size limit refuses other keys: {} passes and means not
            // additive, {"additive": true} has size 1 and passes, and one more key makes 2 > 1 and
            // throws.
            if (!it->is_object() || (additive != it->end() && !additive->is_boolean()) ||
                it->size() > (additive != it->end() ? 1u : 0u))
            {
                throw AssetError(materialsFile.string() + ": /" + it.key() +
                                 ": expected { \"additive\": bool }");
            }
            m.additive = additive != it->end() && additive->get<bool>();
            addMaterial(std::move(m));
        }
    }

    for (const auto& file : filesWithExtension(root / "templates", ".json"))
    {
        addTemplate(file.stem().string(), readJson(file), file.string());
    }
}

const Sprite* Assets::sprite(const std::string& name) const
{
    // Uses find rather than [], which would insert an empty slot on a miss. The pointer stays
    // owned by the map.
    auto it = m_sprites.find(name);
    return it == m_sprites.end() ? nullptr : it->second.get();
}

const SoundClip* Assets::clip(const std::string& name) const
{
    auto it = m_clips.find(name);
    return it == m_clips.end() ? nullptr : it->second.get();
}

const Material* Assets::material(const std::string& name) const
{
    auto it = m_materials.find(name);
    return it == m_materials.end() ? nullptr : it->second.get();
}

const Template* Assets::findTemplate(const std::string& name) const
{
    auto it = m_templates.find(name);
    return it == m_templates.end() ? nullptr : it->second.get();
}

// The header declares find<T> without a general body, so these four specialisations are what
// callers link against.
template <> const Sprite* Assets::find<Sprite>(const std::string& name) const
{
    return sprite(name);
}

template <> const SoundClip* Assets::find<SoundClip>(const std::string& name) const
{
    return clip(name);
}

template <> const Material* Assets::find<Material>(const std::string& name) const
{
    return material(name);
}

template <> const Template* Assets::find<Template>(const std::string& name) const
{
    return findTemplate(name);
}

const Template& Assets::addTemplate(const std::string& name, json data, const std::string& file)
{
    auto t = std::make_unique<Template>();
    t->name = name;
    t->file = file.empty() ? "template " + name : file;
    // Copies of the template share this constant tree; a holder of the old pointer keeps the old
    // tree when the template is replaced.
    t->data = std::make_shared<const json>(std::move(data));
    auto& slot = m_templates[name];
    // A name seen for the first time gives a null slot, since [] has just created it.
    if (slot)
    {
        *slot = std::move(*t); // keep the address: references to the template stay valid
    }
    else
    {
        slot = std::move(t);
    }
    return *slot;
}

const Sprite& Assets::addSprite(Sprite sprite)
{
    // The slot is taken before the move below, which may empty the name used as key. Replacing a
    // sprite destroys the old object, so earlier pointers to it become invalid, unlike with
    // templates.
    auto& slot = m_sprites[sprite.name];
    slot = std::make_unique<Sprite>(std::move(sprite));
    return *slot;
}

const SoundClip& Assets::addClip(SoundClip clip)
{
    auto& slot = m_clips[clip.name];
    slot = std::make_unique<SoundClip>(std::move(clip));
    return *slot;
}

const Material& Assets::addMaterial(Material material)
{
    auto& slot = m_materials[material.name];
    slot = std::make_unique<Material>(std::move(material));
    return *slot;
}

} // namespace ragbox::engine
