// What a weapon or a bullet does when it touches something: the melee table and the bullet table by name, the
// body-part test, the cooldown, and the weapons that do nothing (lying free, the hand lamp, a firearm).
// Contacts are delivered straight to the behaviour, on a figure standing in the real scene.
#include "engine/platform/audio.h"
#include "engine/scene/scene.h"
#include "hazards/metak1.h"
#include "hazards/puska.h"
#include "tests/support/figure_play.h"
#include "tests/support/floor_world.h"
#include "world/stick_press.h"

#include <gtest/gtest.h>

#include <string>

using namespace ragbox;
using ragbox::testing::deathCriesIn;
using ragbox::testing::isDeathCry;
using ragbox::testing::torsoOf;
using ragbox::testing::touching;
using ragbox::testing::WeaponWorld;

namespace
{

// Death cries played since the last dump (each dump starts the sound log afresh).
int deathCries(WeaponWorld& world)
{
    // Taking the dump also empties the log, so a second call counts only what was played after the
    // first. Tests dump once before the blow so that sounds from spawning and settling are not
    // counted.
    return deathCriesIn(world.game.dump());
}

// Sets the pressed flag directly instead of dragging with the pointer, so the item counts as held
// to the contact code while it stays where it was spawned.
void hold(engine::Object& item, bool held = true)
{
    item.getComponent<stickPress>()->press = held;
}

// Looks the object up by name alone and compares no distances, so the result is only unambiguous
// while a single blood object exists. The result is null when there is none.
engine::Object* nearestBlood(WeaponWorld& world)
{
    return world.game.find("blood(Clone)");
}

} // namespace

// ---------------------------------------------------------------------------------------------------------
// Melee weapons on a standing figure.

struct MeleeCase
{
    const char* weapon;
    // The damage is 10 minus this value: 6 stands for a blow of 4, and 0 for one that takes
    // everything.
    int healthAfter;   // of a standing figure at 10
    bool knockedDown;  // stay becomes false
    bool fallsApart;   // joint becomes false
    bool bleeds;       // blood at the contact point
    bool flashes;      // the electric flash on the torso
    const char* sound; // the weapon's own clip
};

// Holds no state of its own. Each row builds a fresh world in the test body, so neither wounds nor
// cooldowns carry over from one weapon to the next.
class MeleeTable : public ::testing::TestWithParam<MeleeCase>
{
};

// Weapon and figure stand four units apart and the contact is handed over by a direct call, so the
// outcome depends on the row and not on how the physics would have made them meet.
TEST_P(MeleeTable, HeldWeaponStrikesAStandingFigure)
{
    const MeleeCase& row = GetParam();
    WeaponWorld world;
    stick& figure = world.standingFigure(2.0f);
    engine::Object& weapon = world.spawn(row.weapon, -2.0f, -4.0f);
    hold(weapon);
    world.game.dump(); // starts the sound log afresh

    // A point chosen by the test rather than read from either object. The blood check below can
    // therefore tell the contact point from the position of the torso or the weapon.
    const engine::Vec2 wound{2.05f, -4.3f};
    weapon.getComponent<puska>()->onCollisionEnter(touching(weapon, torsoOf(figure), wound));
    // Read before the next frame runs, so the cry and the weapon's own clip must already have been
    // logged by the contact call itself.
    const auto dump = world.game.dump();
    world.game.run("frames 1");

    EXPECT_EQ(figure.health, row.healthAfter);
    // A figure stays standing only if the row does not knock it down and health is left: noz1
    // gives true with 6 left, soker1 gives false with 0.
    EXPECT_EQ(figure.stay, !row.knockedDown && row.healthAfter > 0);
    EXPECT_EQ(figure.joint, !row.fallsApart);
    int cries = 0;
    int own = 0;
    for (const auto& s : dump["sounds"])
    {
        cries += isDeathCry(s["clip"].get<std::string>()) ? 1 : 0;
        own += s["clip"] == row.sound ? 1 : 0;
    }
    EXPECT_EQ(cries, 1) << "a standing figure cries once";
    EXPECT_EQ(own, 1) << "the weapon plays its own sound";
    EXPECT_EQ(world.count("blood(Clone)"), row.bleeds ? 1 : 0);
    if (row.bleeds)
    {
        const engine::Vec2 at = nearestBlood(world)->position();
        EXPECT_NEAR(at.x, wound.x, 1e-4f);
        EXPECT_NEAR(at.y, wound.y, 1e-4f);
    }
    EXPECT_EQ(world.count("struja(Clone)"), row.flashes ? 1 : 0);
}

