// What the code expects of the authored figure, zombie, blood and crate templates: body parts at fixed
// indices, tags, the standing motors and frozen rotations, hidden accessories, the health bar.
#include "engine/physics/physics.h"
#include "engine/platform/audio.h"
#include "engine/render/render.h"
#include "figures/blood.h"
#include "figures/joint_broke_detect.h"
#include "figures/stick.h"
#include "tests/support/case_names.h"
#include "tests/support/test_world.h"
#include "world/stick_press.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

using namespace ragbox;
using ragbox::testing::TestWorld;
using ragbox::testing::TestWorldBuilder;

namespace
{

// The game's assets and behaviours, with no scene loaded.
TestWorld emptyWorld()
{
    return TestWorldBuilder().build();
}

engine::Object& spawnTemplate(TestWorld& game, const std::string& name)
{
    const engine::Template* t = ragbox::testing::gameAssets().findTemplate(name);
    EXPECT_NE(t, nullptr) << name;
    return game.engine().scene().spawn(*t, {0.0f, 0.0f});
}

bool isMotorPart(std::size_t i)
{
    return i == 0 || i == 2 || (i >= 7 && i <= 10);
}
bool isFrozenPart(std::size_t i)
{
    return i >= 7 && i <= 10;
}

class FigureTemplate : public ::testing::TestWithParam<const char*>
{
};

} // namespace

TEST_P(FigureTemplate, HasTheBodyTheCodeAddresses)
{
    TestWorld game = emptyWorld();
    engine::Object& root = spawnTemplate(game, GetParam());
    EXPECT_EQ(root.tag, "stick");
    stick* s = root.getComponent<stick>();
    ASSERT_NE(s, nullptr);
    ASSERT_NE(root.getComponent<engine::SoundSource>(), nullptr);
    ASSERT_GE(s->childrens.size(), 11u);
    EXPECT_EQ(s->myCopy, ragbox::testing::gameAssets().findTemplate(GetParam()));

    std::set<const engine::Object*> parts;
    int withoutHinge = 0;
    for (std::size_t i = 0; i < s->childrens.size(); ++i)
    {
        SCOPED_TRACE("childrens " + std::to_string(i));
        ASSERT_TRUE(s->childrens[i]);
        engine::Object& part = s->childrens[i]->object();
        parts.insert(&part);
        // Every body part is a direct child of the figure; deleting it removes the whole figure.
        EXPECT_EQ(part.parent(), &root);
        EXPECT_EQ(part.tag, i == 0 ? "glava" : "telo1");
        EXPECT_FALSE(s->childrens[i]->isTrigger);
        ASSERT_NE(part.getComponent<engine::RigidBody>(), nullptr);
        EXPECT_NE(part.getComponent<engine::SpriteRenderer>(), nullptr);
        auto* press = part.getComponent<stickPress>();
        ASSERT_NE(press, nullptr);
        EXPECT_EQ(press->father.get(), &root);
        EXPECT_EQ(part.getComponent<engine::RigidBody>()->fixedRotationAuthored, isFrozenPart(i));

        auto hinges = part.getComponents<engine::HingeJoint>();
        ASSERT_LE(hinges.size(), 1u);
        if (hinges.empty())
        {
            ++withoutHinge;
            EXPECT_FALSE(isMotorPart(i));
            continue;
        }
        engine::HingeJoint& hinge = *hinges[0];
        ASSERT_TRUE(hinge.connectedBody);
        EXPECT_EQ(hinge.connectedBody->object().parent(), &root);
        EXPECT_TRUE(std::isfinite(hinge.breakForce));
        EXPECT_NE(part.getComponent<JointBrokeDetect>(), nullptr);
        EXPECT_EQ(hinge.useMotor, isMotorPart(i));
        if (isMotorPart(i))
        {
            EXPECT_EQ(hinge.motorSpeed, 0.0f);
            EXPECT_GT(hinge.maxMotorTorque, 0.0f);
        }
    }
    EXPECT_EQ(parts.size(), s->childrens.size());
    EXPECT_EQ(withoutHinge, 1); // one part joins the others; a tree of hinges holds the rest to it

    // Children at fixed indices: the head with the health bar and its accessories, the torso with the shell,
    // the two shins with the boots. Accessories are hidden until worn.
    engine::Object* head = root.child(0);
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->tag, "glava");
    for (std::size_t i : {1u, 2u, 3u})
    {
        ASSERT_NE(head->child(i), nullptr);
        EXPECT_FALSE(head->child(i)->activeSelf());
        EXPECT_NE(head->child(i)->getComponent<engine::SpriteRenderer>(), nullptr);
    }
    for (std::size_t i : {1u, 8u, 10u})
    {
        ASSERT_NE(root.child(i), nullptr);
        ASSERT_NE(root.child(i)->child(0), nullptr);
        EXPECT_FALSE(root.child(i)->child(0)->activeSelf());
    }

    // The bar rides on the head and is authored at full health.
    ASSERT_TRUE(s->healthBar);
    EXPECT_EQ(s->healthBar->parent(), head);
    EXPECT_TRUE(s->healthBar->activeSelf());
    EXPECT_EQ(s->healthBar->localScale().x, 1.75f);
    EXPECT_EQ(s->health, 10);
    EXPECT_TRUE(s->stay);
    EXPECT_TRUE(s->joint);
}

