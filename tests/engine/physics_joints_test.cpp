// Joints: breaking under load, hinge motors and limits, ropes, and links that come and go with their bodies.
#include "tests/engine/physics_test_world.h"

#include <cmath>

namespace ragbox::physics_test
{
namespace
{

using engine::DistanceJoint;
using engine::HingeJoint;
using engine::Object;
using engine::Ref;
using engine::RigidBody;

/// A static post at the origin holding a weight of 50 kg (490.5 N) by a hinge on the post.
json hangingWeight(const json& breakForce)
{
    // The hinge finds its partner by the name Weight, so the child must keep that name. The break
    // force comes in as json because one case passes the string "inf", JSON having no number for
    // infinity.
    return objectJson("post",
                      {bodyJson("static"),
                       boxJson(0.2f, 0.2f),
                       probeJson(),
                       {{"type", "hinge"}, {"connectedBody", "Weight"}, {"breakForce", breakForce}}},
                      {{{"name", "Weight"},
                        {"position", {0.0f, -1.0f}},
                        {"components", {bodyJson("dynamic", 50.0f), boxJson(0.5f, 0.5f)}}}});
}

TEST_F(PhysicsTest, AJointBreaksWhenItsReactionForceExceedsItsBreakForce)
{
    struct Case
    {
        json breakForce;
        bool breaks;
    };
    // The hinge carries 50 x 9.81 = 490.5 N, which is more than 100, so the first case breaks, and
    // less than 1000, so the second holds.
    const std::vector<Case> cases = {{100.0f, true}, {1000.0f, false}, {"inf", false}};
    float x = 0.0f;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.breakForce.dump());
        Object& post = spawn(hangingWeight(c.breakForce), {x, 0.0f});
        // Posts of earlier cases stay in the world, so the next one is put ten units further
        // along.
        x += 10.0f;
        // The Ref can still be asked once the joint is destroyed, as the last check of the
        // breaking case does; a plain pointer would dangle there.
        Ref<HingeJoint> hinge(post.getComponent<HingeJoint>());
        probe& heard = *post.getComponent<probe>();
        ASSERT_TRUE(hinge->isLinked());
        step(5, 0.02f);
        if (c.breaks)
        {
            ASSERT_EQ(heard.breaks.size(), 1u) << "the joint's object hears of the break once";
            // The callback gets the configured limit of 100, not the 490.5 N that exceeded it.
            EXPECT_FLOAT_EQ(heard.breaks[0], 100.0f);
            EXPECT_FALSE(hinge->isLinked());
            EXPECT_EQ(post.getComponent<HingeJoint>(), nullptr) << "the broken joint is on its way out";
            // Four steps of free fall give 4 x 0.02 x 9.81 = 0.78 downwards, so 0.5 leaves room
            // for the step in which the joint broke.
            EXPECT_LT(post.child(0)->getComponent<RigidBody>()->velocity().y, -0.5f) << "the weight falls";
            // The steps above ran the physics alone. The broken joint is removed by an engine
            // frame, here one of zero length.
            engine().frame(0.0f);
            EXPECT_FALSE(hinge) << "and is gone at the end of the frame";
        }
        else
        {
            EXPECT_TRUE(heard.breaks.empty());
            EXPECT_TRUE(hinge->isLinked());
            EXPECT_NEAR(hinge->reactionForce().length(), 50.0f * 9.81f, 5.0f) << "in newtons";
            EXPECT_NEAR(post.child(0)->position().y, -1.0f, 0.01f);
        }
    }
}

TEST_F(PhysicsTest, TheBreakIsHeardAfterTheStepThatBrokeIt)
{
    Object& post = spawn(hangingWeight(100.0f));
    probe& heard = *post.getComponent<probe>();
    Ref<HingeJoint> hinge(post.getComponent<HingeJoint>());
    bool linkedWhenHeard = true;
    // Counts a dead joint and an unlinked one alike as gone. The flag starts as true, so it can
    // turn false only inside the callback.
    heard.react = [&](probe&) { linkedWhenHeard = hinge && hinge->isLinked(); };
    step(1, 0.02f);
    ASSERT_EQ(heard.breaks.size(), 1u);
    EXPECT_FALSE(linkedWhenHeard) << "the joint is already gone when the callback runs";
}

/// A static base at the origin and an arm of 2 x 0.2 reaching to the right, hinged at the origin.
json baseAndArm(const json& hinge, float gravityScale = 1.0f)
{
    // The type and the partner are set on a copy, so callers pass just the settings under test and
    // an empty object gives a plain hinge.
    json joint = hinge;
    joint["type"] = "hinge";
    joint["connectedBody"] = "Arm";
    return objectJson("base", {bodyJson("static"), joint},
                      {{{"name", "Arm"},
                        {"position", {1.0f, 0.0f}},
                        {"components", {bodyJson("dynamic", 1.0f, gravityScale), boxJson(2.0f, 0.2f)}}}});
}

