// Rigid bodies: authored mass, continuous forces, physics moves, the time a step covers, and the object's
// transform following the body.
#include "tests/engine/physics_test_world.h"

#include <cmath>

namespace ragbox::physics_test
{
namespace
{

using engine::BodyType;
using engine::Object;
using engine::RigidBody;

// Box2D would normally derive the mass from the area and density of the shapes. The cases put a
// small mass on a large box, a larger one on a tiny circle than its area suggests, and a mass on a
// body with no shape.
TEST_F(PhysicsTest, MassIsAuthoredWhateverTheShapes)
{
    struct Case
    {
        const char* what;
        json collider;
        float mass;
    };
    const std::vector<Case> cases = {
        {"a big box", boxJson(4.0f, 3.0f), 2.0f},
        {"a small circle", circleJson(0.05f), 0.5f},
        {"no shape at all", json(), 3.0f},
    };
    for (const Case& c : cases)
    {
        std::vector<json> components = {bodyJson("dynamic", c.mass, 0.0f)};
        // A null json stands for no collider. It must not be pushed as a component, so the last
        // case spawns a body alone.
        if (!c.collider.is_null())
        {
            components.push_back(c.collider);
        }
        Object& o = spawn(objectJson("thing", components));
        RigidBody& body = *o.getComponent<RigidBody>();
        EXPECT_FLOAT_EQ(body.box2dBody()->GetMass(), c.mass) << c.what;
        // A body without fixtures has no rotational inertia in Box2D by default, and torque could
        // not turn it. The check asks for a positive value even there.
        EXPECT_GT(body.box2dBody()->GetInertia(), 0.0f) << c.what;
    }
}

// With 2 kg and a 0.02 s step, 1000 N gives 1000 * 0.02 / 2 = 10 m/s and -500 N gives -5 m/s.
// Gravity is scaled to 0, so nothing else changes the velocity.
TEST_F(PhysicsTest, AForceActsDuringTheNextStepOnly)
{
    Object& o = spawn(objectJson("puck", {bodyJson("dynamic", 2.0f, 0.0f), boxJson(1.0f, 1.0f)}));
    RigidBody& body = *o.getComponent<RigidBody>();
    body.addForce({1000.0f, -500.0f});
    step(1, 0.02f);
    // momentum = F * step: v = F * step / mass
    EXPECT_NEAR(body.velocity().x, 1000.0f * 0.02f / 2.0f, 1e-4f);
    EXPECT_NEAR(body.velocity().y, -500.0f * 0.02f / 2.0f, 1e-4f);
    step(1, 0.02f);
    EXPECT_NEAR(body.velocity().x, 10.0f, 1e-4f) << "the force is gone after one step";
    EXPECT_NEAR(body.velocity().y, -5.0f, 1e-4f);
}

TEST_F(PhysicsTest, ForcesInTheSameStepAddUp)
{
    Object& o = spawn(objectJson("puck", {bodyJson("dynamic", 1.0f, 0.0f), circleJson(0.5f)}));
    RigidBody& body = *o.getComponent<RigidBody>();
    body.addForce({100.0f, 0.0f});
    body.addForce({50.0f, 0.0f});
    step(1, 0.005f); // the fixed step of slow motion
    EXPECT_NEAR(body.velocity().x, 150.0f * 0.005f, 1e-4f);
}

// Changes the step length halfway through. Ten steps of 0.005 s make 0.05 s of fall, and five of
// 0.02 s add 0.1 s, so the speed must match 0.15 s in total whatever the step.
TEST_F(PhysicsTest, EachStepCoversTheTimeGiven)
{
    Object& o =
        spawn(objectJson("faller", {bodyJson("dynamic", 1.0f, 1.0f), circleJson(0.5f)}), {0.0f, 10.0f});
    RigidBody& body = *o.getComponent<RigidBody>();
    step(10, 0.005f);
    EXPECT_NEAR(body.velocity().y, -9.81f * 0.05f, 1e-4f);
    step(5, 0.02f);
    EXPECT_NEAR(body.velocity().y, -9.81f * 0.15f, 1e-4f);
}

TEST_F(PhysicsTest, SlowMotionFramesStepTheWorldByTheScaledFixedStep)
{
    Object& o = spawn(objectJson("slider", {bodyJson("dynamic", 1.0f, 0.0f), circleJson(0.5f)}));
    RigidBody& body = *o.getComponent<RigidBody>();
    body.setVelocity({1.0f, 0.0f});
    // Both settings are needed: the scale turns a 0.02 s frame into 0.005 s of game time, and the
    // fixed step is set to the same length. Four frames then give four steps, and 1 m/s moves the
    // slider 0.02 m.
    engine().time().setTimeScale(0.25f);
    engine().time().setFixedDeltaTime(0.005f);
    for (int i = 0; i < 4; ++i)
    {
        engine().frame(0.02f); // 0.005 s of game time each: one step each
    }
    EXPECT_NEAR(o.position().x, 4 * 0.005f, 1e-5f);
}

// The position is read before any step to show that movePosition() only records a target, unlike a
// teleport, which acts at once.
TEST_F(PhysicsTest, KinematicMoveReachesItsTargetWithinOneStepAndStops)
{
    Object& o = spawn(objectJson("anchor", {bodyJson("kinematic"), boxJson(0.2f, 0.2f)}), {1.0f, 1.0f});
    RigidBody& body = *o.getComponent<RigidBody>();
    body.movePosition({4.0f, -2.0f});
    body.moveRotation(90.0f);
    EXPECT_FLOAT_EQ(o.position().x, 1.0f) << "the move waits for the step";
    step(1, 0.02f);
    EXPECT_FLOAT_EQ(o.position().x, 4.0f);
    EXPECT_FLOAT_EQ(o.position().y, -2.0f);
    EXPECT_NEAR(o.rotation(), 90.0f, 1e-4f);
    // If the motion that carried the body to its target outlived the step, these three steps would
    // take it further on.
    step(3, 0.02f);
    EXPECT_FLOAT_EQ(o.position().x, 4.0f) << "the body stops at the target";
    EXPECT_FLOAT_EQ(o.position().y, -2.0f);
    EXPECT_NEAR(body.velocity().length(), 0.0f, 1e-6f);
}

TEST_F(PhysicsTest, KinematicMoveDragsWhatItCarries)
{
    // A hinge on a kinematic anchor pulls a hanging body along, as the pointer drags a figure.
    Object& anchor =
        spawn(objectJson("anchor", {bodyJson("kinematic"), {{"type", "hinge"}, {"connectedBody", "Load"}}},
                         {objectJson("Load", {bodyJson("dynamic", 1.0f, 1.0f), boxJson(0.5f, 0.5f)})}));
    // The hinge refers to this child by its name, "Load", so the two names must stay the same.
    Object& load = *anchor.child(0);
    anchor.getComponent<RigidBody>()->movePosition({0.5f, 0.0f});
    step(1, 0.02f);
    // The anchor covers 0.5 m in 0.02 s, a mean speed of 25 m/s. The bound of 1 is loose on
    // purpose of the check: it shows that the hinge pulls, not how stiffly.
    EXPECT_GT(load.getComponent<RigidBody>()->velocity().x, 1.0f);
}

TEST_F(PhysicsTest, TheObjectFollowsTheBodyAndTeleportsMoveIt)
{
    Object& o = spawn(
        objectJson("crate", {bodyJson("dynamic", 1.0f, 0.0f), boxJson(1.0f, 1.0f)}, {objectJson("Lid", {})}),
        {2.0f, 3.0f}, 90.0f);
    RigidBody& body = *o.getComponent<RigidBody>();
    EXPECT_NEAR(body.position().x, 2.0f, 1e-6f);
    EXPECT_NEAR(body.rotation(), 90.0f, 1e-4f);
    body.setVelocity({1.0f, 0.0f});
    step(10, 0.02f);
    // Ten steps of 0.02 s at 1 m/s add 0.2 to the starting x of 2.
    EXPECT_NEAR(o.position().x, 2.2f, 1e-4f);
    o.setPosition({-5.0f, 0.0f});
    // No step runs between setting the object's position and this read, so the teleport has to
    // reach the body immediately.
    EXPECT_NEAR(body.position().x, -5.0f, 1e-6f);
    // The parent is turned by 90 degrees, so the local offset (1, 0) points up in the world and
    // the lid ends at y = 1. Without the parent's rotation y would be 0.
    o.child(0)->setLocalPosition({1.0f, 0.0f});
    EXPECT_NEAR(o.child(0)->position().y, 1.0f, 1e-4f) << "children turn with the body";
}

TEST_F(PhysicsTest, FreezingRotationStopsTheSpinAndFreeingItLetsTorqueAct)
{
    Object& o = spawn(objectJson("limb", {bodyJson("dynamic", 1.0f, 0.0f), boxJson(1.0f, 0.2f)}));
    RigidBody& body = *o.getComponent<RigidBody>();
    body.setFixedRotation(true);
    body.addTorque(50.0f);
    step(1, 0.02f);
    EXPECT_FLOAT_EQ(body.angularVelocity(), 0.0f);
    // Box2D recomputes mass from the fixtures whenever fixed rotation changes, which would drop
    // the authored 1 kg. The mass is therefore read after each of the two switches.
    EXPECT_FLOAT_EQ(body.box2dBody()->GetMass(), 1.0f);
    body.setFixedRotation(false);
    EXPECT_FLOAT_EQ(body.box2dBody()->GetMass(), 1.0f) << "the authored mass survives a change of freezing";
    // The earlier torque was spent on the step with rotation frozen, so a new one is added to test
    // the freed body.
    body.addTorque(50.0f);
    step(1, 0.02f);
    EXPECT_GT(body.angularVelocity(), 0.0f) << "counter-clockwise torque turns counter-clockwise";
}

TEST_F(PhysicsTest, DeactivatedBodiesStandStillAndCollideWithNothing)
{
    spawn(objectJson("ground", {boxJson(20.0f, 1.0f)}), {0.0f, -0.5f});
    Object& o = spawn(objectJson("ball", {bodyJson(), circleJson(0.5f)}), {0.0f, 3.0f});
    o.setActive(false);
    // These 20 steps last 0.4 s, in which a ball under full gravity would fall about 0.78 m. An
    // unchanged height shows that the body is out of the simulation.
    step(20, 0.02f);
    EXPECT_FLOAT_EQ(o.position().y, 3.0f);
    o.setActive(true);
    step(200, 0.02f);
    // The ground is 1 high and centred at -0.5, so its top is at 0 and a resting ball of radius
    // 0.5 has its centre at 0.5. The tolerance leaves room for the small overlap Box2D permits in
    // contacts.
    EXPECT_NEAR(o.position().y, 0.5f, 0.05f) << "the ball lands on the ground once active";
}

TEST_F(PhysicsTest, DestroyingOnlyTheBodyLeavesTheObjectWhereItWas)
{
    Object& o = spawn(objectJson("crate", {bodyJson("dynamic", 1.0f, 0.0f), boxJson(1.0f, 1.0f)}));
    RigidBody& body = *o.getComponent<RigidBody>();
    body.setVelocity({5.0f, 0.0f});
    step(10, 0.02f);
    scene().destroy(body);
    // Destruction is deferred, and a frame of zero length carries it out without advancing the
    // motion.
    engine().frame(0.0f);
    EXPECT_EQ(o.getComponent<RigidBody>(), nullptr);
    EXPECT_NEAR(o.position().x, 1.0f, 1e-4f);
    engine::Collider* box = o.getComponent<engine::Collider>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->attachedRigidBody(), nullptr);
    // The box now reaches from 0.5 to 1.5 in x, so (1.2, 0) lies inside it. Had it stayed at its
    // starting place, -0.5 to 0.5, the point would miss.
    EXPECT_TRUE(box->overlapPoint({1.2f, 0.0f})) << "the collider stays, as a static one at the object";
}

} // namespace
} // namespace ragbox::physics_test
