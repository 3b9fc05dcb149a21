/*
 * Loads sprites, sounds, materials and templates from one directory into maps keyed by name, and
 * answers lookups from them. loadAll() goes through the folders in a fixed order and passes each
 * asset to an add method, which stores it in a unique_ptr, so the pointers handed out are owned
 * here. Input that fails a check throws AssetError, and what was added before it stays. Pictures
 * and sounds are not decoded: small parsers take just the size or length from the file's text or
 * bytes.
 */
#include "engine/assets.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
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
    // Binary mode matters because WAV files are read here too, and newline translation would shift
    // their chunk offsets.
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
    // Rewords JSON syntax errors with the path; the AssetError from readFile() passes through
    // unchanged.
    try
    {
        return json::parse(readFile(path));
    }
    catch (const json::parse_error& e)
    {
        throw AssetError(path.string() + ": not valid JSON: " + e.what());
    }
}

// The value of an attribute inside a tag as a number of pixels ("120", "120px"), or 0 when it is absent.
float attributeNumber(const std::string& tag, const std::string& name)
{
    std::size_t at = 0;
    while ((at = tag.find(name, at)) != std::string::npos)
    {
        // The name must follow white space, so the "width" inside "stroke-width" does not count as
        // a match.
        const bool wordStart = at > 0 && std::isspace(static_cast<unsigned char>(tag[at - 1]));
        std::size_t p = at + name.size();
        while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p])))
        {
            ++p;
        }
        if (wordStart && p < tag.size() && tag[p] == '=')
        {
            ++p;
            while (p < tag.size() &&
                   (std::isspace(static_cast<unsigned char>(tag[p])) || tag[p] == '"' || tag[p] == '\''))
            {
                ++p;
            }
            // strtof stops at the first character that cannot belong to a number, which drops
            // units. Text without a number gives 0, which svgSize() treats like an absent
            // attribute.
            return std::strtof(tag.c_str() + p, nullptr);
        }
        at += name.size();
    }
    return 0.0f;
}

// The size an SVG declares: its width and height attributes, else its viewBox.
Vec2 svgSize(const std::string& text, const std::string& file)
{
    const auto start = text.find("<svg");
    const auto end = start == std::string::npos ? std::string::npos : text.find('>', start);
    if (end == std::string::npos)
    {
        throw AssetError(file + ": no <svg> element");
    }
    // Cutting out the opening tag keeps the width or height of an inner element from being taken
    // for the picture's own.
    const std::string tag = text.substr(start, end - start);
    Vec2 size{attributeNumber(tag, "width"), attributeNumber(tag, "height")};
    // One missing dimension is enough to use the viewBox, which then replaces both: viewBox="0 0
    // 64 32" gives 64 by 32.
    if (size.x <= 0 || size.y <= 0)
    {
        const auto box = tag.find("viewBox");
        const auto quote = box == std::string::npos ? std::string::npos : tag.find_first_of("\"'", box);
        if (quote != std::string::npos)
        {
            std::string values = tag.substr(quote + 1);
            // Commas and spaces may both separate the numbers; after this "0,0,64,32" reads like
            // "0 0 64 32".
            std::replace(values.begin(), values.end(), ',', ' ');
            std::istringstream in(values);
            float x = 0, y = 0, w = 0, h = 0;
            if (in >> x >> y >> w >> h)
            {
                size = {w, h};
            }
        }
    }
    if (size.x <= 0 || size.y <= 0)
    {
        throw AssetError(file + ": the <svg> element declares no size");
    }
    return size;
}

// Length in seconds of a PCM WAV file, from its fmt and data chunks.
float wavLength(const std::string& bytes, const std::string& file)
{
    auto u32 = [&](std::size_t at)
    {
        std::uint32_t v = 0;
        // memcpy allows any alignment. The bytes are taken in host order, which matches WAV's
        // little-endian numbers on a little-endian machine.
        std::memcpy(&v, bytes.data() + at, 4);
        return v;
    };
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
    {
        throw AssetError(file + ": not a WAV file");
    }
    std::uint32_t byteRate = 0;
    std::size_t at = 12;
    while (at + 8 <= bytes.size())
    {
        const std::string id = bytes.substr(at, 4);
        const std::uint32_t size = u32(at + 4);
        if (id == "fmt " && at + 16 <= bytes.size())
        {
            // The first 8 skips the chunk's id and size, the second skips to the byte rate within
            // the format data.
            byteRate = u32(at + 8 + 8);
        }
        else if (id == "data")
        {
            // A data chunk ahead of the format chunk cannot be timed, so it ends in the error
            // below.
            if (byteRate == 0)
            {
                break;
            }
            // For example, 88200 bytes at 44100 bytes per second last 2 seconds. The size is the
            // one the chunk header declares.
            return static_cast<float>(size) / static_cast<float>(byteRate);
        }
        // Chunks are padded to an even length: a size of 5 moves on by 8 + 5 + 1 = 14 bytes.
        at += 8 + size + (size & 1);
    }
    throw AssetError(file + ": WAV file without a format or data chunk");
}

