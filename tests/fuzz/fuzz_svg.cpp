// Fuzzes the SVG readers: any text either gives a finite, bounded size and a picture that draws, or is
// refused with an AssetError.
#include "tests/fuzz/fuzz_support.h"

#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace ragbox;
    const std::string text = fuzz::textOf(data, size);
    try
    {
        const engine::Vec2 pixels = engine::svgPixelSize(text, "fuzz.svg");
        if (!(pixels.x > 0.0f && pixels.x <= engine::kMaxSvgSide && pixels.y > 0.0f &&
              pixels.y <= engine::kMaxSvgSide))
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
