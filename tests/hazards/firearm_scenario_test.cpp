// Firearms in the real game, played through the pointer: a held pistol turns to a standing figure a few units
// away and shoots it until it bleeds and dies; a firearm with nobody about still fires along its facing; one
// that lies on the floor never fires.
#include "engine/render/render.h"
#include "hazards/metak1.h"
#include "hazards/puska.h"
#include "tests/support/case_names.h"
#include "tests/support/floor_world.h"
#include "world/stick_press.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <set>
#include <sstream>
#include <vector>

using namespace ragbox;
using ragbox::testing::WeaponWorld;

namespace
{

// Grabs an object where it lies and carries it to a world point, a little each frame, then holds it there.
void grabAndCarry(WeaponWorld& world, const engine::Object& item, engine::Vec2 to)
{
    const engine::Vec2 from = item.position();
    std::ostringstream s;
    s << "pointer down " << from.x << " " << from.y << "\nframes 1\n";
    constexpr int kSteps = 30;
    for (int i = 1; i <= kSteps; ++i)
    {
        const engine::Vec2 at = from + (to - from) * (static_cast<float>(i) / kSteps);
        s << "pointer move " << at.x << " " << at.y << "\nframes 1\n";
    }
    world.game.run(s.str());
}

std::vector<engine::Object*> bullets(WeaponWorld& world)
{
    std::vector<engine::Object*> found;
    for (const auto& o : world.game.engine().scene().objects())
    {
        if (o->name == "metak(Clone)" && !o->destroyRequested())
        {
            found.push_back(o.get());
        }
    }
    return found;
}

} // namespace

TEST(FirearmScenario, HeldPistolShootsAStandingFigureUntilItBleedsAndDies)
{
    WeaponWorld world;
    stick& figure = world.standingFigure(3.0f);
    engine::Object& pistol = world.spawn("puska1", -1.0f, -5.0f);
    world.game.run("seconds 1");
    ASSERT_TRUE(figure.stay);

    grabAndCarry(world, pistol, {0.0f, -4.6f});
    ASSERT_TRUE(pistol.getComponent<stickPress>()->press);

    // The pistol faces the figure: its +x axis points at the nearest body part.
    const engine::Object* target = world.controller().getNearestStick(pistol.position());
    ASSERT_NE(target, nullptr);
    const engine::Vec2 towards = target->position() - pistol.position();
    EXPECT_NEAR(pistol.rotation(), std::atan2(towards.y, towards.x) * 57.29578f, 5.0f);

    // Three hits of 4 take a figure from 10 below 0; each shot is half a second apart.
    int bloodSeen = 0;
    for (int frame = 0; frame < 60 * 4 && figure.stay; ++frame)
    {
        world.game.run("frames 1");
        bloodSeen = std::max(bloodSeen, world.count("blood(Clone)"));
    }
    EXPECT_FALSE(figure.stay) << "health " << figure.health;
    EXPECT_LE(figure.health, 0);
    EXPECT_GE(bloodSeen, 1);
    world.game.run("pointer up 0 -4.6\nframes 1");
}

TEST(FirearmScenario, HeldFirearmWithNobodyAboutFiresEveryHalfSecondAlongItsFacing)
{
    WeaponWorld world;
    engine::Object& rifle = world.spawn("puska6", 0.0f, -5.0f);
    world.game.run("seconds 1");
    grabAndCarry(world, rifle, {-2.0f, -3.0f});
    std::set<engine::ObjectId> seen;
    for (const engine::Object* b : bullets(world))
    {
        seen.insert(b->id());
    }
    const float before = rifle.getComponent<puska>()->timer;
    // 2.1 s of holding from a clock at `before`: one shot for every 0.5 s that passes.
    int fired = 0;
    for (int frame = 0; frame < 126; ++frame)
    {
        world.game.run("frames 1");
        for (const engine::Object* b : bullets(world))
        {
            if (seen.insert(b->id()).second)
            {
                ++fired;
                // A new bullet sits ahead of the rifle and flies off along its facing.
                const engine::Vec2 along = engine::rotate({1.0f, 0.0f}, rifle.rotation());
                const engine::Vec2 v = b->getComponent<engine::RigidBody>()->velocity();
                EXPECT_GT(v.x * along.x + v.y * along.y, 50.0f);
                EXPECT_EQ(b->getComponent<metak1>()->father.get(), &rifle);
            }
        }
    }
    EXPECT_EQ(fired, static_cast<int>((before + 2.1f) / 0.5f));

    world.game.run("seconds 1.6");
    EXPECT_LE(bullets(world).size(), 3u) << "each bullet goes 1.5 s after it was fired";
}

