// Contacts and triggers: what the behaviours hear after a step, and what stops two colliders from meeting.
#include "tests/engine/physics_test_world.h"

#include <algorithm>

namespace ragbox::physics_test
{
namespace
{

using engine::Collider;
using engine::Object;
using engine::Ref;
using engine::RigidBody;

/// A static ground whose top is at y = 0, and a ball of radius 0.5 falling onto it.
class DropTest : public PhysicsTest
{
  protected:
    // Centred at y = -0.5 and 1 tall, the box has its underside at -1.0; 20 wide, it reaches from
    // x = -10 to 10.
    Object& ground()
    {
        return spawn(objectJson("ground", {boxJson(20.0f, 1.0f), probeJson()}), {0.0f, -0.5f});
    }
    // From y = 1.0 the ball's lower edge has 0.5 to fall. The default x of 1.5 is off the ground's
    // centre, so a contact point wrongly given at the origin would show.
    Object& ball(Vec2 at = {1.5f, 1.0f})
    {
        return spawn(objectJson("ball", {bodyJson(), circleJson(0.5f), probeJson()}), at);
    }
    /// Steps until the ball has had time to land.
    void settle() { step(60, 0.02f); }
};

TEST_F(DropTest, ContactPointsAreWhereTheTwoMeet)
{
    Object& g = ground();
    Object& b = ball();
    settle();
    probe& onGround = *g.getComponent<probe>();
    probe& onBall = *b.getComponent<probe>();
    ASSERT_EQ(onBall.collisions.size(), 1u) << "a contact begins once";
    ASSERT_EQ(onGround.collisions.size(), 1u) << "both sides hear of it";
    const engine::Collision& hit = onBall.collisions[0];
    EXPECT_EQ(hit.collider, b.getComponent<Collider>());
    EXPECT_EQ(hit.otherCollider, g.getComponent<Collider>());
    EXPECT_EQ(hit.otherObject, &g);
    EXPECT_EQ(onGround.collisions[0].otherObject, &b);
    ASSERT_FALSE(hit.contactPoints.empty());
    EXPECT_NEAR(hit.contactPoints[0].x, 1.5f, 0.02f);
    EXPECT_NEAR(hit.contactPoints[0].y, 0.0f, 0.02f);
    // The value is the other side's velocity minus the hearer's own. For a ball landing at -3, the
    // ball hears 0 - (-3) = 3 and the resting ground hears -3 - 0 = -3.
    EXPECT_GT(hit.relativeVelocity.y, 1.0f) << "from the ball the ground comes up at it";
    EXPECT_LT(onGround.collisions[0].relativeVelocity.y, -1.0f);
}

TEST_F(DropTest, ABodyHearsOfContactsOfTheCollidersOnItsChildren)
{
    ground();
    // The body has no collider of its own. Both it and the child carry a probe, so the test sees
    // that the contact reaches each of them once.
    Object& b = spawn(
        objectJson("ball", {bodyJson(), probeJson()}, {objectJson("Shell", {circleJson(0.5f), probeJson()})}),
        {0.0f, 1.0f});
    settle();
    EXPECT_EQ(b.getComponent<probe>()->collisions.size(), 1u);
    ASSERT_EQ(b.child(0)->getComponent<probe>()->collisions.size(), 1u);
    EXPECT_EQ(b.getComponent<probe>()->collisions[0].collider, b.child(0)->getComponent<Collider>());
}

TEST_F(DropTest, CollidersThatMayNotMeetFallThrough)
{
    struct Case
    {
        const char* what;
        std::function<void(engine::PhysicsWorld&, Object& ground, Object& ball)> separate;
    };
    // The ball's collider sits on its child, so the layer is the child's.
    const std::vector<Case> cases = {
        {"layers that do not collide",
         [](engine::PhysicsWorld& w, Object& g, Object& b)
         {
             g.layer = 9;
             b.child(0)->layer = 10;
             w.setLayerCollision(9, 10, false);
         }},
        {"an ignored pair", [](engine::PhysicsWorld& w, Object& g, Object& b)
         { w.ignoreCollision(*g.getComponent<Collider>(), *b.child(0)->getComponent<Collider>()); }},
        {"a disabled collider",
         [](engine::PhysicsWorld&, Object& g, Object&) { g.getComponent<Collider>()->setEnabled(false); }},
        {"an inactive collider object",
         [](engine::PhysicsWorld&, Object&, Object& b) { b.child(0)->setActive(false); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Layer settings and leftover objects belong to the world, so without a new one they would
        // carry over into the next case.
        restart();
        Object& g = ground();
        Object& b =
            spawn(objectJson("ball", {bodyJson(), probeJson()}, {objectJson("Shell", {circleJson(0.5f)})}),
                  {0.0f, 1.0f});
        c.separate(physics(), g, b);
        settle();
        // A landed ball rests at y = 0.5 and the ground's underside is at -1.0, so a centre below
        // -1.0 has passed right through.
        EXPECT_LT(b.position().y, -1.0f) << "the ball falls through";
        EXPECT_TRUE(g.getComponent<probe>()->collisions.empty());
        EXPECT_TRUE(b.getComponent<probe>()->collisions.empty());
    }
    // The control: the same ball lands when nothing separates them.
    Object& b =
        spawn(objectJson("ball", {bodyJson()}, {objectJson("Shell", {circleJson(0.5f)})}), {0.0f, 1.0f});
    // No restart() comes before the control: it lands on the ground left by the last case, which
    // switched off only its own ball's child. A last case that changes the ground would break
    // this.
    settle();
    EXPECT_NEAR(b.position().y, 0.5f, 0.05f);
}

TEST_F(DropTest, LayerMatrixIsSymmetricAndCanBeRestored)
{
    EXPECT_TRUE(physics().layersCollide(9, 10)) << "every pair collides at start";
    // Set as (10, 9) but read as (9, 10), then the other way round, so a matrix that keeps only
    // the order given fails.
    physics().setLayerCollision(10, 9, false);
    EXPECT_FALSE(physics().layersCollide(9, 10));
    physics().setLayerCollision(9, 10, true);
    EXPECT_TRUE(physics().layersCollide(10, 9));
}

TEST_F(DropTest, AnIgnoredPairThatTouchesPartsAndMeetsAgainWhenAllowed)
{
    Object& g = ground();
    Object& b = ball();
    settle();
    Collider& gc = *g.getComponent<Collider>();
    Collider& bc = *b.getComponent<Collider>();
    // The pair already touches, so ignoring it has to end an existing contact, not just prevent
    // new ones. Box2D puts resting bodies to sleep after a while, and a ball left asleep would not
    // drop.
    physics().ignoreCollision(gc, bc);
    EXPECT_TRUE(physics().isIgnored(bc, gc));
    step(30, 0.02f);
    EXPECT_LT(b.position().y, 0.0f) << "the resting ball drops through once the pair is ignored";
    physics().ignoreCollision(gc, bc, false);
    EXPECT_FALSE(physics().isIgnored(gc, bc));
    // The ball is still falling here, so its height and its speed are both reset to repeat the
    // first drop. The pair must be allowed before that, or it would fall through again.
    b.setPosition({1.5f, 1.0f});
    b.getComponent<RigidBody>()->setVelocity({0.0f, 0.0f});
    settle();
    EXPECT_NEAR(b.position().y, 0.5f, 0.05f) << "and lands again once allowed";
    EXPECT_EQ(b.getComponent<probe>()->collisions.size(), 2u);
}

TEST_F(DropTest, ADestroyedColliderLeavesNoIgnoredPairBehind)
{
    Object& g = ground();
    Object& b = ball();
    Collider& gc = *g.getComponent<Collider>();
    physics().ignoreCollision(gc, *b.getComponent<Collider>());
    // destroy() leaves the object in place until a frame runs, so the zero-length frame comes
    // before the check. A pointer kept in the ground's list would dangle from then on.
    scene().destroy(b);
    engine().frame(0.0f);
    EXPECT_TRUE(gc.ignoredColliders().empty());
}

TEST_F(DropTest, CallbacksMayChangeTheWorld)
{
    Object& g = ground();
    Object& b = ball();
    Object& other = ball({5.0f, 1.0f});
    // On landing, once: spawn a new body, disable the other ball's collider, destroy this ball and let
    // the ground's probe drop its own reaction.
    Ref<Object> spark;
    // The lambda clears `react` while it is running. That works because the probe calls a copy;
    // otherwise the captures would be destroyed under the running code.
    b.getComponent<probe>()->react = [&](probe& p)
    {
        spark.reset(&spawn(objectJson("spark", {bodyJson(), circleJson(0.1f)}), {1.5f, 3.0f}));
        other.getComponent<Collider>()->setEnabled(false);
        scene().destroy(b);
        p.react = nullptr;
    };
    g.getComponent<probe>()->react = [&](probe& p) { p.react = nullptr; };
    settle();
    // The name is copied while `b` can still be read, since the frame below carries out the
    // destruction. Each copy gets its own number in its name, so the search cannot match `other`.
    const std::string name = b.name;
    engine().frame(0.0f);
    EXPECT_EQ(scene().find(name), nullptr);
    ASSERT_TRUE(spark);
    step(100, 0.02f);
    EXPECT_NEAR(spark->position().y, 0.1f, 0.05f) << "the new body lands";
    EXPECT_LT(other.position().y, -1.0f) << "the disabled ball falls through";
}

/// A trigger box centred at the origin and a body sliding through it from the left.
class TriggerTest : public PhysicsTest
{
  protected:
    // With a size of 2 by 2, the edges lie at -1 and 1 on both axes.
    Object& area(std::vector<json> components = {})
    {
        json box = boxJson(2.0f, 2.0f);
        box["isTrigger"] = true;
        components.push_back(box);
        components.push_back(probeJson());
        return spawn(objectJson("area", components));
    }
    // The right edge starts at x = -1.4, and without gravity the body keeps to the line y = 0.
    Object& slider(const char* type = "dynamic")
    {
        Object& o =
            spawn(objectJson("slider", {bodyJson(type, 1.0f, 0.0f), boxJson(0.2f, 0.2f), probeJson()}),
                  {-1.5f, 0.0f});
        o.getComponent<RigidBody>()->setVelocity({5.0f, 0.0f}); // 0.1 per step
        return o;
    }
};

TEST_F(TriggerTest, EnterOnceThenStayEachStepOnBothSides)
{
    Object& a = area();
    Object& s = slider();
    probe& onArea = *a.getComponent<probe>();
    probe& onSlider = *s.getComponent<probe>();
    step(4, 0.02f); // the slider's right edge reaches -1.0 only after its fourth step
    EXPECT_TRUE(onArea.enters.empty());
    // Box2D looks for contacts before it moves the bodies, so the position reached in step four is
    // first seen in step five.
    step(1, 0.02f);
    ASSERT_EQ(onArea.enters.size(), 1u);
    EXPECT_EQ(onArea.enters[0], s.getComponent<Collider>());
    ASSERT_EQ(onSlider.enters.size(), 1u);
    EXPECT_EQ(onSlider.enters[0], a.getComponent<Collider>());
    // Whether the step of the enter also brings a stay is left open; only the growth from here on
    // is checked.
    const std::size_t staysAfterEnter = onArea.stays.size();
    step(10, 0.02f);
    EXPECT_EQ(onArea.enters.size(), 1u) << "no second enter while inside";
    EXPECT_EQ(onArea.stays.size(), staysAfterEnter + 10) << "one stay per step";
    EXPECT_EQ(onSlider.stays.size(), onArea.stays.size());
    EXPECT_TRUE(onArea.collisions.empty()) << "a trigger pushes nothing and makes no contact";
    EXPECT_NEAR(s.getComponent<RigidBody>()->velocity().x, 5.0f, 1e-4f);
    // The centre goes from 0.0 to 2.0, which puts the left edge at 1.9, past the area's edge at
    // 1.0.
    step(20, 0.02f);
    const std::size_t staysWhenGone = onArea.stays.size();
    step(5, 0.02f);
    EXPECT_EQ(onArea.stays.size(), staysWhenGone) << "no stays once it has left";
}

TEST_F(TriggerTest, ATriggerAreaMeetsKinematicBodies)
{
    Object& a = spawn(objectJson("bin", {{{"type", "triggerArea"}, {"followUiRect", true}}, probeJson()}));
    engine::TriggerArea& trigger = *a.getComponent<engine::TriggerArea>();
    trigger.setArea({0.0f, 0.0f}, {2.0f, 2.0f});
    // setArea() takes a centre and a full size: 2 wide puts the edge at 1.0, so 0.9 is inside and
    // 1.1 is not.
    EXPECT_TRUE(trigger.overlapPoint({0.9f, 0.9f}));
    EXPECT_FALSE(trigger.overlapPoint({1.1f, 0.0f}));
    // Box2D makes no contact between two bodies when neither is dynamic, so an area on a static
    // body would hear nothing of this slider. Thirty steps take it from -1.5 to 1.5, in and out
    // again, for a single enter.
    Object& s = slider("kinematic");
    step(30, 0.02f);
    ASSERT_EQ(a.getComponent<probe>()->enters.size(), 1u);
    EXPECT_EQ(a.getComponent<probe>()->enters[0], s.getComponent<Collider>());
    EXPECT_EQ(s.getComponent<probe>()->enters.size(), 1u);
}

TEST_F(TriggerTest, MovingTheAreaOntoABodyEntersIt)
{
    Object& a = spawn(objectJson("bin", {{{"type", "triggerArea"}}, probeJson()}));
    engine::TriggerArea& trigger = *a.getComponent<engine::TriggerArea>();
    trigger.setArea({10.0f, 0.0f}, {1.0f, 1.0f});
    spawn(objectJson("crate", {bodyJson("static"), boxJson(1.0f, 1.0f)}), {0.0f, 0.0f});
    step(3, 0.02f);
    EXPECT_TRUE(a.getComponent<probe>()->enters.empty());
    // The area now spans x = -0.3 to 0.7 and covers part of the crate, which ends at 0.5. The
    // crate is static, so the enter has to come from moving the area.
    trigger.setArea({0.2f, 0.0f}, {1.0f, 1.0f});
    step(1, 0.02f);
    EXPECT_EQ(a.getComponent<probe>()->enters.size(), 1u);
}

/// The colliders touching `trigger` through a touching contact, in Box2D's own contact list order.
std::vector<Collider*> touchingOthers(b2World& world, const Collider& trigger)
{
    std::vector<Collider*> others;
    for (b2Contact* c = world.GetContactList(); c; c = c->GetNext())
    {
        auto* a = reinterpret_cast<Collider*>(c->GetFixtureA()->GetUserData().pointer);
        auto* b = reinterpret_cast<Collider*>(c->GetFixtureB()->GetUserData().pointer);
        // The list also holds pairs whose bounding boxes overlap without the shapes touching;
        // those must bring no stay.
        if (c->IsTouching() && (a == &trigger || b == &trigger))
        {
            others.push_back(a == &trigger ? b : a);
        }
    }
    return others;
}

TEST_F(TriggerTest, StaysFollowEveryTouchingContactWhileOthersBeginAndEnd)
{
    Object& a = area();
    const Collider& trigger = *a.getComponent<Collider>();
    probe& onArea = *a.getComponent<probe>();
    auto resting = [&](Vec2 at) {
        return &spawn(objectJson("rester", {bodyJson("dynamic", 1.0f, 0.0f), boxJson(0.2f, 0.2f)}), at);
    };
    // A heap beside the area keeps making and ending ordinary contacts ahead of the trigger's in the list.
    spawn(objectJson("floor", {boxJson(6.0f, 1.0f)}), {10.0f, -0.5f});
    // Columns are 0.35 apart but crates are 0.4 wide, so neighbours overlap sideways and land on
    // each other. Crates 0 and 6 share x = 8.0, at heights 0.5 and 3.5.
    for (int i = 0; i < 12; ++i)
    {
        spawn(objectJson("crate", {bodyJson(), boxJson(0.4f, 0.4f)}),
              {8.0f + 0.35f * static_cast<float>(i % 6), 0.5f + 0.5f * static_cast<float>(i)});
    }
    Object* first = resting({-0.5f, 0.0f});
    resting({0.5f, 0.0f});
    slider();
    Object* late = nullptr;
    // Index of the first stay not yet compared; the probe's list only grows, so each step's share
    // starts here.
    std::size_t heard = 0;
    int stepsWithStays = 0;
    std::size_t mostInside = 0;
    for (int k = 0; k < 60; ++k)
    {
        if (k == 15)
        {
            late = resting({0.0f, 0.5f}); // begins while the others touch
        }
        if (k == 25)
        {
            first->getComponent<Collider>()->setEnabled(false); // its touching contact is destroyed
        }
        if (k == 35)
        {
            // At 0.1 per step its lower edge climbs from 0.4 past the area's top at 1.0 in about
            // seven steps.
            late->getComponent<RigidBody>()->setVelocity({0.0f, 5.0f}); // leaves the area
        }
        step(1, 0.02f);
        const std::vector<Collider*> expected = touchingOthers(physics().box2d(), trigger);
        const std::vector<Collider*> got(onArea.stays.begin() + static_cast<std::ptrdiff_t>(heard),
                                         onArea.stays.end());
        EXPECT_EQ(got, expected) << "step " << k;
        heard = onArea.stays.size();
        // Two empty lists also compare equal, so steps with stays are counted to show that the
        // loop compared something.
        stepsWithStays += expected.empty() ? 0 : 1;
        mostInside = std::max(mostInside, expected.size());
    }
    EXPECT_GE(stepsWithStays, 50) << "the resting bodies stay inside";
    EXPECT_GE(mostInside, 3u) << "the slider and the late body join them";
}

TEST_F(TriggerTest, DisablingTheTriggerEndsItsStays)
{
    Object& a = area();
    slider();
    step(8, 0.02f);
    probe& onArea = *a.getComponent<probe>();
    ASSERT_FALSE(onArea.stays.empty());
    // After eight steps the slider's centre is at -0.7, and three more bring it only to -0.4. It
    // is still inside, so only the disabled trigger can explain the silence.
    a.getComponent<Collider>()->setEnabled(false);
    const std::size_t stays = onArea.stays.size();
    step(3, 0.02f);
    EXPECT_EQ(onArea.stays.size(), stays);
}

} // namespace
} // namespace ragbox::physics_test
