// Blood in the running game: droplets land on the floor, fly through each other and through figures, so a
// pile of splashes after a chain of blasts costs no more than the droplets themselves.
#include "engine/physics/physics.h"
#include "engine/scene/object.h"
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