// The rows fall into damage steps of 1, 2, 3, 4, 5 and 10. The two that take all 10 differ in
// effect: soker1 flashes without blood and leaves the joints whole, while busilica1 bleeds and
// takes the figure apart. Weapon names serve directly as test names because they hold only letters
// and digits; a new name with other characters would need converting, as in the bullet table.
INSTANTIATE_TEST_SUITE_P(
    EveryMeleeWeapon, MeleeTable,
    ::testing::Values(MeleeCase{"noz1", 6, false, false, true, false, "stabKnife"},
                      MeleeCase{"noz2", 6, false, false, true, false, "stabHuntingKnife"},
                      MeleeCase{"koplje1", 6, false, false, true, false, "stabSpear"},
                      MeleeCase{"mac1", 6, false, false, true, false, "slashSword"},
                      MeleeCase{"kopljevatra1", 6, false, false, true, false, "stabFireSpear"},
                      MeleeCase{"vila1", 6, false, false, true, false, "stabPitchfork"},
                      MeleeCase{"suriken1", 7, false, false, true, false, "hitShuriken"},
                      MeleeCase{"rukaIron1", 7, false, false, true, false, "hitIronFist"},
                      MeleeCase{"testera1", 7, false, false, true, false, "cutSaw"},
                      MeleeCase{"cekic1", 7, false, false, true, false, "hitHammer"},
                      MeleeCase{"staka", 7, false, false, true, false, "hitCrutch"},
                      MeleeCase{"sekira1", 5, false, false, true, false, "chopAxe"},
                      MeleeCase{"palicaBodljikava1", 5, false, false, true, false, "hitSpikedBat"},
                      MeleeCase{"drill1", 8, false, false, true, false, "drillCordless"},
                      MeleeCase{"rukavica1", 9, false, false, true, false, "hitGlove"},
                      MeleeCase{"soker1", 0, true, false, false, true, "zapStunGun"},
                      MeleeCase{"busilica1", 0, true, true, true, false, "drillPower"}),
    [](const ::testing::TestParamInfo<MeleeCase>& info) { return std::string(info.param.weapon); });

TEST(MeleeWeapon, OnALimpFigureOnlySoundAndBloodOrFlash)
{
    // Names in no row and limp figures: no damage; the figure's state decides only the cry.
    struct Case
    {
        const char* weapon;
        bool bleeds;
        bool flashes;
        bool fallsApart;
    };
    for (const Case& c : {Case{"noz1", true, false, false}, Case{"soker1", false, true, false},
                          Case{"busilica1", true, false, true}})
    {
        SCOPED_TRACE(c.weapon);
        WeaponWorld world;
        stick& figure = world.standingFigure(2.0f);
        // Makes the figure limp before the blow. The dump further down comes after this call, so a
        // sound made by going limp could not be mistaken for a cry caused by the weapon.
        figure.stayOff();
        engine::Object& weapon = world.spawn(c.weapon, -2.0f, -4.0f);
        hold(weapon);
        world.game.dump();
        weapon.getComponent<puska>()->onCollisionEnter(touching(weapon, torsoOf(figure), {2.0f, -4.5f}));
        world.game.run("frames 1");
        EXPECT_EQ(deathCries(world), 0);
        // A limp figure is already at 0, and the blow must not push the value below that.
        EXPECT_EQ(figure.health, 0);
        EXPECT_EQ(world.count("blood(Clone)"), c.bleeds ? 1 : 0);
        EXPECT_EQ(world.count("struja(Clone)"), c.flashes ? 1 : 0);
        EXPECT_EQ(figure.joint, !c.fallsApart) << "the drill takes even a limp figure apart";
    }
}

