// Colliders: Box2D fixtures on the nearest rigid body (or on a static body of their own), placed by the
// collider object's transform relative to that body.

#include "engine/engine.h"
#include "engine/physics/internal.h"
#include "engine/scene/fields.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace ragbox::engine
{

namespace
{

/// Smallest half extent or radius of a shape, in world units; Box2D rejects degenerate shapes.
constexpr float kMinExtent = 0.005f;

/// True for a point of a shape in its body's frame that Box2D can hold: the shape's size and its offset
/// from the body are both bounded.
bool inShapeBounds(const b2Vec2& p)
{
    // A turned box with both half extents at kMaxExtent has corners about 1.41 * kMaxExtent from
    // its centre, so twice the extent leaves room for any angle.
    constexpr float kReach = kMaxCoordinate + 2.0f * kMaxExtent;
    return std::isfinite(p.x) && std::isfinite(p.y) && std::fabs(p.x) <= kReach && std::fabs(p.y) <= kReach;
}

Vec2 scaled(Vec2 v, Vec2 scale)
{
    return {v.x * scale.x, v.y * scale.y};
}

/// Difference of two angles in degrees, wrapped to [-180, 180].
float angleDifference(float a, float b)
{
    // fmod keeps the sign of a - b, so one correction by a full turn is enough: 350 and 10 give
    // 340, then -20.
    float d = std::fmod(a - b, 360.0f);
    if (d > 180.0f)
    {
        d -= 360.0f;
    }
    else if (d < -180.0f)
    {
        d += 360.0f;
    }
    return d;
}

double cross(const b2Vec2& o, const b2Vec2& a, const b2Vec2& b)
{
    // Positive when o, a, b turn left: (0, 0), (1, 0), (0, 1) give 1. The products are taken in
    // double so that small turns keep their sign better.
    return double(a.x - o.x) * double(b.y - o.y) - double(a.y - o.y) * double(b.x - o.x);
}

/// Replaces points by their convex hull, counter-clockwise, without near duplicates or collinear points.
/// Returns false when no polygon that Box2D accepts remains.
bool convexHull(std::vector<b2Vec2>& points)
{
    std::vector<b2Vec2> unique;
    for (const b2Vec2& p : points)
    {
        // Points closer than 0.01 units to one already kept are dropped, so the first of a cluster
        // in input order stays.
        const bool near =
            std::any_of(unique.begin(), unique.end(),
                        [&](const b2Vec2& q)
                        { return b2DistanceSquared(p, q) < (2.0f * kMinExtent) * (2.0f * kMinExtent); });
        if (!near)
        {
            unique.push_back(p);
        }
    }
    if (unique.size() < 3)
    {
        return false;
    }
    // The chain below relies on this order, by x and then by y; it walks the points once to the
    // right and once back.
    std::sort(unique.begin(), unique.end(),
              [](const b2Vec2& a, const b2Vec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // Andrew's monotone chain.
    std::vector<b2Vec2> hull(2 * unique.size());
    // k counts the points on the hull so far. Each pass pushes a point at most once, so twice the
    // number of points is enough room.
    std::size_t k = 0;
    for (std::size_t i = 0; i < unique.size(); ++i)
    {
        // Drops the last point while it makes no left turn. Because zero counts too, (1, 0) goes
        // when (2, 0) follows (0, 0) and (1, 0).
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], unique[i]) <= 0.0)
        {
            --k;
        }
        hull[k++] = unique[i];
    }
    // The upper chain runs back from the second last point. The limit lower keeps it from popping
    // the rightmost point, where the first chain ended.
    for (std::size_t i = unique.size() - 1, lower = k + 1; i > 0; --i)
    {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], unique[i - 1]) <= 0.0)
        {
            --k;
        }
        hull[k++] = unique[i - 1];
    }
    // The upper chain ends on the leftmost point, which already stands first, so that repeat is
    // cut off.
    hull.resize(k - 1);
    // Points on one line shrink to their two ends and fail here. A hull with too many corners is
    // refused, not simplified.
    if (hull.size() < 3 || hull.size() > b2_maxPolygonVertices)
    {
        return false;
    }
    double area2 = 0.0;
    for (std::size_t i = 1; i + 1 < hull.size(); ++i)
    {
        // Triangles fanned out from the first corner; the sum is twice the area, so the limit
        // below stands for an area of 0.000005.
        area2 += cross(hull[0], hull[i], hull[i + 1]);
    }
    if (area2 < 1e-5)
    {
        return false;
    }
    // The caller's points change only on success; each false return leaves them as they came.
    points = hull;
    return true;
}

} // namespace

