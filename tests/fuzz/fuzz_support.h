// What the fuzz targets share: worlds from the test-world builder, on the game's assets loaded once per
// process, and the fuzzer's bytes as text.
#pragma once

#include "engine/io/asset_files.h"
#include "engine/io/assets.h"
#include "tests/support/test_world.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace ragbox::fuzz
{

/// The fuzzer's bytes as text.
inline std::string textOf(const std::uint8_t* data, std::size_t size)
{
    return std::string(reinterpret_cast<const char*>(data), size);
}

/// The whole of a file, or "" when it cannot be read.
inline std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

/// The names of the files with an extension in one folder of the game's assets, without the extension.
inline std::vector<std::string> assetNames(const std::string& folder, const std::string& extension)
{
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(testing::gameAssets().rootDir() + "/" + folder))
    {
        if (e.path().extension() == extension)
        {
            names.push_back(e.path().stem().string());
        }
    }
    return names;
}

/// A builder whose fixture assets hold a copy of the game's sprites, clips, materials and templates, so an
/// input can add templates of its own beside them without touching the next input's world.
inline testing::TestWorldBuilder builderWithGameAssets()
{
    const engine::Assets& game = testing::gameAssets();
    testing::TestWorldBuilder builder;
    engine::Assets& assets = builder.assets();
    static const std::vector<std::string> sprites = assetNames("sprites", ".svg");
    static const std::vector<std::string> clips = assetNames("sounds", ".wav");
    for (const std::string& name : sprites)
    {
        assets.addSprite(*game.sprite(name));
    }
    for (const std::string& name : clips)
    {
        assets.addClip(*game.clip(name));
    }
    static const nlohmann::json materials =
        engine::parseJson(readFile(game.rootDir() + "/materials.json"), "materials.json");
    for (const auto& [name, value] : materials.items())
    {
        assets.addMaterial(*game.material(name));
    }
    for (const auto& [name, tmpl] : game.templates())
    {
        assets.addTemplate(name, *tmpl->data, tmpl->file);
    }
    return builder;
}

} // namespace ragbox::fuzz
