// The device buttons in the real game, played as a player does: press a device, press the button that
// appears. Switches flip and keep their button with the picture of the new state; one-shot devices start and
// lose it; the tank fires at every press.
#include "devices/auto.h"
#include "devices/lampa.h"
#include "devices/magnet.h"
#include "devices/vatromet.h"
#include "devices/zvucnik.h"
#include "engine/platform/audio.h"
#include "engine/render/render.h"
#include "figures/stick.h"
#include "hazards/metak1.h"
#include "tests/support/floor_world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

using namespace ragbox;
using ragbox::testing::DeviceWorld;

namespace
{

// A world with one device of a kind on the floor, pressed once so that its button shows.
struct PressedDevice
{
    explicit PressedDevice(const std::string& tmpl, float x = 0.0f)
    {
        device = &world.spawn(tmpl, x, -4.5f);
        world.seconds(1.0f);
        world.tap(*device);
    }

    // Presses a device button.
    void press(const std::string& button) { world.game.run("press " + button + "\nframes 1"); }

    DeviceWorld world;
    engine::Object* device = nullptr;
};

TEST(DeviceButtons, TheMagnetButtonSwitchesThePressedMagnetAndBackWithItsPicture)
{
    PressedDevice p("magnet1");
    display& world = p.world.controller();
    auto* m = p.device->getComponent<magnet>();
    ASSERT_EQ(p.world.shownButtons(), std::vector<std::string>{"magnetButton"});
    const engine::Sprite* first = p.world.pictureOn(world.magnetButton);

    p.press("magnetButton");
    EXPECT_TRUE(m->magnetOn);
    EXPECT_EQ(p.world.pictureOn(world.magnetButton), world.magnetOn[1]);
    EXPECT_EQ(p.world.shownButtons(), std::vector<std::string>{"magnetButton"})
        << "a switch keeps its button";
    p.press("magnetButton");
    EXPECT_FALSE(m->magnetOn);
    EXPECT_EQ(p.world.pictureOn(world.magnetButton), first);
}

TEST(DeviceButtons, WithTwoMagnetsTheButtonSwitchesOnlyThePressedOne)
{
    // Both inside the walls (x -15.5 to 5.5) and left of the inventory panel, which covers x 0 and more.
    PressedDevice p("magnet1", -4.0f);
    engine::Object& second = p.world.spawn("magnet1", -10.0f, -4.5f);
    p.world.seconds(1.0f);
    p.world.tap(second);
    p.press("magnetButton");
    EXPECT_TRUE(second.getComponent<magnet>()->magnetOn);
    EXPECT_FALSE(p.device->getComponent<magnet>()->magnetOn);
}

TEST(DeviceButtons, RainBelongsToTheWorldAndOutlivesItsMachine)
{
    PressedDevice p("kisaMasina1", -3.0f);
    display& world = p.world.controller();
    engine::Object& rain = *world.kisaParticle;
    engine::SoundSource& loop = *world.sources[2];
    ASSERT_FALSE(rain.activeSelf()) << "no rain until a machine starts it";

    p.press("kisaButton");
    EXPECT_TRUE(world.kis);
    EXPECT_TRUE(rain.activeSelf());
    EXPECT_TRUE(loop.isPlaying());
    EXPECT_EQ(p.world.pictureOn(world.kisaButton), world.magnetOn[1]);

    // The drops fall across the view, over the world.
    const engine::Object* drop = rain.child(0);
    ASSERT_NE(drop, nullptr);
    const float before = drop->position().y;
    p.world.game.frames(1, DeviceWorld::kFrame);
    EXPECT_LT(drop->position().y, before);
    EXPECT_EQ(drop->getComponent<engine::SpriteRenderer>()->sortingLayer, "front");

    // Deleting the machine leaves the rain on; another machine shows the rain's state and stops it.
    p.world.game.run("press deleteAllButton\nframes 1");
    EXPECT_TRUE(world.kis);
    EXPECT_TRUE(loop.isPlaying());
    engine::Object& other = p.world.spawn("kisaMasina1", 3.0f, -4.5f);
    p.world.seconds(1.0f);
    p.world.tap(other);
    EXPECT_EQ(p.world.pictureOn(world.kisaButton), world.magnetOn[1]);
    p.press("kisaButton");
    EXPECT_FALSE(world.kis);
    EXPECT_FALSE(rain.activeSelf());
    EXPECT_FALSE(loop.isPlaying());
    EXPECT_EQ(p.world.pictureOn(world.kisaButton), world.magnetOn[0]);
}

TEST(DeviceButtons, TheLoudspeakerPlaysADrawnTuneUntilStoppedAtOnce)
{
    PressedDevice p("zvucnik1");
    display& world = p.world.controller();
    auto* speaker = p.device->getComponent<zvucnik>();
    auto* music = p.device->getComponent<engine::SoundSource>();
    std::set<const engine::SoundClip*> tunes;
    for (int i = 0; i < 12; ++i)
    {
        p.press("zvucnikButton");
        EXPECT_TRUE(speaker->musicOn);
        EXPECT_TRUE(music->isPlaying());
        EXPECT_EQ(p.world.pictureOn(world.zvucnikButton), world.magnetOn[1]);
        tunes.insert(music->clip);
        p.world.seconds(0.3f);
        p.press("zvucnikButton");
        EXPECT_FALSE(speaker->musicOn);
        EXPECT_FALSE(music->isPlaying()) << "stopping stops the music at once";
        EXPECT_EQ(p.world.pictureOn(world.zvucnikButton), world.magnetOn[0]);
    }
    const std::set<const engine::SoundClip*> all(world.musicZvucnik.begin(), world.musicZvucnik.end());
    EXPECT_EQ(tunes, all) << "each start draws one of the three tunes";
}

TEST(DeviceButtons, TheLampButtonSwitchesItsLightAndPicture)
{
    PressedDevice p("lampa1");
    display& world = p.world.controller();
    auto* lamp = p.device->getComponent<lampa>();
    engine::Object& light = *p.device->child(0);
    auto* picture = p.device->getComponent<engine::SpriteRenderer>();
    EXPECT_EQ(p.world.pictureOn(world.lampaButton), world.lampaOn[0]) << "a dark lamp shows the off picture";
    ASSERT_FALSE(light.activeSelf());

    p.press("lampaButton");
    EXPECT_TRUE(lamp->lampaOn);
    EXPECT_TRUE(light.activeSelf());
    EXPECT_EQ(picture->sprite, world.lampaLight[0]);
    EXPECT_EQ(p.world.pictureOn(world.lampaButton), world.lampaOn[1]);
    p.press("lampaButton");
    EXPECT_FALSE(lamp->lampaOn);
    EXPECT_FALSE(light.activeSelf());
    EXPECT_EQ(picture->sprite, world.lampaLight[1]);
    EXPECT_EQ(p.world.pictureOn(world.lampaButton), world.lampaOn[0]);
}

TEST(DeviceButtons, TheRocketButtonLaunchesItAndGoes)
{
    PressedDevice p("vatromet1");
    p.world.game.soundsOn(*p.device);
    const float startY = p.device->position().y;
    p.press("vatrometButton");
    EXPECT_TRUE(p.device->getComponent<vatromet>()->go);
    EXPECT_TRUE(p.device->child(0)->activeSelf()) << "the flame shows in flight";
    EXPECT_EQ(p.world.game.soundsOn(*p.device), std::vector<std::string>{"rocketLaunch"});
    EXPECT_EQ(p.world.controller().globalVatromet.get(), nullptr);
    EXPECT_TRUE(p.world.shownButtons().empty());
    p.world.seconds(0.5f);
    EXPECT_GT(p.device->position().y, startY + 0.5f) << "it climbs";
}

TEST(DeviceButtons, TheCarButtonStartsADriveButNotASecondWhileItDrives)
{
    PressedDevice p("sanke1", -6.0f);
    auto* car = p.device->getComponent<auto_>();
    p.press("autoButton");
    EXPECT_TRUE(car->go);
    EXPECT_EQ(p.world.controller().globalautoGo.get(), nullptr);
    EXPECT_TRUE(p.world.shownButtons().empty());

    // Pressed again while it drives: the button shows, and pressing it changes nothing.
    p.world.seconds(0.5f);
    p.world.tap(*p.device);
    ASSERT_EQ(p.world.shownButtons(), std::vector<std::string>{"autoButton"});
    const float timer = car->timer;
    p.press("autoButton");
    EXPECT_TRUE(car->go);
    EXPECT_NEAR(car->timer, timer + DeviceWorld::kFrame, 1e-4f) << "the drive is not restarted";
    EXPECT_EQ(p.world.shownButtons(), std::vector<std::string>{"autoButton"});
    EXPECT_EQ(p.world.controller().globalautoGo.get(), p.device);

    // After the drive, the same button starts a new one.
    p.world.seconds(2.0f);
    ASSERT_FALSE(car->go);
    p.press("autoButton");
    EXPECT_TRUE(car->go);
    EXPECT_TRUE(p.world.shownButtons().empty());
}

// Every press of the tank's button fires a shell from its muzzle, with the shot and a flash.
TEST(DeviceButtons, TheTankFiresAtEveryPressFromItsTurnedMuzzle)
{
    PressedDevice p("top1", -4.0f);
    // Held in place, so that it keeps the angle it is given.
    p.device->getComponent<engine::RigidBody>()->setType(engine::BodyType::Kinematic);
    p.device->setPosition({-4.0f, -2.0f});
    std::set<engine::ObjectId> seen;
    for (int shot = 0; shot < 3; ++shot)
    {
        p.world.game.soundsOn(*p.world.game.find("tenkButton"));
        // Turn the tank a little more each time; its muzzle turns with it.
        const float angle = 10.0f * static_cast<float>(shot);
        p.device->setRotation(angle);
        const engine::Vec2 at = p.device->position();
        p.world.game.run("press tenkButton\nframes 1");
        engine::Object* shell = p.world.game.find("metak(Clone)");
        ASSERT_NE(shell, nullptr);
        EXPECT_TRUE(seen.insert(shell->id()).second) << "a new shell at each press";
        const engine::Vec2 muzzle = at + engine::rotate({2.7f, 0.85f}, angle);
        EXPECT_NEAR(shell->position().x, muzzle.x, 1e-3f);
        EXPECT_NEAR(shell->position().y, muzzle.y, 1e-3f);
        EXPECT_NEAR(shell->rotation(), angle, 1e-2f);
        EXPECT_EQ(shell->getComponent<metak1>()->father.get(), p.device);
        EXPECT_EQ(p.world.game.soundsOn(*p.world.game.find("tenkButton")),
                  std::vector<std::string>{"tankShot"});

        // The push leaves along the line from a point above the tank's centre that does not turn.
        p.world.game.frames(1, DeviceWorld::kFrame);
        const engine::Vec2 v = shell->getComponent<engine::RigidBody>()->velocity();
        const engine::Vec2 along = muzzle - engine::Vec2{at.x, at.y + 0.83f};
        EXPECT_NEAR(std::atan2(v.y, v.x), std::atan2(along.y, along.x), 0.05f);
        EXPECT_GT(v.length(), 50.0f);
        EXPECT_EQ(p.world.shownButtons(), std::vector<std::string>{"tenkButton"})
            << "the tank keeps its button";
        EXPECT_EQ(p.world.controller().globaltenkFire.get(), p.device);
    }
}

TEST(DeviceButtons, TheTankShellKillsAStandingFigureItHits)
{
    DeviceWorld world;
    world.game.run("spawn Stick 3 -1.5");
    world.seconds(1.5f);
    auto* figure = world.game.get<stick>("Stick(Clone)");
    ASSERT_TRUE(figure && figure->stay);
    engine::Object& tank = world.spawn("top1", -6.0f, -4.6f);
    world.seconds(1.0f);
    // Aim the shell at the figure's chest: the muzzle sits 0.85 above the tank's centre.
    tank.setPosition({-6.0f, figure->object().child(1)->position().y - 0.85f});
    tank.getComponent<engine::RigidBody>()->setType(engine::BodyType::Kinematic);
    world.tap({tank.position().x, tank.position().y - 0.3f});
    world.game.run("press tenkButton");
    world.seconds(0.5f);
    EXPECT_FALSE(figure->stay);
}

} // namespace