Collider::~Collider()
{
    // Normally onDetach has run; fixtures must never outlive their collider.
    if (m_world)
    {
        for (b2Fixture* f : m_fixtures)
        {
            f->GetBody()->DestroyFixture(f);
        }
        m_fixtures.clear();
        // RigidBody::destroyBody clears its Box2D pointer before it clears m_body on the
        // colliders, so a set m_body alone does not prove there is a body to refresh.
        if (m_body && m_body->box2dBody())
        {
            m_body->refreshMass();
        }
        if (m_ownBody)
        {
            m_world->box2d().DestroyBody(m_ownBody);
            m_world->noteIslandChange();
        }
        m_world->forget(*this);
    }
}

void Collider::describe(FieldVisitor& fields)
{
    fields.field("isTrigger", isTrigger);
    fields.field("enabled", enabled);
    fields.field("offset", offset);
    fields.field("friction", friction);
    fields.field("bounciness", bounciness);
}

void Collider::onAttach()
{
    if (m_attached)
    {
        return;
    }
    // Registration comes first because rebuild() does nothing without m_world.
    registerAttached();
    rebuild();
}

void Collider::onActiveChanged(bool activeInHierarchy)
{
    if (!m_attached)
    {
        return;
    }
    // Only a body of our own is switched here; fixtures on a rigid body follow
    // RigidBody::onActiveChanged.
    if (m_ownBody)
    {
        m_ownBody->SetEnabled(activeInHierarchy);
        m_world->noteIslandChange();
    }
    (void)activeInHierarchy;
    refilter();
}

void Collider::onDetach()
{
    if (!m_world)
    {
        return;
    }
    // Fixtures go before the own body, since destroying a body frees its fixtures and would leave
    // m_fixtures dangling. m_body is still set here, so the rigid body's mass is brought up to
    // date.
    destroyFixtures();
    if (m_ownBody)
    {
        m_world->box2d().DestroyBody(m_ownBody);
        m_world->noteIslandChange();
        m_ownBody = nullptr;
    }
    m_world->forget(*this);
    m_world = nullptr;
    m_body = nullptr;
    m_attached = false;
}

void Collider::onTransformChanged()
{
    if (!m_attached || !m_world)
    {
        return;
    }
    if (!m_body && !m_ownBody)
    {
        rebuild(); // its rigid body went away
        return;
    }
    // A static body of our own follows the object. Its placement() does not depend on position or
    // rotation, so a plain move needs no rebuild; a standalone body is placed by its subclass.
    if (m_ownBody && !m_standalone)
    {
        Vec2 p = object().position();
        float degrees = object().rotation();
        if (boundedPosition(p) && boundedDegrees(degrees))
        {
            m_ownBody->SetTransform(toB2(p), degToRad(degrees));
        }
    }
    // Blood droplets are scaled after spawning: shapes follow the scale and the offset from the body.
    const Placement now = placement();
    // A child carried along by its rigid body keeps the same local placement and passes this test
    // without a rebuild; the tolerances absorb rounding. Angles are compared wrapped, so 359.9999
    // and 0 count as equal.
    if (distance(now.origin, m_built.origin) > 1e-4f ||
        std::fabs(angleDifference(now.angle, m_built.angle)) > 1e-3f ||
        distance(now.scale, m_built.scale) > 1e-5f)
    {
        rebuild();
    }
}

void Collider::setEnabled(bool on)
{
    if (enabled == on)
    {
        return;
    }
    // The fixtures stay on the body, so a disabled collider still takes part in refreshMass().
    enabled = on;
    refilter();
}

RigidBody* Collider::attachedRigidBody() const
{
    return m_body;
}

bool Collider::isActive() const
{
    return enabled && object().activeInHierarchy();
}

bool Collider::overlapPoint(Vec2 worldPoint) const
{
    if (!isFinite(worldPoint))
    {
        return false;
    }
    // Tests the shapes alone, whatever enabled or the object's active state says; a collider
    // without fixtures contains no point.
    return std::any_of(m_fixtures.begin(), m_fixtures.end(),
                       [&](const b2Fixture* f) { return f->TestPoint(toB2(worldPoint)); });
}

