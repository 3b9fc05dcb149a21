// Small scenes for the world tests: a main camera with the world controller, a pointer anchor, and a
// scripted stand-in for the advertising behaviour that records the calls it gets.
#pragma once

#include "tests/support/game_fixture.h"
#include "world/advertising_hooks.h"
#include "world/camera_button.h"
#include "world/display.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace ragbox::testing
{

/// Records the advertising calls it gets; `loaded` says whether an interstitial waits.
class recordingAdvertising : public engine::Behaviour, public InterstitialStatus
{
  public:
    static constexpr const char* kTypeName = "admob";
    bool loaded = false;
    std::vector<std::string> calls;

    void describe(engine::FieldVisitor& fields) override { fields.field("loaded", loaded); }
    void operations(engine::OperationTable& ops) override
    {
        for (const char* name : {"HideBanner", "ShowBanner", "showInit", "loadNewAd"})
        {
            ops.add(name, [this, name] { calls.emplace_back(name); });
        }
    }
    bool interstitialLoaded() const override { return loaded; }
};

/// The game's registry plus the recording advertising behaviour.
inline const engine::ComponentRegistry& worldTestRegistry()
{
    static const engine::ComponentRegistry* registry = []
    {
        auto* r = new engine::ComponentRegistry();
        registerGameBehaviours(*r);
        r->add<recordingAdvertising>(recordingAdvertising::kTypeName);
        return r;
    }();
    return *registry;
}

/// The main camera at (0, -2.53), size 5, with the controller (extra authored fields merged in), three sound
/// sources and, when asked, the recording advertising behaviour.
inline nlohmann::json worldCamera(const nlohmann::json& displayFields = nlohmann::json::object(),
                                  bool withAdvertising = true)
{
    nlohmann::json controller = {{"type", "display"}};
    controller.update(displayFields);
    nlohmann::json components =
        nlohmann::json::array({{{"type", "camera"}, {"orthographicSize", 5}}, controller});
    for (int i = 0; i < 3; ++i)
    {
        components.push_back({{"type", "soundSource"}});
    }
    if (withAdvertising)
    {
        components.push_back({{"type", "admob"}});
    }
    return {{"name", "MainCamera"},
            {"tag", "MainCamera"},
            {"position", {0, -2.53}},
            {"z", -10},
            {"components", components}};
}

/// The pointer anchor as the game scene has it.
inline nlohmann::json pointerAnchor()
{
    return nlohmann::json::parse(R"({
      "name": "MouseHinge", "layer": 2,
      "components": [ { "type": "rigidbody", "bodyType": "kinematic" },
                      { "type": "hinge", "autoConfigureConnectedAnchor": true },
                      { "type": "MouseHinge" } ],
      "children": [ { "name": "HingeCheckerCollider", "layer": 2,
                      "components": [ { "type": "circle", "radius": 0.15, "isTrigger": true } ] } ] })");
}

/// A game over a small scene of the given objects.
inline std::unique_ptr<GameFixture>
smallWorld(const nlohmann::json& objects, const std::string& sceneName = "SampleScene",
           engine::Platform::Kind platform = engine::Platform::Kind::Android)
{
    GameFixtureDef def;
    def.scene = "";
    def.platform = platform;
    def.registry = &worldTestRegistry();
    auto game = std::make_unique<GameFixture>(def);
    game->engine().scene().load({{"name", sceneName}, {"objects", objects}}, "test scene");
    return game;
}

/// The full game scene with the recording advertising behaviour added to the main camera.
inline std::unique_ptr<GameFixture>
gameWithAdvertising(engine::Platform::Kind platform = engine::Platform::Kind::Android)
{
    GameFixtureDef def;
    def.platform = platform;
    def.registry = &worldTestRegistry();
    auto game = std::make_unique<GameFixture>(def);
    game->engine().scene().addComponent<recordingAdvertising>(*game->find("MainCamera"));
    return game;
}

/// The controller of a running game.
inline display& controllerOf(GameFixture& game)
{
    return *game.get<display>("MainCamera");
}

/// The recording advertising behaviour of a running game.
inline recordingAdvertising& advertisingOf(GameFixture& game)
{
    return *game.get<recordingAdvertising>("MainCamera");
}

} // namespace ragbox::testing
