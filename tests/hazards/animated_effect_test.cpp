// Short effects in the real game: the explosion and the puff of smoke show their pictures in order and remove
// themselves once the last one has been shown, whoever spawned them and at whatever scale.
#include "engine/render/render.h"
#include "hazards/animated_effect.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ragbox;
using ragbox::testing::TestWorld;
using ragbox::testing::TestWorldBuilder;

namespace
{

struct EffectCase
{
    const char* templateName;
    int pictures;
    // Whether the effect moves upwards at any time while it is shown.
    bool rises;
};

class EffectTemplates : public ::testing::TestWithParam<EffectCase>
{
};

// A missing renderer or sprite gives "", which the test would record as one more picture, so a
// blank moment breaks the count.
std::string spriteOf(engine::Object& o)
{
    const auto* renderer = o.getComponent<engine::SpriteRenderer>();
    return renderer && renderer->sprite ? renderer->sprite->name : "";
}

} // namespace

TEST_P(EffectTemplates, ShowEveryPictureInOrderThenRemoveThemselves)
{
    const EffectCase c = GetParam();
    TestWorld world = TestWorldBuilder().gameScene().build();
    engine::Object& effect = world.spawn(c.templateName, {2.0f, 1.0f});
    // Set before the effect is activated, as a spawner would do, to show at the end that the
    // animation doesn't overwrite it.
    effect.setLocalScale({2.0f, 2.0f});
    effect.setActive(true);
    const auto* animation = effect.getComponent<animatedEffect>();
    ASSERT_NE(animation, nullptr);
    ASSERT_EQ(static_cast<int>(animation->frames.size()), c.pictures);
    // Read while the effect still exists; the component goes away with its object.
    const float lifetime = animation->lifetime();
    const std::string name = std::string(c.templateName) + "(Clone)";

    std::vector<std::string> shown;
    float lastY = effect.position().y;
    bool rose = false;
    constexpr float kFrame = 1.0f / 60.0f;
    // Stops two frames short of the end, so that rounding in the summed time can't carry the loop
    // past the removal.
    for (float t = 0.0f; t < lifetime - 2.0f * kFrame; t += kFrame)
    {
        world.frames(1, kFrame);
        // Must come before effect is used again: once the object is removed, the reference is no
        // longer valid.
        ASSERT_EQ(world.countNamed(name), 1) << "still shown at " << t;
        const std::string now = spriteOf(effect);
        // Records changes, not frames: A, A, B, B becomes A, B. A picture that came back later
        // would be added again and spoil the count.
        if (shown.empty() || shown.back() != now)
        {
            shown.push_back(now);
        }
        // One upward step is enough to set this for good, so an effect that shouldn't rise may not
        // do so even once.
        rose = rose || effect.position().y > lastY;
        lastY = effect.position().y;
    }
    // Stops the test here on a wrong count, so the loop below can't index past the end of shown.
    ASSERT_EQ(static_cast<int>(shown.size()), c.pictures);
    for (int k = 0; k < c.pictures; ++k)
    {
        EXPECT_EQ(shown[static_cast<std::size_t>(k)], animation->frames[static_cast<std::size_t>(k)]->name);
    }
    EXPECT_EQ(rose, c.rises);
    EXPECT_EQ(effect.localScale(), (engine::Vec2{2.0f, 2.0f})) << "the spawner's scale is kept";

    // Two of these frames use up what the loop left over, and the rest allow for the removal
    // itself.
    world.frames(6, kFrame);
    EXPECT_EQ(world.countNamed(name), 0) << "gone just after its last picture";
}

INSTANTIATE_TEST_SUITE_P(Effects, EffectTemplates,
                         ::testing::Values(EffectCase{"explosion", 5, false}, EffectCase{"dim", 4, true}),
                         [](const auto& info) { return std::string(info.param.templateName); });

TEST(AnimatedEffect, SlowMotionStretchesTheEffect)
{
    TestWorld world = TestWorldBuilder().gameScene().build();
    world.engine().time().setTimeScale(0.25f);
    engine::Object& effect = world.spawn("explosion", {0.0f, 0.0f});
    effect.setActive(true);
    const float lifetime = effect.getComponent<animatedEffect>()->lifetime();
    // About one lifetime of real time, which at a scale of 0.25 is a quarter of the effect's own.
    world.frames(static_cast<int>(lifetime * 60.0f) + 2, 1.0f / 60.0f);
    EXPECT_EQ(world.countNamed("explosion(Clone)"), 1) << "game time, not real time, counts";
    // Brings the real time to about four lifetimes, and 4 x 0.25 = 1. The spare frames make up for
    // the fractions the casts cut off.
    world.frames(static_cast<int>(3.0f * lifetime * 60.0f) + 4, 1.0f / 60.0f);
    EXPECT_EQ(world.countNamed("explosion(Clone)"), 0);
}
