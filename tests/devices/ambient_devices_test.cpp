// The ambient devices in the real game: the magnet's pull, the loudspeaker's pulse, the rocket's flight, the
// car's drive and the juice machine's bottles, each with its timer.
#include "devices/auto.h"
#include "devices/magnet.h"
#include "devices/masina_za_sok.h"
#include "devices/vatromet.h"
#include "devices/zvucnik.h"
#include "engine/render/render.h"
#include "tests/support/floor_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace ragbox;
using ragbox::testing::DeviceWorld;

namespace
{

// A magnet that is on pulls every body near it with a force of 80 N.
constexpr float kMagnetPull = 80.0f;

// The radius of a floating body's circle (the circle collider's own default).
constexpr float kBodyRadius = 0.5f;

// A loose 1 kg body floating at a point (no gravity in these tests), with a circle collider of its own.
engine::Object& floatingBody(DeviceWorld& world, const std::string& name, engine::Vec2 at,
                             engine::Object* parent = nullptr)
{
    engine::Scene& scene = world.game.scene();
    engine::Object& o = scene.createObject(name, parent);
    o.setPosition(at);
    scene.addComponent<engine::RigidBody>(o);
    scene.addComponent<engine::CircleCollider>(o);
    return o;
}

engine::Vec2 velocityOf(const engine::Object& o)
{
    return o.getComponent<engine::RigidBody>()->velocity();
}

// The change of velocity one frame of one magnet's pull gives a 1 kg body: 80 N for one 0.02 s step.
constexpr float kPullStep = kMagnetPull * DeviceWorld::kFrame;

class MagnetWorld : public ::testing::Test
{
  protected:
    MagnetWorld() { world.game.physics().setGravity({0.0f, 0.0f}); }

    // Places a magnet that floats too, still off.
    engine::Object& magnetAt(engine::Vec2 at)
    {
        engine::Object& m = world.spawn("magnet1", at.x, at.y);
        m.getComponent<engine::RigidBody>()->setVelocity({});
        return m;
    }

    static void switchOn(engine::Object& m) { m.getComponent<magnet>()->magnetOn = true; }

    // One frame gives the push, the next frame's step applies it.
    void pullOnce() { world.game.frames(2, DeviceWorld::kFrame); }

