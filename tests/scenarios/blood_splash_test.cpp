// Blood in the running game: droplets land on the floor, fly through each other and through figures, so a
// pile of splashes after a chain of blasts costs no more than the droplets themselves; and a world keeps at
// most a hundred splashes at once, the oldest going first.
#include "engine/physics/physics.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ragbox;
using namespace ragbox::testing;

namespace
{

constexpr float kFloorTop = -5.75f;     // the scene's floor: a 2-unit box scaled to 1 unit high at -6.75
constexpr float kDropletRadius = 0.16f; // in the blood template, before the effect's own scale
constexpr float kRestTolerance = 0.03f; // Box2D lets a resting body sink this little into the floor

TEST(BloodSplash, DropletsOfSplashesInOnePlaceLieOnTheFloorAndInEachOther)
{
    TestWorld game = TestWorldBuilder().gameScene().build();
    // Four splashes on top of each other just above the floor, and one on a standing figure.
    game.run("seed 3\nspawn Stick 2 -4.55\nframes 30\n"
             "spawn blood 0 -5.3\nspawn blood 0 -5.3\nspawn blood 0 -5.3\nspawn blood 0 -5.3\n"
             "spawn blood 2 -4.5\nframes 100");
    struct Drop
    {
        engine::Vec2 at;
        float radius;
    };
    std::vector<Drop> drops;
    for (const auto& o : game.scene().objects())
    {
        const engine::Object* parent = o->parent();
        if (!parent || parent->name != "blood(Clone)" || o->destroyRequested())
        {
            continue;
        }
        // None rests on a limb of the figure or on top of another droplet.
        const float radius = kDropletRadius * o->localScale().x;
        EXPECT_NEAR(o->position().y, kFloorTop + radius, kRestTolerance) << o->name << " of " << parent->id();
        drops.push_back({o->position(), radius});
    }
    EXPECT_GE(drops.size(), 5u * 3u) << "every splash throws several droplets";
    // Droplets that met each other would have pushed apart; these lie in each other.
    int overlapping = 0;
    for (std::size_t i = 0; i < drops.size(); ++i)
    {
        for (std::size_t j = i + 1; j < drops.size(); ++j)
        {
            const engine::Vec2 d = drops[i].at - drops[j].at;
            const float apart = drops[i].radius + drops[j].radius;
            overlapping += d.x * d.x + d.y * d.y < 0.5f * apart * apart ? 1 : 0;
        }
    }
    EXPECT_GT(overlapping, 0);
}

} // namespace

namespace
{

// Spawns `count` blood effects in a row above the floor, one script line each, and runs no frame.
// Returns their ids in the order spawned.
std::vector<engine::ObjectId> spawnSplashes(TestWorld& game, int count)
{
    std::string script;
    for (int i = 0; i < count; ++i)
    {
        script += "spawn blood " + std::to_string(-20.0f + 0.4f * static_cast<float>(i % 100)) + " -2\n";
    }
    const engine::ObjectId last = game.scene().objects().empty() ? 0 : game.scene().objects().back()->id();
    game.run(script);
    std::vector<engine::ObjectId> spawned;
    for (const auto& o : game.scene().objects())
    {
        if (o->name == "blood(Clone)" && o->id() > last)
        {
            spawned.push_back(o->id());
        }
    }
    return spawned;
}

// How many of the objects with these ids are gone or going.
int goneOf(TestWorld& game, const std::vector<engine::ObjectId>& effects)
{
    int gone = 0;
    for (engine::ObjectId id : effects)
    {
        const engine::Object* o = game.scene().byId(id);
        gone += !o || o->destroyRequested() ? 1 : 0;
    }
    return gone;
}

struct BoundCase
{
    const char* name;
    int firstWave;      // effects spawned at once
    float pauseSeconds; // game time before the second wave
    int secondWave;
    int live;       // blood effects alive afterwards
    int oldestGone; // of the first wave, the oldest this many are gone; the rest are alive
};

class BloodBound : public ::testing::TestWithParam<BoundCase>
{
};

TEST_P(BloodBound, AHundredEffectsLiveAtOnceAndTheOldestGoFirst)
{
    const BoundCase& c = GetParam();
    TestWorld game = TestWorldBuilder().gameScene().build();
    game.clearFloor();
    const std::vector<engine::ObjectId> firstIds = spawnSplashes(game, c.firstWave);
    ASSERT_EQ(static_cast<int>(firstIds.size()), c.firstWave);
    game.run("frames 1");
    if (c.pauseSeconds > 0.0f)
    {
        game.frames(static_cast<int>(c.pauseSeconds / 0.02f), 0.02f);
    }
    const std::vector<engine::ObjectId> secondIds = spawnSplashes(game, c.secondWave);
    game.run("frames 1");

    EXPECT_EQ(game.countNamed("blood(Clone)"), c.live);
    EXPECT_EQ(goneOf(game, std::vector<engine::ObjectId>(firstIds.begin(), firstIds.begin() + c.oldestGone)),
              c.oldestGone)
        << "the oldest go";
    if (c.pauseSeconds < 2.0f)
    {
        EXPECT_EQ(
            goneOf(game, std::vector<engine::ObjectId>(firstIds.begin() + c.oldestGone, firstIds.end())), 0)
            << "the younger ones of the first wave stay";
    }
    EXPECT_EQ(goneOf(game, secondIds), 0) << "the newest stay";
}

INSTANTIATE_TEST_SUITE_P(Splashes, BloodBound,
                         ::testing::Values(BoundCase{"AHundredAllStay", 100, 0.0f, 0, 100, 0},
                                           BoundCase{"OneMoreTakesTheOldest", 101, 0.0f, 0, 100, 1},
                                           BoundCase{"ManyMoreTakeTheOldestInOrder", 130, 0.0f, 0, 100, 30},
                                           BoundCase{"ASecondWaveTakesTheOldestOfTheFirst", 80, 0.2f, 40, 100,
                                                     20},
                                           BoundCase{"EffectsThatEndedLeaveRoom", 80, 2.2f, 80, 80, 80}),
                         [](const ::testing::TestParamInfo<BoundCase>& info)
                         { return std::string(info.param.name); });

} // namespace