TEST_F(PhysicsTest, AHingeMotorHoldsTheArmUp)
{
    // The arm's weight turns it with 1 x 9.81 x 1 = 9.81 N m, far below the 1000 allowed, so a
    // motor of speed 0 works as a brake.
    Object& held = spawn(baseAndArm({{"useMotor", true}, {"motorSpeed", 0.0f}, {"maxMotorTorque", 1000.0f}}));
    Object& loose = spawn(baseAndArm(json::object()), {0.0f, 10.0f});
    step(50, 0.02f);
    EXPECT_NEAR(held.child(0)->rotation(), 0.0f, 1.0f);
    EXPECT_LT(loose.child(0)->rotation(), -30.0f) << "without a motor the arm swings down, clockwise";
    held.getComponent<HingeJoint>()->setUseMotor(false);
    step(50, 0.02f);
    EXPECT_LT(held.child(0)->rotation(), -30.0f) << "switching the motor off lets it fall";
}

TEST_F(PhysicsTest, APositiveMotorSpeedTurnsTheConnectedBodyCounterClockwise)
{
    // With no gravity the motor alone sets the speed. 90 degrees a second for one second is a
    // quarter turn, which takes the arm's centre from (1, 0) to (0, 1).
    Object& base = spawn(baseAndArm({{"useMotor", true}, {"motorSpeed", 90.0f}}, 0.0f));
    step(50, 0.02f); // one second
    EXPECT_NEAR(base.child(0)->getComponent<RigidBody>()->angularVelocity(), 90.0f, 1.0f);
    EXPECT_NEAR(base.getComponent<HingeJoint>()->jointAngle(), 90.0f, 3.0f);
    EXPECT_NEAR(base.child(0)->position().y, 1.0f, 0.05f) << "the arm now points up";
}

TEST_F(PhysicsTest, HingeLimitsStopTheRelativeAngle)
{
    Object& base = spawn(baseAndArm({{"useLimits", true}, {"lowerAngle", -10.0f}, {"upperAngle", 10.0f}}));
    step(100, 0.02f);
    // Gravity turns the arm clockwise onto the lower limit. The base is not turned, so the arm's
    // rotation and the joint angle are the same number.
    EXPECT_NEAR(base.child(0)->rotation(), -10.0f, 1.0f);
    EXPECT_NEAR(base.getComponent<HingeJoint>()->jointAngle(), -10.0f, 1.0f);
}

/// A static ceiling at the origin with a distance joint to a ball hanging 2 below it.
json ceilingAndBall(bool maxDistanceOnly)
{
    // The rope test reaches the joint as components[1], so it must stay second. The ceiling has no
    // collider, which lets a thrown ball pass it.
    return objectJson(
        "ceiling",
        {bodyJson("static"),
         {{"type", "distance"}, {"connectedBody", "Ball"}, {"maxDistanceOnly", maxDistanceOnly}}},
        {{{"name", "Ball"},
          {"position", {0.0f, -2.0f}},
          {"components", {bodyJson("dynamic", 1.0f), circleJson(0.2f)}}}});
}

TEST_F(PhysicsTest, ARopeLetsItsEndsComeCloserButNotPartFurther)
{
    struct Case
    {
        bool rope;
        float distanceAfterThrowUp;
    };
    // Gravity takes 0.196 off the speed in each step, so two steps move the ball up (19.804 +
    // 19.608) x 0.02 = 0.79. The rope leaves it 2 - 0.79 = 1.21 away, while the rod holds it at 2.
    for (const Case& c : std::vector<Case>{{true, 1.21f}, {false, 2.0f}})
    {
        SCOPED_TRACE(c.rope ? "rope" : "rod");
        // As the rope tool ties one: both anchors at the objects' positions, the length taken on connecting.
        json ends = ceilingAndBall(c.rope);
        ends["components"][1]["autoConfigureConnectedAnchor"] = false;
        Object& ceiling = spawn(ends, {c.rope ? 0.0f : 10.0f, 0.0f});
        Object& ball = *ceiling.child(0);
        EXPECT_FLOAT_EQ(ceiling.getComponent<DistanceJoint>()->distance, 2.0f) << "taken from the anchors";
        RigidBody& body = *ball.getComponent<RigidBody>();
        step(20, 0.02f);
        EXPECT_NEAR(distance(ceiling.position(), ball.position()), 2.0f, 0.01f) << "gravity pulls it taut";
        body.setVelocity({0.0f, 20.0f}); // thrown up towards the ceiling
        step(2, 0.02f);
        EXPECT_NEAR(distance(ceiling.position(), ball.position()), c.distanceAfterThrowUp, 0.05f);
        step(100, 0.02f);
        EXPECT_LT(distance(ceiling.position(), ball.position()), 2.03f) << "never farther than its length";
    }
}

