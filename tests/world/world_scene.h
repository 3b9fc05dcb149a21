// Small scenes for the world tests: a main camera with the world controller, a pointer anchor, and hooks
// that record the device selection and advertising calls the world makes.
#pragma once

#include "tests/support/game_fixture.h"
#include "tests/support/recording_hooks.h"
#include "world/camera_button.h"
#include "world/display.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace ragbox::testing
{

/// The main camera at (0, -2.53), size 5, with the controller (extra authored fields merged in) and three
/// sound sources.
inline nlohmann::json worldCamera(const nlohmann::json& displayFields = nlohmann::json::object())
{
    nlohmann::json controller = {{"type", "display"}};
    controller.update(displayFields);
    nlohmann::json components =
        nlohmann::json::array({{{"type", "camera"}, {"orthographicSize", 5}}, controller});
    for (int i = 0; i < 3; ++i)
    {
        components.push_back({{"type", "soundSource"}});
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

/// Which hooks a test world has.
enum class Hooks
{
    Recording, ///< hooks that record every call (recordingOf)
    None,      ///< no hooks at all: the world runs without devices or advertising
};

/// Replaces the game's hooks of a fixture as asked.
inline void useHooks(GameFixture& game, Hooks hooks)
{
    if (hooks == Hooks::Recording)
    {
        installRecordingHooks(game.engine());
    }
    else
    {
        game.engine().services().remove<WorldHooks>();
    }
}

/// A game over a small scene of the given objects.
inline std::unique_ptr<GameFixture>
smallWorld(const nlohmann::json& objects, const std::string& sceneName = "SampleScene",
           engine::Platform::Kind platform = engine::Platform::Kind::Android, Hooks hooks = Hooks::Recording)
{
    GameFixtureDef def;
    def.scene = "";
    def.platform = platform;
    auto game = std::make_unique<GameFixture>(def);
    useHooks(*game, hooks);
    game->engine().scene().load({{"name", sceneName}, {"objects", objects}}, "test scene");
    return game;
}

/// The full game scene with the given hooks in place of the game's.
inline std::unique_ptr<GameFixture>
gameWithHooks(engine::Platform::Kind platform = engine::Platform::Kind::Android,
              Hooks hooks = Hooks::Recording)
{
    GameFixtureDef def;
    def.platform = platform;
    auto game = std::make_unique<GameFixture>(def);
    useHooks(*game, hooks);
    return game;
}

/// The controller of a running game.
inline display& controllerOf(GameFixture& game)
{
    return *game.get<display>("MainCamera");
}

/// What the recording hooks of a running game saw.
inline RecordingHooks& recordingOf(GameFixture& game)
{
    return *recordingHooksOf(game.engine());
}

} // namespace ragbox::testing
