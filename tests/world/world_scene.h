// Small scenes for the world tests: a main camera with the world controller, a pointer anchor, and the
// worlds they run in, made by the test-world builder with hooks that record the calls the world makes.
#pragma once

#include "tests/support/recording_hooks.h"
#include "tests/support/test_world.h"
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

/// A game over a small scene of the given objects.
inline std::unique_ptr<TestWorld>
smallWorld(const nlohmann::json& objects, const std::string& sceneName = "SampleScene",
           engine::Platform::Kind platform = engine::Platform::Kind::Android, Hooks hooks = Hooks::Recording)
{
    return std::make_unique<TestWorld>(
        TestWorldBuilder().scene(objects, sceneName).platform(platform).hooks(hooks).build());
}

/// The full game scene with the given hooks in place of the game's.
inline std::unique_ptr<TestWorld>
gameWithHooks(engine::Platform::Kind platform = engine::Platform::Kind::Android,
              Hooks hooks = Hooks::Recording)
{
    return std::make_unique<TestWorld>(
        TestWorldBuilder().gameScene().platform(platform).hooks(hooks).build());
}

/// The controller of a running game.
inline display& controllerOf(TestWorld& game)
{
    return *game.get<display>("MainCamera");
}

/// What the recording hooks of a running game saw.
inline RecordingHooks& recordingOf(TestWorld& game)
{
    return *recordingHooksOf(game.engine());
}

} // namespace ragbox::testing
