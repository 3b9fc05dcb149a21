// Queries and shapes: the point query under the pointer, the circle overlap of blasts and magnets, and
// shapes that follow their object's offset, rotation and scale.
#include "tests/engine/physics_test_world.h"

namespace ragbox::physics_test
{
namespace
{

using engine::Collider;
using engine::Object;

TEST_F(PhysicsTest, ThePointQueryFindsTheColliderCreatedLastAndSkipsTheRest)
{
    struct Case
    {
        const char* what;
        std::function<void(Object& upper)> change;
        bool trigger;
        bool findsUpper;
    };
    const std::vector<Case> cases = {
        {"both plain", [](Object&) {}, false, true},
        {"upper on the layer queries ignore", [](Object& o) { o.layer = 2; }, false, false},
        {"upper disabled", [](Object& o) { o.getComponent<Collider>()->setEnabled(false); }, false, false},
        {"upper inactive", [](Object& o) { o.setActive(false); }, false, false},
        {"upper a trigger", [](Object&) {}, true, true},
    };
    float x = 0.0f;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Only the lower object has a rigid body, which lets the attachedRigidBody() check below
        // tell the two apart. Nothing is stepped, so it does not fall.
        Object& lower = spawn(objectJson("lower", {bodyJson(), boxJson(2.0f, 2.0f)}), {x, 0.0f});
        json circle = circleJson(0.5f);
        circle["isTrigger"] = c.trigger;
        Object& upper = spawn(objectJson("upper", {circle}), {x, 0.0f});
        c.change(upper);
        // The point is about 0.14 from the shared centre, inside both the circle of radius 0.5 and
        // the 2 by 2 box.
        Collider* found = overlapPoint(physics(), {x + 0.1f, 0.1f});
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(&found->object(), c.findsUpper ? &upper : &lower);
        EXPECT_EQ(found->attachedRigidBody() != nullptr, !c.findsUpper);
        // The cases share one world; 10 apart, their 2 wide boxes stay out of each other's
        // queries.
        x += 10.0f;
    }
    EXPECT_EQ(overlapPoint(physics(), {-5.0f, 0.0f}), nullptr) << "nothing there";
}

TEST_F(PhysicsTest, TheCircleQueryListsOverlappingCollidersInCreationOrder)
{
    Object& far = spawn(objectJson("far", {boxJson(1.0f, 1.0f)}), {5.0f, 0.0f});
    // The centre lies outside the query radius of 2, so a test of centres alone would miss the
    // ring.
    Object& ring = spawn(objectJson("ring", {circleJson(0.5f)}), {2.4f, 0.0f}); // its edge at 1.9
    Object& crate = spawn(objectJson("crate", {bodyJson(), boxJson(1.0f, 1.0f)}), {-1.0f, 0.0f});
    Object& hidden = spawn(objectJson("hidden", {boxJson(1.0f, 1.0f)}), {0.0f, 1.0f});
    hidden.layer = 2;
    Object& off = spawn(objectJson("off", {boxJson(1.0f, 1.0f)}), {0.0f, -1.0f});
    off.getComponent<Collider>()->setEnabled(false);
    json wedge = {{"type", "polygon"}, {"points", {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}}}};
    // The corners land at (-0.5, -0.5), (0.5, -0.5) and (-0.5, 0.5). The ring has no rigid body
    // while the crate and this one do, so the expected order spans both kinds.
    Object& tri = spawn(objectJson("tri", {bodyJson(), wedge}), {-0.5f, -0.5f});

    const std::vector<Collider*> found = overlapCircle(physics(), {0.0f, 0.0f}, 2.0f);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(&found[0]->object(), &ring);
    EXPECT_EQ(&found[1]->object(), &crate);
    EXPECT_EQ(&found[2]->object(), &tri);
    (void)far;
}

TEST_F(PhysicsTest, ShapesFollowTheirObjectsOffsetRotationAndScale)
{
    // A body turned a quarter to the left, with its collider on a child one unit to the child's right.
    json box = boxJson(0.5f, 0.5f);
    // The collider's offset and the child's position add up to 2 along the arm's x axis, which the
    // quarter turn maps to (0, 2). Without the turn the box would be at (2, 0).
    box["offset"] = {1.0f, 0.0f};
    json child = objectJson("Hand", {box});
    child["position"] = {1.0f, 0.0f};
    Object& arm = spawn(objectJson("arm", {bodyJson("dynamic", 1.0f, 0.0f)}, {child}), {0.0f, 0.0f}, 90.0f);
    Collider& hand = *arm.child(0)->getComponent<Collider>();
    EXPECT_EQ(hand.attachedRigidBody(), arm.getComponent<engine::RigidBody>());
    EXPECT_TRUE(hand.overlapPoint({0.0f, 2.0f}));
    EXPECT_FALSE(hand.overlapPoint({2.0f, 0.0f}));

    // A blood droplet is scaled after spawning.
    Object& drop = spawn(objectJson("drop", {bodyJson(), circleJson(0.5f)}), {10.0f, 0.0f});
    Collider& circle = *drop.getComponent<Collider>();
    EXPECT_TRUE(circle.overlapPoint({10.4f, 0.0f}));
    // The radius shrinks from 0.5 to 0.1, so 0.09 is inside and 0.4 no longer is. No step runs in
    // between: the shape must follow at once.
    drop.setLocalScale({0.2f, 0.2f});
    EXPECT_FALSE(circle.overlapPoint({10.4f, 0.0f}));
    EXPECT_TRUE(circle.overlapPoint({10.09f, 0.0f}));
    // The circle's area fell to a twenty-fifth, yet the mass stays at the described 1.0 instead of
    // following the area.
    EXPECT_FLOAT_EQ(drop.getComponent<engine::RigidBody>()->box2dBody()->GetMass(), 1.0f);
}

TEST_F(PhysicsTest, MirroredAndBrokenPolygonsStillLoad)
{
    json wedge = {{"type", "polygon"}, {"points", {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}}}};
    json mirrored = objectJson("mirrored", {bodyJson(), wedge});
    // Mirroring moves the corner (1, 0) to (-1, 0) and reverses the outline's winding, so (-0.2,
    // 0.2) is inside and (0.2, 0.2) is not.
    mirrored["scale"] = {-1.0f, 1.0f};
    Object& m = spawn(mirrored);
    EXPECT_TRUE(m.getComponent<Collider>()->overlapPoint({-0.2f, 0.2f}));
    EXPECT_FALSE(m.getComponent<Collider>()->overlapPoint({0.2f, 0.2f}));

    // Authored outlines must be convex (the loader refuses others); a scale of 0 still squashes one flat.
    json flatJson = objectJson("flat", {bodyJson("dynamic", 2.0f), wedge});
    // All three corners fall onto y = 0 and enclose no area.
    flatJson["scale"] = {1.0f, 0.0f};
    Object& flat = spawn(flatJson, {5.0f, 0.0f});
    EXPECT_TRUE(flat.getComponent<Collider>()->fixtures().empty()) << "a degenerate outline makes no shape";
    step(2, 0.02f);
    // No shape is there to give the body mass. The 2.0 differs from bodyJson()'s default of 1, so
    // a default could not pass for it.
    EXPECT_FLOAT_EQ(flat.getComponent<engine::RigidBody>()->box2dBody()->GetMass(), 2.0f);
}

} // namespace
} // namespace ragbox::physics_test
