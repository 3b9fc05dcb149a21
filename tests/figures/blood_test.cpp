// The blood effect: each droplet gets its own size and push, and the effect goes after 2 s of game time.
#include "tests/figures/figure_world.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ragbox;
using nlohmann::json;
using ragbox::figtest::controllerOf;
using ragbox::figtest::figureWorld;
using ragbox::figtest::spawnFigure;
using ragbox::testing::TestWorld;

namespace
{

struct Draw
{
    float scale, fx, fy;
};

// The draws a blood effect makes for `drops` droplets, from a copy of the game's random source.
std::vector<Draw> expectedDraws(engine::Random random, int drops)
{
    std::vector<Draw> draws;
    for (int i = 0; i < drops; ++i)
    {
        Draw d{};
        d.scale = random.range(0.2f, 0.5f);
        d.fx = random.range(-150.0f, 150.0f);
        d.fy = random.range(-150.0f, 150.0f);
        draws.push_back(d);
    }
    return draws;
}

} // namespace

TEST(Blood, EachDropletGetsItsOwnScaleAndPush)
{
    for (std::uint32_t seed : {1u, 7u, 12345u})
    {
        SCOPED_TRACE("seed " + std::to_string(seed));
        TestWorld world = figureWorld(seed);
        const engine::Template& krv =
            world.fixtureAssets().addTemplate("krv5", figtest::bloodTemplate(5), "krv5.json");
        engine::Object& effect = world.engine().scene().spawn(krv, {0.0f, 0.0f});
        const std::vector<Draw> draws = expectedDraws(world.engine().random(), 5);

        world.engine().frame(0.02f); // the droplets are thrown before the first frame, then one physics step
        auto* b = effect.getComponent<blood>();
        ASSERT_EQ(b->childrens.size(), 5u);
        for (std::size_t i = 0; i < 5; ++i)
        {
            engine::Object& drop = b->childrens[i]->object();
            EXPECT_EQ(drop.name, "D" + std::to_string(i));
            EXPECT_EQ(drop.localScale(), (engine::Vec2{draws[i].scale, draws[i].scale}));
            EXPECT_GE(draws[i].scale, 0.2f);
            EXPECT_LE(draws[i].scale, 0.5f);
            // A continuous force for one step of 0.02 s on a droplet of 0.5 kg.
            const engine::Vec2 v = drop.getComponent<engine::RigidBody>()->velocity();
            EXPECT_NEAR(v.x, draws[i].fx * 0.02f / 0.5f, 1e-3f);
            EXPECT_NEAR(v.y, draws[i].fy * 0.02f / 0.5f, 1e-3f);
        }
        // The force acts during one step only.
        const engine::Vec2 before = b->childrens[0]->attachedRigidBody()->velocity();
        world.engine().frame(0.02f);
        const engine::Vec2 after = b->childrens[0]->attachedRigidBody()->velocity();
        EXPECT_NEAR(after.x, before.x, 1e-4f);
        EXPECT_NEAR(after.y, before.y, 1e-4f);
    }
}

TEST(Blood, ADropletWithoutABodyOnlyGetsItsScale)
{
    TestWorld world = figureWorld();
    json data = figtest::bloodTemplate(3);
    // The middle droplet has a collider but no rigid body; the root's own collider counts as a droplet too.
    data["children"][1]["components"] = json::array({{{"type", "circle"}, {"radius", 0.1}}});
    data["components"].push_back({{"type", "circle"}, {"radius", 0.05}});
    const engine::Template& krv = world.fixtureAssets().addTemplate("krvMixed", data, "krvMixed.json");
    engine::Object& effect = world.engine().scene().spawn(krv, {0.0f, 0.0f});
    const std::vector<Draw> draws = expectedDraws(world.engine().random(), 4);

    world.engine().frame(0.02f);
    auto* b = effect.getComponent<blood>();
    ASSERT_EQ(b->childrens.size(), 4u);
    const std::vector<std::string> order{"krvMixed(Clone)", "D0", "D1", "D2"};
    for (std::size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(b->childrens[i]->object().name, order[i]);
        EXPECT_EQ(b->childrens[i]->object().localScale(), (engine::Vec2{draws[i].scale, draws[i].scale}));
    }
    // The bodiless droplet still uses up its two draws: the last droplet gets the fourth push.
    const engine::Vec2 v = b->childrens[3]->object().getComponent<engine::RigidBody>()->velocity();
    EXPECT_NEAR(v.x, draws[3].fx * 0.02f / 0.5f, 1e-3f);
    EXPECT_NEAR(v.y, draws[3].fy * 0.02f / 0.5f, 1e-3f);
}

namespace
{

struct LifetimeCase
{
    const char* name;
    float timeScale;
    int framesKept; // frames of 0.25 s real time after which the effect is still there
};

class BloodLifetime : public ::testing::TestWithParam<LifetimeCase>
{
};

} // namespace

TEST_P(BloodLifetime, GoesOnceMoreThanTwoGameSecondsPassed)
{
    const LifetimeCase& c = GetParam();
    TestWorld world = figureWorld();
    world.engine().time().setTimeScale(c.timeScale);
    engine::Object& effect =
        world.engine().scene().spawn(*world.fixtureAssets().findTemplate("krv"), {0.0f, 0.0f});
    engine::Ref<engine::Object> root(&effect);
    engine::Ref<engine::Object> drop(effect.child(0));
    EXPECT_TRUE(effect.getComponent<blood>()->go);

    figtest::frames(world, c.framesKept);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->getComponent<blood>()->timer, 2.0f);
    figtest::frames(world, 1);
    EXPECT_FALSE(root);
    EXPECT_FALSE(drop);
}

INSTANTIATE_TEST_SUITE_P(Cases, BloodLifetime,
                         ::testing::Values(LifetimeCase{"NormalSpeed", 1.0f, 8},
                                           LifetimeCase{"SlowMotion", 0.25f, 32}),
                         [](const ::testing::TestParamInfo<LifetimeCase>& info)
                         { return std::string(info.param.name); });

TEST(Blood, AnInactiveEffectWaitsUntilItIsActivated)
{
    TestWorld world = figureWorld();
    json data = figtest::bloodTemplate(2);
    data["active"] = false;
    const engine::Template& krv = world.fixtureAssets().addTemplate("krvIdle", data, "krvIdle.json");
    engine::Object& effect = world.engine().scene().spawn(krv, {0.0f, 0.0f});
    engine::Ref<engine::Object> root(&effect);
    figtest::frames(world, 20);
    ASSERT_TRUE(root);
    EXPECT_FALSE(effect.getComponent<blood>()->go);
    EXPECT_EQ(effect.child(0)->localScale(), (engine::Vec2{1.0f, 1.0f}));

    effect.setActive(true);
    EXPECT_TRUE(effect.getComponent<blood>()->go);
    figtest::frames(world, 9);
    EXPECT_FALSE(root);
}