INSTANTIATE_TEST_SUITE_P(All, FigureTemplate,
                         ::testing::Values("Stick", "Stick2", "Stick3", "zombie1", "zombie2", "zombie3"),
                         ::ragbox::testing::PrintedCaseName());

TEST(FigureTemplates, LooksDifferAndZombieSkinsFitEveryFigure)
{
    TestWorld game = emptyWorld();
    std::set<std::string> heads;
    std::set<std::string> torsos;
    std::size_t parts = 0;
    for (const char* name : {"Stick", "Stick2", "Stick3", "zombie1", "zombie2", "zombie3"})
    {
        engine::Object& root = spawnTemplate(game, name);
        stick* s = root.getComponent<stick>();
        heads.insert(s->childrens[0]->object().getComponent<engine::SpriteRenderer>()->sprite->name);
        torsos.insert(s->childrens[1]->object().getComponent<engine::SpriteRenderer>()->sprite->name);
        if (parts == 0)
        {
            parts = s->childrens.size();
        }
        // A zombie skin needs a sprite for every body part of every figure.
        EXPECT_EQ(s->childrens.size(), parts) << name;
        // Zombie skins are only read: they never stand in the world.
        EXPECT_EQ(root.activeSelf(), std::string(name).rfind("zombie", 0) != 0) << name;
    }
    EXPECT_EQ(heads.size(), 6u);
    EXPECT_EQ(torsos.size(), 6u);
}

TEST(FigureTemplates, BloodIsDropletsWithBodies)
{
    TestWorld game = emptyWorld();
    engine::Object& root = spawnTemplate(game, "blood");
    EXPECT_EQ(root.name, "blood(Clone)");
    ASSERT_NE(root.getComponent<blood>(), nullptr);
    const auto colliders = root.getComponentsInChildren<engine::Collider>();
    EXPECT_GE(colliders.size(), 3u);
    for (engine::Collider* c : colliders)
    {
        EXPECT_NE(c->object().getComponent<engine::RigidBody>(), nullptr);
        EXPECT_NE(c->object().getComponent<engine::SpriteRenderer>(), nullptr);
        // Blood flies out of a body: droplets sit on the layer that does not meet the figures' layer.
        EXPECT_EQ(c->object().layer, 10);
    }
    engine::Object& figure = spawnTemplate(game, "Stick");
    for (const auto& part : figure.getComponent<stick>()->childrens)
    {
        EXPECT_EQ(part->object().layer, 9);
    }
}

TEST(FigureTemplates, CrateIsAGrabbableBoxOfItsOwn)
{
    TestWorld game = emptyWorld();
    engine::Object& crate = spawnTemplate(game, "crate");
    EXPECT_EQ(crate.name, "crate(Clone)");
    ASSERT_NE(crate.getComponent<engine::RigidBody>(), nullptr);
    EXPECT_EQ(crate.getComponent<engine::RigidBody>()->getMass(), 1.0f);
    EXPECT_NE(crate.getComponent<engine::BoxCollider>(), nullptr);
    EXPECT_NE(crate.getComponent<engine::SpriteRenderer>(), nullptr);
    ASSERT_NE(crate.getComponent<stickPress>(), nullptr);
    EXPECT_FALSE(crate.getComponent<stickPress>()->father);
}