// A missing directory gives an empty list, which makes each asset folder optional. Subdirectories
// are not entered, and the extension must match in case.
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
    // Directory order is unspecified; sorting gives the same load order, and the same first error,
    // on each run.
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

// Does not empty the maps first: a name loaded again is replaced and others stay. Just the root
// directory is required.
void Assets::loadAll(const std::string& rootDir)
{
    m_root = rootDir;
    const fs::path root(rootDir);
    if (!fs::is_directory(root))
    {
        throw AssetError(rootDir + ": no such asset directory");
    }

    // Starts as an empty object so that the lookups and the loop below also work without a
    // settings file.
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
        s.pixelSize = svgSize(readFile(file), s.file);
        if (auto it = spriteSettings.find(s.name); it != spriteSettings.end())
        {
            const std::string where = settingsFile.string() + ": /" + s.name;
            if (!it->is_object())
            {
                throw AssetError(where + ": expected an object");
            }
            // Strict on purpose of the format: an unknown key fails just like a bad value, and a
            // setting left out keeps the Sprite default.
            for (auto f = it->begin(); f != it->end(); ++f)
            {
                if (f.key() == "pixelsPerUnit" && f->is_number() && f->get<float>() > 0)
                {
                    s.pixelsPerUnit = f->get<float>();
                }
                else if (f.key() == "pivot" && f->is_array() && f->size() == 2 && (*f)[0].is_number() &&
                         (*f)[1].is_number())
                {
                    s.pivot = {(*f)[0].get<float>(), (*f)[1].get<float>()};
                }
                else
                {
                    throw AssetError(where + "/" + f.key() + ": expected pixelsPerUnit > 0 or pivot [x, y]");
                }
            }
        }
        addSprite(std::move(s));
    }
    // Must run after the sprites are added; a settings entry that matches none of them, such as a
    // misspelt name, is an error.
    for (auto it = spriteSettings.begin(); it != spriteSettings.end(); ++it)
    {
        if (!sprite(it.key()))
        {
            throw AssetError(settingsFile.string() + ": /" + it.key() + ": no sprite of that name");
        }
    }

    for (const auto& file : filesWithExtension(root / "sounds", ".wav"))
    {
        addClip({file.stem().string(), file.string(), wavLength(readFile(file), file.string())});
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
            // On a value that is not an object, find() returns end(), so it can come before the
            // type check.
            const auto additive = it->find("additive");
            // The size test rejects extra keys: {} passes and means not additive, while "additive"
            // plus one other key has size 2 > 1 and throws.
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

const Template& Assets::addTemplate(const std::string& name, json data, const std::string& file)
{
    auto t = std::make_unique<Template>();
    t->name = name;
    t->file = file.empty() ? "template " + name : file;
    t->data = std::move(data);
    // Creates an empty slot for a new name, so a null slot below means the template was not there
    // before.
    auto& slot = m_templates[name];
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
    // The slot is found before the move, while the name is still intact. Unlike in addTemplate(),
    // a repeated name frees the old sprite, so pointers to it must no longer be used.
    auto& slot = m_sprites[sprite.name];
    slot = std::make_unique<Sprite>(std::move(sprite));
    return *slot;
}

const SoundClip& Assets::addClip(SoundClip clip)
{
    // A repeated name frees the old clip, as in addSprite().
    auto& slot = m_clips[clip.name];
    slot = std::make_unique<SoundClip>(std::move(clip));
    return *slot;
}

const Material& Assets::addMaterial(Material material)
{
    // A repeated name frees the old material, as in addSprite().
    auto& slot = m_materials[material.name];
    slot = std::make_unique<Material>(std::move(material));
    return *slot;
}

} // namespace ragbox::engine