TEST(MeleeWeapon, HurtsAtMostOncePerCooldown)
{
    WeaponWorld world;
    stick& figure = world.standingFigure(2.0f);
    engine::Object& knife = world.spawn("noz1", -2.0f, -4.0f);
    hold(knife);
    auto* blade = knife.getComponent<puska>();
    // Delivers the same contact on every call, so whether a call hurts depends only on the time
    // passed since the last blow that counted.
    const auto hit = [&] { blade->onCollisionEnter(touching(knife, torsoOf(figure), {2.0f, -4.5f})); };

    hit();
    hit(); // the same step: cooling down
    EXPECT_EQ(figure.health, 6);
    // The cooldown ends at the first step at which more than 0.2 s have gathered: the 11th of 0.02 s.
    world.game.run("frames 1"); // a frame of 1/60 s runs no step or one
    // Strikes before every frame and stops as soon as one blow lands, so a third cannot follow.
    // Eleven steps of 0.02 s make 0.22 s, about 14 frames of 1/60 s; the limit of 20 leaves a
    // margin and ends the loop even if the cooldown never does.
    for (int step = 0; step < 20 && figure.health == 6; ++step)
    {
        hit();
        world.game.run("frames 1");
    }
    // Two blows of 4 have counted: 10, then 6, then 2.
    EXPECT_EQ(figure.health, 2);
    EXPECT_GE(world.count("blood(Clone)"), 2) << "each hit bleeds";
}

TEST(MeleeWeapon, DoesNothingWhenLyingFreeOrWhenItIsTheLampOrAFirearm)
{
    for (const char* item : {"noz1", "handlampa1", "puska1"})
    {
        SCOPED_TRACE(item);
        WeaponWorld world;
        stick& figure = world.standingFigure(2.0f);
        engine::Object& weapon = world.spawn(item, -2.0f, -4.0f);
        // Compared as a std::string because comparing two char pointers would compare addresses,
        // not text.
        hold(weapon, std::string(item) != "noz1"); // the knife lies free; the others are held
        world.game.dump();
        weapon.getComponent<puska>()->onCollisionEnter(touching(weapon, torsoOf(figure), {2.0f, -4.5f}));
        world.game.run("frames 1");
        EXPECT_EQ(figure.health, 10);
        EXPECT_EQ(deathCries(world), 0);
        EXPECT_EQ(world.count("blood(Clone)"), 0);
    }
}

// ---------------------------------------------------------------------------------------------------------
// The bullet table.

struct BulletCase
{
    // The object's full name, including the "(Clone)" that spawning adds.
    const char* shooter; // object name of the bullet's father; empty: none
    int damage;
};

// Stateless like the melee fixture: every shooter gets a new figure and an unused bullet.
class BulletTable : public ::testing::TestWithParam<BulletCase>
{
};

TEST_P(BulletTable, BulletFromShooterHurtsAStandingFigure)
{
    const BulletCase& row = GetParam();
    WeaponWorld world;
    stick& figure = world.standingFigure(2.0f);
    engine::Object& bullet = world.spawn("metak", -2.0f, -3.0f);
    // The first character of an empty string is the terminator, so the row without a shooter
    // leaves father unset and checks that a bullet without one still works.
    if (*row.shooter)
    {
        // A bare object with nothing but a name is enough, which shows that the damage is looked
        // up by the shooter's name and not by its components.
        bullet.getComponent<metak1>()->father = &world.game.engine().scene().createObject(row.shooter);
    }
    world.game.dump();
    bullet.getComponent<metak1>()->onCollisionEnter(
        touching(bullet, *figure.object().child(0), {2.0f, -3.8f}));
    world.game.run("frames 1");
    // For puska4(Clone) this is 10 - 3 = 7; for top1(Clone) it is 10 - 10 = 0.
    EXPECT_EQ(figure.health, 10 - row.damage);
    EXPECT_EQ(deathCries(world), 1) << "a standing figure cries, whoever fired";
    EXPECT_EQ(world.count("blood(Clone)"), 1) << "it bleeds, whoever fired";
}

// The row "puska1" without the suffix expects 0 where "puska1(Clone)" expects 4, so the whole name
// has to match. A shooter in no row costs no health, yet the cry and the blood are still expected.
INSTANTIATE_TEST_SUITE_P(EveryShooter, BulletTable,
                         ::testing::Values(BulletCase{"puska1(Clone)", 4}, BulletCase{"puska2(Clone)", 4},
                                           BulletCase{"puska3(Clone)", 4}, BulletCase{"puska4(Clone)", 3},
                                           BulletCase{"puska5(Clone)", 3}, BulletCase{"puska6(Clone)", 4},
                                           BulletCase{"puska7(Clone)", 4}, BulletCase{"puska8(Clone)", 3},
                                           BulletCase{"top1(Clone)", 10}, BulletCase{"puska1", 0},
                                           BulletCase{"noz1(Clone)", 0}, BulletCase{"", 0}),
                         [](const ::testing::TestParamInfo<BulletCase>& info)
                         {
                             // Test names may hold only letters, digits and underscores and must
                             // not be empty or repeated. "puska1(Clone)" becomes "puska1_Clone_",
                             // which stays distinct from "puska1", and the empty shooter becomes
                             // "none".
                             std::string name;
                             for (const char* c = info.param.shooter; *c; ++c)
                             {
                                 // The cast is needed because std::isalnum is undefined for
                                 // negative char values.
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             }
                             return name.empty() ? std::string("none") : name;
                         });