TEST_F(PhysicsTest, AJointLinksOnlyWhileBothBodiesAreActive)
{
    Object& base = spawn(baseAndArm(json::object()));
    HingeJoint& hinge = *base.getComponent<HingeJoint>();
    Object& arm = *base.child(0);
    ASSERT_TRUE(hinge.isLinked());
    arm.setActive(false);
    EXPECT_FALSE(hinge.isLinked());
    arm.setActive(true);
    EXPECT_TRUE(hinge.isLinked());
    base.setActive(false);
    EXPECT_FALSE(hinge.isLinked());
    base.setActive(true);
    EXPECT_TRUE(hinge.isLinked());
    // The hinge sits at the base's origin and the arm's centre is at x = 1, so in the arm's frame
    // the anchor is at 0 - 1 = -1.
    EXPECT_NEAR(hinge.connectedAnchor.x, -1.0f, 1e-5f) << "relinking keeps the anchors of the first connect";
}

TEST_F(PhysicsTest, AJointWhoseBodyIsDestroyedHoldsNothingAndCanBeConnectedAgain)
{
    Object& pointer =
        spawn(objectJson("pointer", {bodyJson("kinematic"), {{"type", "hinge"}}}), {3.0f, 4.0f});
    HingeJoint& hinge = *pointer.getComponent<HingeJoint>();
    EXPECT_FALSE(hinge.isLinked()) << "no connected body, no link";
    // The pointer is one unit to the right of this part's centre. The part is turned 90 degrees to
    // the left, so that offset of (1, 0) reads (0, -1) in its own frame.
    Object& first = spawn(objectJson("part", {bodyJson(), boxJson(1.0f, 1.0f)}), {2.0f, 4.0f}, 90.0f);
    hinge.setConnectedBody(first.getComponent<RigidBody>());
    ASSERT_TRUE(hinge.isLinked());
    EXPECT_NEAR(hinge.connectedAnchor.x, 0.0f, 1e-5f) << "the grab point in the part's own frame";
    EXPECT_NEAR(hinge.connectedAnchor.y, -1.0f, 1e-5f);
    scene().destroy(first);
    // The frame carries out the destruction, so the reference to the first part must not be used
    // from here on.
    engine().frame(0.0f);
    EXPECT_FALSE(hinge.isLinked());
    EXPECT_FALSE(hinge.connectedBody);
    step(5, 0.02f);
    Object& second = spawn(objectJson("part", {bodyJson(), boxJson(1.0f, 1.0f)}), {3.0f, 3.0f});
    hinge.setConnectedBody(second.getComponent<RigidBody>());
    EXPECT_TRUE(hinge.isLinked());
    hinge.setConnectedBody(nullptr);
    EXPECT_FALSE(hinge.isLinked());
}

TEST_F(PhysicsTest, DestroyingAFigureLikeTreeOfJointsAndBodiesIsClean)
{
    // Bodies joined in a chain, each joint on the next body, broken and destroyed in one frame.
    std::vector<json> parts;
    for (int i = 0; i < 6; ++i)
    {
        std::vector<json> components = {bodyJson(), boxJson(0.4f, 0.4f)};
        if (i > 0)
        {
            // Part 3 gets a limit that the weight of the parts below it exceeds at once; the other
            // hinges are out of reach of any load here.
            components.push_back({{"type", "hinge"},
                                  {"connectedBody", "P" + std::to_string(i - 1)},
                                  {"breakForce", i == 3 ? 0.01f : 1e9f}});
        }
        json part = objectJson("P" + std::to_string(i), components);
        part["position"] = {0.5f * static_cast<float>(i), 0.0f};
        parts.push_back(part);
    }
    // Only P0 is fixed, so the rest of the chain hangs from it and loads the hinges.
    parts[0]["components"][0]["bodyType"] = "static";
    Object& root = spawn(objectJson("chain", {}, parts), {0.0f, 5.0f});
    // A copy, because the root is gone by the time its name is looked up.
    const std::string name = root.name;
    for (std::size_t i = 0; i < root.children().size(); ++i)
    {
        for (std::size_t j = 0; j < root.children().size(); ++j)
        {
            physics().ignoreCollision(*root.child(i)->getComponent<engine::Collider>(),
                                      *root.child(j)->getComponent<engine::Collider>());
        }
    }
    HingeJoint* weak = root.child(3)->getComponent<HingeJoint>();
    ASSERT_TRUE(weak && weak->isLinked());
    step(3, 0.02f);
    EXPECT_EQ(root.child(3)->getComponent<HingeJoint>(), nullptr) << "the weak joint broke";
    scene().destroy(root);
    // No frame has run since the weak hinge broke, so its removal and that of the whole tree fall
    // into this one.
    engine().frame(0.02f);
    EXPECT_EQ(scene().find(name), nullptr);
    step(3, 0.02f);
}

} // namespace
} // namespace ragbox::physics_test