void Collider::addFixture(b2Body* body, const void* b2shape)
{
    // A shape whose bounds Box2D cannot hold (a scale of 1e30, an offset of 1e38) makes no fixture.
    b2AABB bounds;
    // With the identity transform the bounds come out in the body's frame. Child index 0 is enough
    // because polygon and circle shapes have a single child.
    static_cast<const b2Shape*>(b2shape)->ComputeAABB(&bounds, b2Transform(b2Vec2(0.0f, 0.0f), b2Rot(0.0f)),
                                                      0);
    if (!inShapeBounds(bounds.lowerBound) || !inShapeBounds(bounds.upperBound))
    {
        return;
    }
    b2FixtureDef def;
    def.shape = static_cast<const b2Shape*>(b2shape);
    def.density = 1.0f; // the rigid body's authored mass replaces the shapes' mass
    def.friction = std::max(0.0f, friction);
    def.restitution = std::max(0.0f, bounciness);
    def.isSensor = isTrigger;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    // CreateFixture copies the shape, so callers may pass one from their stack. It also resets the
    // body's mass from the shapes, hence the refreshMass() at the end of rebuild().
    m_fixtures.push_back(body->CreateFixture(&def));
}

void Collider::rebuild()
{
    if (!m_world)
    {
        return;
    }
    // Comes before m_body changes, so the body being left gets its mass recomputed without these
    // shapes.
    destroyFixtures();
    RigidBody* body = m_standalone ? nullptr : findBody();
    if (body)
    {
        if (m_ownBody)
        {
            m_world->box2d().DestroyBody(m_ownBody);
            m_world->noteIslandChange();
            m_ownBody = nullptr;
        }
        // Set before placement(), which measures the collider against m_body when there is one.
        m_body = body;
        m_built = placement();
        buildShapes(body->box2dBody(), m_built.origin, m_built.angle, m_built.scale);
        body->refreshMass();
        return;
    }
    m_body = nullptr;
    // A TriggerArea has already made its dynamic body by now and keeps it; any other collider
    // without a rigid body gets a static one at its object's pose.
    if (!m_ownBody)
    {
        makeOwnBody(object().position(), object().rotation(), false);
    }
    // Kept as the placement the shapes were built for; onTransformChanged compares against it.
    m_built = placement();
    buildShapes(m_ownBody, m_built.origin, m_built.angle, m_built.scale);
}

void Collider::destroyFixtures()
{
    if (m_fixtures.empty())
    {
        return;
    }
    for (b2Fixture* f : m_fixtures)
    {
        // Asking the fixture for its body works alike for a rigid body and for a body of our own.
        f->GetBody()->DestroyFixture(f);
    }
    m_fixtures.clear();
    if (m_body && m_body->box2dBody())
    {
        m_body->refreshMass();
    }
}

b2Body* Collider::makeOwnBody(Vec2 position, float degrees, bool dynamic)
{
    b2BodyDef def;
    def.type = dynamic ? b2_dynamicBody : b2_staticBody;
    def.position = boundedPosition(position) ? toB2(position) : b2Vec2(0.0f, 0.0f);
    def.angle = boundedDegrees(degrees) ? degToRad(degrees) : 0.0f;
    def.enabled = object().activeInHierarchy();
    if (dynamic)
    {
        // A trigger area is placed by hand; it only needs to be dynamic so that it meets kinematic
        // and static bodies, and awake so that its contacts are always updated.
        def.gravityScale = 0.0f;
        def.fixedRotation = true;
        def.allowSleep = false;
    }
    // Overwrites m_ownBody, so callers must make sure that none exists, or the old body would stay
    // in the world with no owner.
    m_ownBody = m_world->box2d().CreateBody(&def);
    m_world->noteIslandChange();
    return m_ownBody;
}

void Collider::refilter()
{
    // Box2D asks the contact filter again for existing contacts and looks for pairs that may collide again.
    for (b2Fixture* f : m_fixtures)
    {
        f->Refilter();
    }
}

void Collider::registerAttached()
{
    // Must run before rebuild() or makeOwnBody(), which both work through m_world.
    m_world = &engine().physics();
    m_world->m_impl->colliders.push_back(this);
    m_attached = true;
}