TEST(Bullet, HurtsOnlyTheFirstFigureItStrikesAndWallsDoNotUseItUp)
{
    WeaponWorld world;
    stick& first = world.standingFigure(2.0f);
    stick& second = world.standingFigure(-2.0f);
    engine::Object& bullet = world.spawn("metak", 0.0f, -3.0f);
    auto* flight = bullet.getComponent<metak1>();
    // Spawning names the object "puska5(Clone)", which is the row worth 3 damage.
    flight->father = &world.spawn("puska5", -5.0f, -5.0f);
    engine::Object* wall = world.game.find("WallLeft");
    ASSERT_NE(wall, nullptr);
    // The order matters: the wall comes first to show that it leaves the bullet live, then the
    // first figure uses it up, and the second must get neither a wound nor blood.
    flight->onCollisionEnter(touching(bullet, *wall, {-8.0f, -3.0f}));
    flight->onCollisionEnter(touching(bullet, *first.object().child(3), {2.0f, -4.0f}));
    flight->onCollisionEnter(touching(bullet, *second.object().child(3), {-2.0f, -4.0f}));
    world.game.run("frames 1");
    EXPECT_EQ(first.health, 7);
    EXPECT_EQ(second.health, 10);
    EXPECT_EQ(world.count("blood(Clone)"), 1);
}

TEST(Bullet, OnALimpFigureBleedsWithoutCryOrDamageAndIsUsedUp)
{
    WeaponWorld world;
    stick& limp = world.standingFigure(2.0f);
    limp.stayOff();
    engine::Object& bullet = world.spawn("metak", 0.0f, -3.0f);
    auto* flight = bullet.getComponent<metak1>();
    // The strongest row of the table, so the missing damage and cry come from the figure being
    // limp and not from a weak shooter.
    flight->father = &world.game.engine().scene().createObject("top1(Clone)");
    world.game.dump();
    flight->onCollisionEnter(touching(bullet, *limp.object().child(2), {2.0f, -4.0f}));
    // The same contact again: a single blood object afterwards proves that the first one used the
    // bullet up, even though it did no damage.
    flight->onCollisionEnter(touching(bullet, *limp.object().child(2), {2.0f, -4.0f}));
    world.game.run("frames 1");
    EXPECT_EQ(limp.health, 0);
    EXPECT_EQ(deathCries(world), 0);
    EXPECT_EQ(world.count("blood(Clone)"), 1);
}

TEST(Bullet, TurnsAboutThePointItIsFiredFrom)
{
    WeaponWorld world;
    engine::Object& bullet = world.spawn("metak", 1.5f, 2.0f);
    const engine::Vec2 at = bullet.position();
    const float facing = bullet.rotation();
    // The pivot lies 0.5 to the left of the bullet. A quarter turn carries the offset (0.5, 0) to
    // (0, 0.5), so a bullet at (1.5, 2) ends at (1, 2.5). Positive degrees turn counterclockwise,
    // and the bullet's own rotation grows by the same 90.
    const engine::Vec2 muzzle = at - engine::Vec2{0.5f, 0.0f};
    bullet.getComponent<metak1>()->RotateAround(muzzle, 90.0f);
    EXPECT_NEAR(bullet.position().x, muzzle.x, 1e-5f);
    EXPECT_NEAR(bullet.position().y, muzzle.y + 0.5f, 1e-5f);
    EXPECT_NEAR(bullet.rotation(), facing + 90.0f, 1e-4f);
}

TEST(Bullet, GoesAfterOneAndAHalfSeconds)
{
    WeaponWorld world;
    world.spawn("metak", 0.0f, 0.0f).setActive(true);
    // The two checks, at 1.45 s and 1.55 s, bracket the lifetime with 0.05 s on each side, about
    // three frames, so a frame more or less does not decide the result.
    world.game.run("seconds 1.45");
    EXPECT_EQ(world.count("metak(Clone)"), 1);
    world.game.run("seconds 0.1");
    EXPECT_EQ(world.count("metak(Clone)"), 0);
}

