// The physics world never takes a value its float maths cannot survive: absurd positions, speeds, forces,
// masses, shapes and anchors are bounded at the adapter, and a body that leaves the world far beyond its
// walls is destroyed with its object.
#include "tests/engine/physics_test_world.h"

#include <cmath>
#include <functional>
#include <limits>

namespace ragbox::physics_test
{
namespace
{

using engine::Object;
using engine::RigidBody;

// Just below the largest finite float, so it passes a plain isfinite() check, but doubling it
// already overflows to infinity.
constexpr float kHuge = 3.4e38f;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Every body Box2D holds is finite, within the world's reach, and not absurdly fast.
void expectBox2dBounded(b2World& world, const char* what)
{
    // Walks Box2D's own list rather than asking the engine's components, so the limits are checked
    // on the values the solver really works with.
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext())
    {
        const b2Vec2 p = b->GetPosition();
        const b2Vec2 v = b->GetLinearVelocity();
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << what;
        EXPECT_LE(std::fabs(p.x), 1.001e5f) << what; // a destroyed body may fall on until the frame ends
        EXPECT_LE(std::fabs(p.y), 1.001e5f) << what;
        EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(b->GetAngularVelocity()))
            << what;
        EXPECT_LE(std::hypot(v.x, v.y), 1e4f) << what;
        EXPECT_TRUE(std::isfinite(b->GetAngle())) << what;
        EXPECT_TRUE(std::isfinite(b->GetMass()) && std::isfinite(b->GetInertia())) << what;
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
        {
            // Boxes and circles have a single child shape, so index 0 covers the whole fixture. A
            // chain shape would need one query per child.
            const b2AABB box = f->GetAABB(0);
            EXPECT_TRUE(std::isfinite(box.lowerBound.x) && std::isfinite(box.upperBound.y)) << what;
            EXPECT_LE(box.upperBound.x - box.lowerBound.x, 1e4f) << what;
        }
    }
}

// Each case gets a fresh box, applies one absurd input, checks the speeds at once and then steps
// the world to see what the solver makes of it. The label c.what goes into every message, since
// all cases share the same checks.
TEST_F(PhysicsTest, AbsurdValuesNeverReachBox2D)
{
    struct Case
    {
        const char* what;
        // Takes both the body and its object, because some values enter through the body and
        // others through the object's transform.
        std::function<void(RigidBody&, Object&)> act;
    };
    const std::vector<Case> cases = {
        {"teleport to 3.4e38",
         [](RigidBody& b, Object&) {
             b.setPosition({kHuge, 0});
         }},
        {"object moved to -3.4e38",
         [](RigidBody&, Object& o) {
             o.setPosition({0, -kHuge});
         }},
        {"speed of 1e38",
         [](RigidBody& b, Object&) {
             b.setVelocity({1e38f, -1e38f});
         }},
        {"spin of 1e38", [](RigidBody& b, Object&) { b.setAngularVelocity(1e38f); }},
        {"force of 3e38",
         [](RigidBody& b, Object&) {
             b.addForce({3e38f, 3e38f});
         }},
        {"force at a point 1e38 away",
         [](RigidBody& b, Object&) {
             b.addForceAtPosition({1e30f, 0}, {0, 1e38f});
         }},
        {"torque of 1e38", [](RigidBody& b, Object&) { b.addTorque(1e38f); }},
        {"physics move to 1e38",
         [](RigidBody& b, Object&) {
             b.movePosition({1e38f, 1e38f});
         }},
        {"physics turn to 1e30 degrees", [](RigidBody& b, Object&) { b.moveRotation(1e30f); }},
        {"turned to 1e30 degrees", [](RigidBody& b, Object&) { b.setRotation(1e30f); }},
        {"mass of 1e38", [](RigidBody& b, Object&) { b.setMass(1e38f); }},
        {"scaled to 1e30",
         [](RigidBody&, Object& o) {
             o.setLocalScale({1e30f, 1e30f});
         }},
        {"gravity of 1e38",
         [this](RigidBody&, Object&) {
             physics().setGravity({0, -1e38f});
         }},
        {"not a number anywhere",
         [](RigidBody& b, Object& o)
         {
             // Position, velocity, force and rotation all get a NaN in one case. A NaN spreads
             // through any sum it enters, so a single one let through would show up in the checks
             // after the steps.
             b.setPosition({kNaN, 0});
             b.setVelocity({kNaN, 0});
             b.addForce({0, kNaN});
             o.setRotation(kNaN);
         }},
    };
    // The floor is spawned once and stays for all cases, so Box2D has a second body in the world
    // while the box misbehaves.
    spawn(objectJson("floor", {bodyJson("static"), boxJson(20, 1)}), {0, -3});
    for (const Case& c : cases)
    {
        // The tiny mass makes the box as sensitive as possible: 1 N over 0.02 s on 0.0001 kg would
        // already mean 200 m/s.
        Object& o = spawn(objectJson("box", {bodyJson("dynamic", 0.0001f), boxJson(1, 1)}));
        RigidBody& body = *o.getComponent<RigidBody>();
        c.act(body, o);
        // Read before any step, so a setter has to bound the speed itself and cannot leave that to
        // the step.
        EXPECT_LE(body.velocity().length(), 1e4f) << c.what;
        EXPECT_LE(std::fabs(body.angularVelocity()), 1.001e6f) << c.what;
        step(5);
        expectBox2dBounded(physics().box2d(), c.what);
        scene().destroy(o);
        scene().flushDestroys();
        // Gravity belongs to the world, not to the box that was just destroyed. Without this reset
        // the case that sets 1e38 would leak into the one after it.
        physics().setGravity({0, -9.81f});
    }
}

