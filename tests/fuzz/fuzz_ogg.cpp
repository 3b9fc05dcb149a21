// Fuzzes the Ogg Vorbis length reader: any bytes either give a finite length of at least zero seconds, or are
// refused with an AssetError; nothing is read past the end.
#include "tests/fuzz/fuzz_support.h"

#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace ragbox;
    try
    {
        const float seconds = engine::oggVorbisLength(fuzz::textOf(data, size), "fuzz.ogg");
        if (!(std::isfinite(seconds) && seconds >= 0.0f))
        {
            std::abort();
        }
    }
    catch (const engine::AssetError&)
    {
    }
    return 0;
}