TEST(FirearmScenario, FirearmLyingOnTheFloorNeverFires)
{
    WeaponWorld world;
    world.standingFigure(2.0f);
    engine::Object& pistol = world.spawn("puska1", -1.0f, -5.0f);
    world.game.run("seconds 2");
    EXPECT_EQ(world.count("metak(Clone)"), 0);
    EXPECT_FLOAT_EQ(pistol.getComponent<puska>()->timer, 0.0f);
}

struct UprightCase
{
    const char* weapon;
    float figureX; // the figure stands left or right of where the weapon is held
};

void PrintTo(const UprightCase& c, std::ostream* os)
{
    *os << c.weapon << (c.figureX < 0.0f ? " aimed left" : " aimed right");
}

class HeldWeaponPicture : public ::testing::TestWithParam<UprightCase>
{
};

// A weapon aimed at a figure on its left is turned half round; its picture must still show its top side up
// (a pistol's grip below its barrel), not hang upside down.
TEST_P(HeldWeaponPicture, KeepsItsTopSideUpWhicheverSideTheFigureIsOn)
{
    const UprightCase& c = GetParam();
    WeaponWorld world;
    world.standingFigure(c.figureX);
    engine::Object& weapon = world.spawn(c.weapon, 0.0f, -5.0f);
    world.game.run("seconds 1");
    grabAndCarry(world, weapon, {0.0f, -3.0f});
    ASSERT_TRUE(weapon.getComponent<stickPress>()->press);

    const engine::Vec2 facing = engine::rotate({1.0f, 0.0f}, weapon.rotation());
    EXPECT_GT(facing.x * c.figureX, 0.0f) << "the weapon points at the figure";
    const auto* picture = weapon.getComponent<engine::SpriteRenderer>();
    ASSERT_NE(picture, nullptr);
    const engine::Vec2 pictureUp = engine::rotate({0.0f, picture->flipY ? -1.0f : 1.0f}, weapon.rotation());
    EXPECT_GT(pictureUp.y, 0.0f) << "rotation " << weapon.rotation() << ", flipY " << picture->flipY;
    world.game.run("pointer up 0 -3\nframes 1");
}

INSTANTIATE_TEST_SUITE_P(Sides, HeldWeaponPicture,
                         ::testing::Values(UprightCase{"puska1", -3.0f}, UprightCase{"puska1", 3.0f},
                                           UprightCase{"noz1", -3.0f}, UprightCase{"soker1", 3.0f}),
                         ::ragbox::testing::PrintedCaseName());

// Held straight above a figure, the aim wavers about the vertical as the hand shakes: the picture keeps to
// one side instead of flickering between its two mirror images.
TEST(HeldWeaponSide, HeldAboveAFigureDoesNotFlickerBetweenSides)
{
    WeaponWorld world;
    stick& figure = world.standingFigure(0.0f);
    engine::Object& pistol = world.spawn("puska1", 2.0f, -5.0f);
    world.game.run("seconds 1");
    const float above = figure.object().children()[0]->position().x;
    grabAndCarry(world, pistol, {above, -1.5f});
    ASSERT_TRUE(pistol.getComponent<stickPress>()->press);
    const auto* picture = pistol.getComponent<engine::SpriteRenderer>();
    ASSERT_NE(picture, nullptr);

    int changes = 0;
    bool side = picture->flipY;
    for (int frame = 0; frame < 60; ++frame)
    {
        std::ostringstream s;
        s << "pointer move " << above + ((frame / 4) % 2 == 0 ? 0.06f : -0.06f) << " -1.5\nframes 1";
        world.game.run(s.str());
        changes += picture->flipY != side ? 1 : 0;
        side = picture->flipY;
    }
    EXPECT_EQ(changes, 0);
    world.game.run("pointer up 0 -1.5\nframes 1");
}