// ---------------------------------------------------------------------------------------------------------
// The body-part test that weapons and bullets share.

TEST(BodyPart, OnlyPartsTaggedAsAFigureWithAFigureAboveThemAreHurt)
{
    struct Case
    {
        const char* tag;
        bool figureAbove;
        bool hurt;
    };
    for (const Case& c : {Case{"telo1", true, true}, Case{"glava", true, true}, Case{"stick", true, true},
                          Case{"", true, false}, Case{"gun", true, false}, Case{"telo1", false, false}})
    {
        SCOPED_TRACE(std::string(c.tag) + (c.figureAbove ? " under a figure" : " alone"));
        WeaponWorld world;
        stick& figure = world.standingFigure(2.0f);
        engine::Scene& scene = world.game.engine().scene();
        // With a null parent the object stands at the top of the scene, so the right tag alone
        // leads to no figure.
        engine::Object& thing = scene.createObject("thing", c.figureAbove ? &figure.object() : nullptr);
        thing.tag = c.tag;
        engine::Object& knife = world.spawn("noz1", -2.0f, -4.0f);
        hold(knife);
        knife.getComponent<puska>()->onCollisionEnter(touching(knife, thing, {2.0f, -4.5f}));
        engine::Object& bullet = world.spawn("metak", 0.0f, -3.0f);
        bullet.getComponent<metak1>()->father = &world.spawn("puska1", -5.0f, -5.0f);
        bullet.getComponent<metak1>()->onCollisionEnter(touching(bullet, thing, {2.0f, -4.5f}));
        // Knife and bullet each take 4 from a valid part: 10 - 4 - 4 = 2. If only one of them
        // accepted the part, health would be 6, which matches neither expected value, so both must
        // agree on every case.
        EXPECT_EQ(figure.health, c.hurt ? 2 : 10);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Aiming and the spark.

TEST(HandLamp, TurnsToTheNearestBodyPartWhileHeldAndNeverHurts)
{
    WeaponWorld world;
    stick& figure = world.standingFigure(2.0f);
    engine::Object& lamp = world.spawn("handlampa1", -1.0f, -2.0f);
    // Without gravity the lamp does not fall during the frames below, which would change the angle
    // to its target.
    lamp.getComponent<engine::RigidBody>()->gravityScale = 0.0f;
    hold(lamp);
    world.game.run("frames 3");
    // Asks the controller for the nearest part from where the lamp is now, so the expected angle
    // follows the figure's real pose instead of a fixed number.
    const engine::Object* target = world.controller().getNearestStick(lamp.position());
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->parent(), &figure.object());
    const engine::Vec2 d = target->position() - lamp.position();
    // The factor turns radians into degrees. A target 3 to the right and 2 below gives about
    // -33.7. The tolerance of 3 degrees allows for small movements between the lamp's last turn
    // and this reading.
    EXPECT_NEAR(lamp.rotation(), std::atan2(d.y, d.x) * 57.29578f, 3.0f);
    EXPECT_EQ(world.count("metak(Clone)"), 0);
}

TEST(StunGunFlash, SitsOnTheTorsoTurnedLikeItAndGoesAfterATenthOfASecond)
{
    WeaponWorld world;
    stick& figure = world.standingFigure(2.0f);
    engine::Object& stunGun = world.spawn("soker1", -2.0f, -4.0f);
    hold(stunGun);
    // Strikes child 5 rather than the torso, so the position checks show that the flash goes to
    // the torso whichever part was touched. They come before any further frame, while the torso is
    // still where it was at the blow.
    stunGun.getComponent<puska>()->onCollisionEnter(
        touching(stunGun, *figure.object().child(5), {2.0f, -4.0f}));
    engine::Object* flash = world.game.find("struja(Clone)");
    ASSERT_NE(flash, nullptr);
    const engine::Object& torso = torsoOf(figure);
    EXPECT_NEAR(flash->position().x, torso.position().x, 1e-4f);
    EXPECT_NEAR(flash->position().y, torso.position().y, 1e-4f);
    EXPECT_NEAR(flash->rotation(), torso.rotation(), 1e-3f);
    // Checked at 0.05 s and again at 0.15 s, on either side of the flash's 0.1 s life.
    world.game.run("seconds 0.05");
    EXPECT_EQ(world.count("struja(Clone)"), 1);
    world.game.run("seconds 0.1");
    EXPECT_EQ(world.count("struja(Clone)"), 0);
}
