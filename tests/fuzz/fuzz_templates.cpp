// Fuzzes the template loader: an object of templates by name, which may place each other and the game's
// own templates. Each either validates and spawns, or is refused with an AssetError; templates that spawn
// themselves through their template fields are refused together, and no spawn goes past the world's
// ceiling of live objects.
#include "engine/scene/template_links.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace ragbox;
    const nlohmann::json templates = nlohmann::json::parse(fuzz::textOf(data, size), nullptr, false);
    if (!templates.is_object())
    {
        return 0;
    }
    // Added once the world runs, as a template that comes later would be: the engine validates the
    // templates it starts with and refuses to start on a bad one.
    testing::TestWorld world = fuzz::builderWithGameAssets().build();
    for (const auto& [name, value] : templates.items())
    {
        world.fixtureAssets().addTemplate(name, value, "fuzz/" + name + ".json");
    }
    // As at start: templates that build, and among them none that spawns itself through its fields.
    engine::TemplateLinks links;
    for (const auto& [name, value] : templates.items())
    {
        try
        {
            const engine::Template& t = *world.assets().findTemplate(name);
            links[&t] = world.scene().validate(t);
        }
        catch (const engine::AssetError&)
        {
        }
    }
    try
    {
        engine::refuseTemplateCycles(links);
    }
    catch (const engine::AssetError&)
    {
        return 0;
    }
    for (const auto& [t, named] : links)
    {
        world.scene().spawn(*t, {0.0f, 0.0f}).setActive(true);
    }
    world.run("frames 2");
    return 0;
}