    DeviceWorld world;
};

TEST_F(MagnetWorld, PullsAsHardAtTheEdgeOfItsReachAsBesideItAndNothingBeyond)
{
    // The reach counts to the nearest point of a body's collider.
    engine::Object& near = floatingBody(world, "near", {1.5f, 5.0f});
    engine::Object& edge = floatingBody(world, "edge", {-(10.95f + kBodyRadius), 5.0f});
    engine::Object& beyond = floatingBody(world, "beyond", {0.0f, 5.0f + 11.05f + kBodyRadius});
    switchOn(magnetAt({0.0f, 5.0f}));
    pullOnce();

    EXPECT_NEAR(velocityOf(near).x, -kPullStep, 1e-3f);
    EXPECT_NEAR(velocityOf(near).y, 0.0f, 1e-3f);
    EXPECT_NEAR(velocityOf(edge).x, kPullStep, 1e-3f);
    EXPECT_NEAR(velocityOf(beyond).length(), 0.0f, 1e-6f);
}

TEST_F(MagnetWorld, LeavesBloodAloneAndPullsEveryOtherBody)
{
    // A blood effect's root and its droplet, and a body that is only named like a droplet.
    engine::Object& effect = floatingBody(world, "blood(Clone)", {2.0f, 3.0f});
    engine::Object& droplet = floatingBody(world, "Drop0", {3.0f, 4.0f}, &effect);
    engine::Object& lookalike = floatingBody(world, "Drop0", {-3.0f, 3.0f});
    world.game.run("spawn crate -2 5\nspawn metak 0 7");
    engine::Object& crate = *world.game.find("crate(Clone)");
    engine::Object& bullet = *world.game.find("metak(Clone)");
    crate.getComponent<engine::RigidBody>()->setVelocity({});
    bullet.setActive(true);
    engine::Object& m = magnetAt({0.0f, 5.0f});
    switchOn(m);
    pullOnce();

    EXPECT_NEAR(velocityOf(effect).length(), 0.0f, 1e-6f) << "blood is never pulled";
    EXPECT_NEAR(velocityOf(droplet).length(), 0.0f, 1e-6f);
    EXPECT_NEAR(velocityOf(lookalike).length(), kPullStep, 1e-3f);
    EXPECT_NEAR(velocityOf(crate).x, kPullStep, 1e-3f);
    EXPECT_LT(velocityOf(bullet).y, -0.5f) << "bullets are pulled too";
    EXPECT_NEAR(velocityOf(m).length(), 0.0f, 1e-6f) << "the magnet does not pull itself";
}

TEST_F(MagnetWorld, TwoMagnetsPullIndependently)
{
    engine::Object& between = floatingBody(world, "between", {0.0f, 5.0f});
    engine::Object& one = magnetAt({-3.0f, 5.0f});
    engine::Object& other = magnetAt({0.0f, 8.0f});
    switchOn(one);
    switchOn(other);
    pullOnce();
    EXPECT_NEAR(velocityOf(between).x, -kPullStep, 1e-3f);
    EXPECT_NEAR(velocityOf(between).y, kPullStep, 1e-3f);

    // The push of the frame in which it goes off still acts in the next step; then only the other pulls.
    other.getComponent<magnet>()->magnetOn = false;
    world.game.frames(1, DeviceWorld::kFrame);
    between.getComponent<engine::RigidBody>()->setVelocity({});
    world.game.frames(1, DeviceWorld::kFrame);
    EXPECT_NEAR(velocityOf(between).x, -kPullStep, 1e-3f);
    // The body has drifted a little towards both, so the one pull left is nearly, not exactly, along -x.
    EXPECT_NEAR(velocityOf(between).y, 0.0f, 0.1f) << "the magnet switched off pulls no more";
}

TEST(Loudspeaker, PulsesEveryFifthOfASecondWhilePlayingAndKeepsItsPictureWhenStopped)
{
    DeviceWorld world;
    engine::Object& speaker = world.spawn("zvucnik1", 0.0f, -5.0f);
    const display& controller = world.controller();
    auto* picture = speaker.getComponent<engine::SpriteRenderer>();
    auto* behaviour = speaker.getComponent<zvucnik>();
    world.seconds(1.0f);
    EXPECT_EQ(picture->sprite, controller.zvucnik[0]) << "silent, it does not pulse";

    behaviour->musicOn = true;
    std::vector<int> changes; // frames at which the picture changed
    const engine::Sprite* last = picture->sprite;
    for (int frame = 1; frame <= 50; ++frame)
    {
        world.game.frames(1, DeviceWorld::kFrame);
        if (picture->sprite != last)
        {
            changes.push_back(frame);
            last = picture->sprite;
        }
    }
    // A change once the timer exceeds 0.2 s: the 11th frame of 0.02 s, then every 11 frames.
    ASSERT_GE(changes.size(), 4u);
    EXPECT_NEAR(changes[0], 11, 1);
    for (std::size_t i = 1; i < changes.size(); ++i)
    {
        EXPECT_NEAR(changes[i] - changes[i - 1], 11, 1);
    }
    EXPECT_EQ(picture->sprite, controller.zvucnik[changes.size() % 2]);

    behaviour->musicOn = false;
    const engine::Sprite* stoppedOn = picture->sprite;
    world.seconds(1.0f);
    EXPECT_EQ(picture->sprite, stoppedOn);
}

TEST(FireworksRocket, ClimbsForASecondThenBangsOnceAndIsGoneASecondLater)
{
    DeviceWorld world;
    engine::Object& rocket = world.spawn("vatromet1", 0.0f, -5.0f);
    world.seconds(1.0f);
    world.game.soundsOn(rocket);
    const float startY = rocket.position().y;
    rocket.getComponent<vatromet>()->go = true;
    rocket.child(0)->setActive(true); // as its button does at launch

    world.seconds(0.98f);
    EXPECT_TRUE(rocket.getComponent<vatromet>()->go);
    EXPECT_GT(rocket.position().y, startY + 1.0f) << "it climbs";
    EXPECT_GT(velocityOf(rocket).y, 0.0f);
    EXPECT_TRUE(world.game.soundsOn(rocket).empty());

    world.seconds(0.06f);
    EXPECT_FALSE(rocket.getComponent<vatromet>()->go);
    EXPECT_EQ(world.game.soundsOn(rocket), std::vector<std::string>{"rocketBang"});
    EXPECT_FALSE(rocket.child(0)->activeSelf()) << "the flame is out";
    EXPECT_FALSE(rocket.getComponent<engine::SpriteRenderer>()->visible);

    world.seconds(0.9f);
    EXPECT_EQ(world.count("vatromet1(Clone)"), 1) << "it lingers, unseen";
    EXPECT_TRUE(world.game.soundsOn(rocket).empty()) << "one bang only";
    world.seconds(0.2f);
    EXPECT_EQ(world.count("vatromet1(Clone)"), 0);
}

TEST(Car, DrivesToTheRightForJustOverTwoSecondsThenCanStartAgain)
{
    DeviceWorld world;
    engine::Object& car = world.spawn("sanke1", -8.0f, -5.0f);
    world.seconds(1.0f);
    auto* drive = car.getComponent<auto_>();
    const float startX = car.position().x;
    drive->go = true;

    world.seconds(1.0f);
    EXPECT_TRUE(drive->go);
    EXPECT_GT(velocityOf(car).x, 1.0f) << "it drives right";
    EXPECT_GT(car.position().x, startX + 0.5f);
    world.seconds(0.96f);
    EXPECT_TRUE(drive->go);
    world.seconds(0.1f);
    EXPECT_FALSE(drive->go);
    EXPECT_EQ(drive->timer, 0.0f);

    // Parked, it slows and nothing pushes it; started again, it drives again.
    world.seconds(3.0f);
    const float parkedX = car.position().x;
    world.seconds(0.5f);
    EXPECT_NEAR(car.position().x, parkedX, 0.3f);
    drive->go = true;
    world.seconds(0.5f);
    EXPECT_TRUE(drive->go);
    EXPECT_GT(drive->timer, 0.4f);
}

TEST(JuiceMachine, EveryThirdPressThrowsOneToThreeBottlesThatTheDeleteAllButtonRemoves)
{
    DeviceWorld world;
    engine::Object& machine = world.spawn("masinaZaSok1", 0.0f, -3.5f);
    world.seconds(1.0f);
    auto* counter = machine.getComponent<masinaZaSok>();
    const display& controller = world.controller();
    const std::set<const engine::Sprite*> looks(controller.sokFlasicaSprite.begin(),
                                                controller.sokFlasicaSprite.end());
    std::set<int> counts;
    std::set<const engine::Sprite*> seen;
    int total = 0;
    for (int round = 0; round < 12; ++round)
    {
        counter->increaseClick();
        counter->increaseClick();
        EXPECT_EQ(world.count("sokFlasica(Clone)"), total) << "two presses throw nothing";
        counter->increaseClick();
        EXPECT_EQ(counter->clicks, 0);
        const int thrown = world.count("sokFlasica(Clone)") - total;
        counts.insert(thrown);
        total += thrown;
        for (const auto& o : world.game.scene().objects())
        {
            if (o->name == "sokFlasica(Clone)")
            {
                EXPECT_TRUE(o->activeSelf());
                seen.insert(o->getComponent<engine::SpriteRenderer>()->sprite);
            }
        }
    }
    EXPECT_EQ(counts, (std::set<int>{1, 2, 3}));
    EXPECT_EQ(seen, looks) << "every bottle has one of the four looks, and each look comes up";
    counter->increaseClick();
    EXPECT_EQ(counter->clicks, 1) << "the fourth press counts anew";

    // The bottles fly out of the top, clear of the machine.
    world.seconds(0.5f);
    EXPECT_EQ(world.count("sokFlasica(Clone)"), total);
    world.game.run("press deleteAllButton\nframes 1");
    EXPECT_EQ(world.count("sokFlasica(Clone)"), 0);
    EXPECT_EQ(world.count("masinaZaSok1(Clone)"), 0);
}

} // namespace