Collider::Placement Collider::placement() const
{
    Placement p;
    if (m_standalone)
    {
        return p;
    }
    const Object& o = object();
    p.scale = o.lossyScale();
    if (m_body)
    {
        // Goes through world space, so scale and rotation of the objects in between count. With an
        // unrotated body at (5, 0) and the offset point at (7, 1), the origin is (2, 1).
        p.origin = m_body->localPoint(o.transformPoint(offset));
        p.angle = angleDifference(o.rotation(), m_body->rotation());
    }
    else
    {
        // The own body already has the object's position and rotation, which leaves only the
        // scaled offset: (1, 1) at scale (2, 1) gives (2, 1).
        p.origin = scaled(offset, p.scale);
    }
    return p;
}

RigidBody* Collider::findBody() const
{
    for (const Object* o = &object(); o; o = o->parent())
    {
        RigidBody* body = o->getComponent<RigidBody>();
        // A rigid body that has no Box2D body yet is passed over and the search climbs on. Once it
        // attaches, RigidBody::onAttach rebuilds the colliders that should be on it.
        if (body && body->box2dBody())
        {
            return body;
        }
    }
    return nullptr;
}

void BoxCollider::describe(FieldVisitor& fields)
{
    fields.field("size", size);
    Collider::describe(fields);
}

void BoxCollider::buildShapes(b2Body* body, Vec2 localOrigin, float localAngleDegrees, Vec2 scale)
{
    // fabs lets a mirrored scale work: size 2 at scale -3 gives a half extent of 3. Infinity is
    // clamped to kMaxExtent, but NaN passes through clamp and is caught by the check below.
    const float hx = std::clamp(std::fabs(size.x * scale.x) * 0.5f, kMinExtent, kMaxExtent);
    const float hy = std::clamp(std::fabs(size.y * scale.y) * 0.5f, kMinExtent, kMaxExtent);
    if (!std::isfinite(hx) || !std::isfinite(hy) || !isFinite(localOrigin) ||
        !std::isfinite(localAngleDegrees))
    {
        return;
    }
    b2PolygonShape shape;
    shape.SetAsBox(hx, hy, toB2(localOrigin), degToRad(localAngleDegrees));
    addFixture(body, &shape);
}

void CircleCollider::describe(FieldVisitor& fields)
{
    fields.field("radius", radius);
    Collider::describe(fields);
}

void CircleCollider::buildShapes(b2Body* body, Vec2 localOrigin, float localAngleDegrees, Vec2 scale)
{
    (void)localAngleDegrees;
    // A Box2D circle cannot become an ellipse, so the larger axis decides: radius 0.5 at scale (2,
    // -3) gives 1.5.
    const float r = std::clamp(std::fabs(radius) * std::max(std::fabs(scale.x), std::fabs(scale.y)),
                               kMinExtent, kMaxExtent);
    if (!std::isfinite(r) || !isFinite(localOrigin))
    {
        return;
    }
    b2CircleShape shape;
    shape.m_radius = r;
    shape.m_p = toB2(localOrigin);
    addFixture(body, &shape);
}

void PolygonCollider::describe(FieldVisitor& fields)
{
    fields.field("points", points);
    Collider::describe(fields);
}

std::string PolygonCollider::outlineProblem(const std::vector<Vec2>& points)
{
    const std::size_t n = points.size();
    // An empty string means a usable outline. This test comes first, so the indices taken modulo n
    // below never divide by zero.
    if (n < 3 || n > static_cast<std::size_t>(b2_maxPolygonVertices))
    {
        return "a polygon has 3 to " + std::to_string(b2_maxPolygonVertices) + " points, got " +
               std::to_string(n);
    }
    for (std::size_t i = 0; i < n; ++i)
    {
        const Vec2 a = points[i];
        const Vec2 b = points[(i + 1) % n];
        // Checks neighbours only, including the last point against the first.
        if (std::hypot(double(b.x) - a.x, double(b.y) - a.y) < 2.0 * kMinExtent)
        {
            return "points " + std::to_string(i) + " and " + std::to_string((i + 1) % n) +
                   " (nearly) coincide";
        }
    }
    // Convex and counter-clockwise: every corner turns left, and the turns add up to one full turn (a star
    // whose corners all turn left winds twice).
    double turning = 0.0;
    for (std::size_t i = 0; i < n; ++i)
    {
        const Vec2 a = points[i];
        const Vec2 b = points[(i + 1) % n];
        const Vec2 c = points[(i + 2) % n];
        const double ex = double(b.x) - a.x, ey = double(b.y) - a.y;
        const double fx = double(c.x) - b.x, fy = double(c.y) - b.y;
        const double crossed = ex * fy - ey * fx;
        if (crossed <= 0.0)
        {
            return "the outline is not convex and counter-clockwise at point " + std::to_string((i + 1) % n);
        }
        // atan2 gives the signed angle of the turn at b. A square adds four quarter turns, 2 pi in
        // all; a five-pointed star adds five turns of 144 degrees, 4 pi, and is refused below.
        turning += std::atan2(crossed, ex * fx + ey * fy);
    }
    if (std::fabs(turning - 2.0 * b2_pi) > 1e-3)
    {
        return "the outline crosses itself";
    }
    return "";
}