TEST_F(PhysicsTest, AJointAnchorFarAwayHoldsNothingAbsurd)
{
    Object& a = spawn(objectJson("a", {bodyJson(), boxJson(1, 1)}));
    // Automatic configuration is switched off so that the connected anchor written here is the one
    // used. Both ends of the hinge then carry extreme values, one in each axis of its own anchor
    // and one in x of the connected anchor.
    json hinge = {{"type", "hinge"},
                  {"anchor", {1e38, -1e38}},
                  {"autoConfigureConnectedAnchor", false},
                  {"connectedAnchor", {kHuge, 0}}};
    Object& b = spawn(objectJson("b", {bodyJson(), boxJson(1, 1), hinge}), {2, 0});
    // The joint is tied to the other body only now, so the extreme anchors also pass through a
    // change of the connected body.
    b.getComponent<engine::HingeJoint>()->setConnectedBody(a.getComponent<RigidBody>());
    step(10);
    expectBox2dBounded(physics().box2d(), "hinge anchored at 1e38");
}

// The cases place the limit between 900, which is kept, and 1001, which is not. Two bodies start
// just inside and cross by their own speed: from y = 999 at 100 m/s, one more metre takes 0.01 s.
// The limit must therefore be checked as the world steps, not only when a position is set.
TEST_F(PhysicsTest, ABodyThatLeavesTheWorldIsDestroyedWithItsObject)
{
    struct Case
    {
        const char* what;
        Vec2 at;
        Vec2 velocity;
        // Whether the part is still wanted after the steps, that is, no destruction has been
        // requested for it.
        bool kept;
    };
    const std::vector<Case> cases = {
        {"well inside", {900, -900}, {}, true},
        {"placed beyond the right wall", {1001, 0}, {}, false},
        {"placed at 1e8", {0, 1e8f}, {}, false},
        {"falling out of the bottom", {0, -999.9f}, {0, -50}, false},
        {"thrown up out of the top", {0, 999}, {0, 100}, false},
    };
    for (const Case& c : cases)
    {
        // The body sits on a child so that the test can tell the destruction of the body's own
        // object from that of its parent.
        Object& root =
            spawn(objectJson("thing", {}, {objectJson("part", {bodyJson("dynamic", 1, 0), boxJson(1, 1)})}));
        Object& part = *root.children()[0];
        RigidBody& body = *part.getComponent<RigidBody>();
        body.setPosition(c.at);
        body.setVelocity(c.velocity);
        step(3);
        EXPECT_EQ(!part.destroyRequested(), c.kept) << c.what;
        // Only the body's own object goes; the game's destroyed callbacks decide what else follows it.
        EXPECT_FALSE(root.destroyRequested()) << c.what;
        // Runs after the checks, because part may be gone once the pending destruction is carried
        // out and the reference must not be read then.
        scene().flushDestroys();
    }
}

// The pushes are paired so that force times step is equal: 1000 * 0.02 and 4000 * 0.005 both give
// 20 m/s. The blasts would both give 400 m/s and are cut to 100, which is 2 m in a normal step of
// 0.02 s. The limit is thus a speed and does not grow as the step shrinks.
TEST_F(PhysicsTest, NoBodyMovesFasterThanAtTheNormalStepInAShorterOne)
{
    struct Case
    {
        const char* what;
        float step;     // seconds
        float push;     // newtons, for one step, on 1 kg
        float expected; // m/s after the step
    };
    // Box2D alone would let the slow-motion step's body fly at 400 m/s (2 m in 0.005 s).
    const std::vector<Case> cases = {
        {"gentle push, normal step", 0.02f, 1000.0f, 20.0f},
        {"gentle push, slow-motion step", 0.005f, 4000.0f, 20.0f},
        {"blast, normal step", 0.02f, 20000.0f, 100.0f},
        {"blast, slow-motion step", 0.005f, 80000.0f, 100.0f},
    };
    for (const Case& c : cases)
    {
        Object& thing = spawn(objectJson("thing", {bodyJson("dynamic", 1, 0), circleJson(0.1f)}));
        RigidBody& body = *thing.getComponent<RigidBody>();
        body.addForce({c.push, 0});
        step(1, c.step);
        EXPECT_NEAR(body.velocity().x, c.expected, 0.01f) << c.what;
        // Four more steps without a push show that the speed cut off from a blast is not kept back
        // and added later, and that a permitted speed is not slowed down.
        step(4, c.step);
        EXPECT_NEAR(body.velocity().x, c.expected, 0.01f) << c.what << ", steps later";
        // Removes the circle before the next case, so each one starts alone at the origin.
        scene().destroy(thing);
        scene().flushDestroys();
    }
}

} // namespace
} // namespace ragbox::physics_test
