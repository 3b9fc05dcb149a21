// Fuzzes the SVG readers: any text either gives a finite, bounded size and a picture that draws, or is
// refused with an AssetError.
#include "tests/fuzz/fuzz_support.h"

#include <cmath>
#include <cstdlib>

namespace
{

// No side of a picture read from an SVG file is longer than 8192 pixels.
constexpr float kLongestSvgSide = 8192.0f;

void drawOnce(const std::string& text)
{
    try
    {
        ragbox::engine::checkSvgDraws(text, "warm-up.svg");
    }
    catch (const ragbox::engine::AssetError&)
    {
    }
}

} // namespace

// SDL keeps a few allocations for the whole process (its error text, per thread) from the first picture it
// draws or refuses: made here, before the inputs, so that only a leak of an input's own counts.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    drawOnce(
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"><rect width="4" height="4"/></svg>)");
    drawOnce(R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4">garbage</svg>)");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace ragbox;
    const std::string text = fuzz::textOf(data, size);
    try
    {
        const engine::Vec2 pixels = engine::svgPixelSize(text, "fuzz.svg");
        if (!(pixels.x > 0.0f && pixels.x <= kLongestSvgSide && pixels.y > 0.0f &&
              pixels.y <= kLongestSvgSide))
        {
            std::abort();
        }
        engine::checkSvgDraws(text, "fuzz.svg");
    }
    catch (const engine::AssetError&)
    {
    }
    return 0;
}