void PolygonCollider::checkAuthored() const
{
    if (const std::string problem = outlineProblem(points); !problem.empty())
    {
        throw FieldError("points", problem);
    }
}

void PolygonCollider::buildShapes(b2Body* body, Vec2 localOrigin, float localAngleDegrees, Vec2 scale)
{
    std::vector<b2Vec2> shapePoints;
    for (const Vec2& p : points)
    {
        // Scale, then rotation, then the move: (1, 0) at scale (2, 1), 90 degrees and origin (3,
        // 0) goes to (2, 0), (0, 2) and (3, 2).
        const Vec2 q = localOrigin + rotate(scaled(p, scale), localAngleDegrees);
        if (!isFinite(q))
        {
            // One unusable point drops the whole shape; skipping it would build a different
            // outline.
            return;
        }
        shapePoints.push_back(toB2(q));
    }
    // A mirrored or broken outline still makes a valid shape; a degenerate one makes none.
    if (!convexHull(shapePoints))
    {
        return;
    }
    b2PolygonShape shape;
    shape.Set(shapePoints.data(), static_cast<int32>(shapePoints.size()));
    addFixture(body, &shape);
}

void TriggerArea::describe(FieldVisitor& fields)
{
    fields.field("followUiRect", followUiRect);
    Collider::describe(fields);
}

void TriggerArea::onAttach()
{
    if (m_attached)
    {
        return;
    }
    // Overrides the authored value, and has to happen before rebuild(), where addFixture copies it
    // into the fixture.
    isTrigger = true;
    registerAttached();
    if (!followUiRect)
    {
        // Off the canvas the area is a unit box of the object's space, without rotation.
        m_center = object().transformPoint(offset);
        const Vec2 s = object().lossyScale();
        // The scale itself is the size, since the box measures 1 x 1 in the object's space: a
        // scale of (-4, 2) gives 4 x 2.
        m_size = {std::fabs(s.x), std::fabs(s.y)};
    }
    else
    {
        m_center = object().position();
    }
    // Made before rebuild(), which would otherwise create a static body.
    makeOwnBody(m_center, 0.0f, true);
    rebuild();
}

void TriggerArea::onTransformChanged()
{
    // With followUiRect set, the object's transform is ignored and the area changes only through
    // setArea().
    if (!m_attached || followUiRect)
    {
        return;
    }
    const Vec2 s = object().lossyScale();
    setArea(object().transformPoint(offset), {std::fabs(s.x), std::fabs(s.y)});
}

void TriggerArea::setArea(Vec2 center, Vec2 size)
{
    if (!boundedPosition(center) || !isFinite(size))
    {
        return;
    }
    // Both comparisons need the old values, so they come before the assignments. A move only
    // shifts the body, while a new size needs a new fixture.
    const bool resized = distance(size, m_size) > 1e-5f;
    const bool moved = !(center == m_center);
    m_center = center;
    m_size = size;
    if (!m_ownBody)
    {
        return;
    }
    if (moved)
    {
        m_ownBody->SetTransform(toB2(center), 0.0f);
    }
    if (resized)
    {
        rebuild();
    }
}

void TriggerArea::buildShapes(b2Body* body, Vec2 localOrigin, float localAngleDegrees, Vec2 scale)
{
    (void)localOrigin, (void)localAngleDegrees, (void)scale;
    // The box is centred on the body's origin because the body itself sits at m_center; that is
    // why the placement arguments go unused.
    const float hx = std::clamp(std::fabs(m_size.x) * 0.5f, kMinExtent, kMaxExtent);
    const float hy = std::clamp(std::fabs(m_size.y) * 0.5f, kMinExtent, kMaxExtent);
    b2PolygonShape shape;
    shape.SetAsBox(hx, hy);
    addFixture(body, &shape);
}

} // namespace ragbox::engine
