// The rain effect: its drops fall across whatever part of the world the camera shows, and a scene that asks
// for more drops than an effect makes is refused at load.
#include "devices/kisa.h"
#include "devices/kisa_effect.h"
#include "engine/render/camera.h"
#include "engine/render/render.h"
#include "tests/support/floor_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

using namespace ragbox;
using ragbox::testing::DeviceWorld;

namespace
{

// The rain effect keeps at most 2000 drops, whatever its data asks for.
constexpr int kMostRainDrops = 2000;

TEST(RainEffect, DropsFollowTheViewWhereverTheCameraGoes)
{
    DeviceWorld world;
    engine::Object& machine = world.spawn("kisaMasina1", 0.0f, -5.0f);
    machine.getComponent<kisa>()->kisaOn();
    world.game.frames(2, DeviceWorld::kFrame);
    engine::Object& rain = *world.controller().kisaParticle;
    const auto* effect = rain.getComponent<kisaEffect>();
    ASSERT_EQ(static_cast<int>(rain.children().size()), effect->count);

    // The camera pans far to the right and up: within a second every drop falls inside the new view.
    engine::Object& camera = *world.game.find("MainCamera");
    camera.setPosition({20.0f, 12.0f});
    world.seconds(1.0f);
    const float halfHeight = world.game.engine().mainCamera()->orthographicSize;
    const float halfWidth = halfHeight * world.game.engine().mainCamera()->aspect();
    int inside = 0;
    for (const engine::Object* drop : rain.children())
    {
        const engine::Vec2 p = drop->position();
        inside += (std::abs(p.x - 20.0f) <= halfWidth && std::abs(p.y - 12.0f) <= halfHeight + 1.0f) ? 1 : 0;
    }
    EXPECT_EQ(inside, effect->count);

    // Off, the drops are hidden with their effect.
    machine.getComponent<kisa>()->kisaOff();
    EXPECT_FALSE(rain.activeInHierarchy());
}

TEST(RainEffect, DropsEndAtTheGroundAndReachIt)
{
    DeviceWorld world;
    engine::Object& machine = world.spawn("kisaMasina1", 0.0f, -5.0f);
    machine.getComponent<kisa>()->kisaOn();
    engine::Object& rain = *world.controller().kisaParticle;
    // Zoomed out the view's lower edge lies well below the ground's top (y -5.75): no drop falls over the
    // ground, and the rain still comes down to it.
    world.game.engine().mainCamera()->orthographicSize = 12.0f;
    const float bottom = world.game.find("MainCamera")->position().y - 12.0f;
    ASSERT_LT(bottom, -7.0f);
    float lowest = 100.0f;
    for (int frame = 0; frame < 120; ++frame)
    {
        world.game.frames(1, DeviceWorld::kFrame);
        for (const engine::Object* drop : rain.children())
        {
            lowest = std::min(lowest, drop->position().y);
        }
    }
    EXPECT_GE(lowest, -5.75f) << "a drop fell over the ground";
    EXPECT_LT(lowest, -5.5f) << "the rain stops short of the ground";
}

TEST(RainEffect, AnEffectWithTooManyDropsIsRefusedAtLoad)
{
    const nlohmann::json objects = nlohmann::json::array(
        {{{"name", "Rain"}, {"components", {{{"type", "kisaEffect"}, {"count", kMostRainDrops + 1}}}}}});
    EXPECT_THROW(ragbox::testing::TestWorldBuilder().scene(objects).build(), engine::AssetError);
}

} // namespace
