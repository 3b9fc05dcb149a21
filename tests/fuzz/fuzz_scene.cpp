// Fuzzes the scene loader: any text either loads as a scene that then runs a frame, or is refused with an
// AssetError naming the bad value.
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace ragbox;
    const nlohmann::json scene = nlohmann::json::parse(fuzz::textOf(data, size), nullptr, false);
    if (scene.is_discarded())
    {
        return 0;
    }
    testing::TestWorld world = testing::TestWorldBuilder().build();
    try
    {
        world.scene().load(scene, "fuzz-scene.json");
    }
    catch (const engine::AssetError&)
    {
        return 0;
    }
    world.run("frames 2");
    return 0;
}
