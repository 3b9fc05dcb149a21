// Every SVG the game ships draws: checked here once, rather than by rasterising all of them at every start.
#include "engine/io/asset_files.h"
#include "engine/io/assets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

using namespace ragbox::engine;

namespace
{

std::string readAll(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ShippedSprites, EverySvgDraws)
{
    int checked = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(RAGBOX_ASSET_DIR) / "sprites"))
    {
        if (entry.path().extension() != ".svg")
        {
            continue;
        }
        const std::string text = readAll(entry.path());
        EXPECT_NO_THROW(svgPixelSize(text, entry.path().string()));
        EXPECT_NO_THROW(checkSvgDraws(text, entry.path().string()));
        ++checked;
    }
    EXPECT_GT(checked, 200); // the game ships some 250 pictures: the folder was found and read
}

} // namespace
