// World queries: the collider under a point and the colliders overlapping a circle.

#include "engine/physics/queries.h"

#include "engine/physics/internal.h"
#include "engine/scene/object.h"

#include <algorithm>

namespace ragbox::engine
{

namespace
{

/// Gathers the fixtures whose bounding boxes overlap a box.
class FixtureGatherer final : public b2QueryCallback
{
  public:
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* fixture) override
    {
        found.push_back(fixture);
        return true;
    }
};

/// Queries see active colliders that are not on the layer that queries ignore.
bool queryable(const Collider* collider)
{
    return collider && collider->isActive() && collider->object().layer != PhysicsWorld::kIgnoreQueriesLayer;
}

/// Position of a collider among its object's components, to order colliders of one object.
std::size_t indexOnObject(const Collider* collider)
{
    const auto& components = collider->object().components();
    for (std::size_t i = 0; i < components.size(); ++i)
    {
        if (components[i].get() == collider)
        {
            return i;
        }
    }
    return components.size();
}

/// Creation order of objects, then component order within an object.
bool createdBefore(const Collider* a, const Collider* b)
{
    const ObjectId ia = a->object().id();
    const ObjectId ib = b->object().id();
    if (ia != ib)
    {
        return ia < ib;
    }
    return indexOnObject(a) < indexOnObject(b);
}

} // namespace

Collider* overlapPoint(const PhysicsWorld& world, Vec2 worldPoint)
{
    if (!isFinite(worldPoint))
    {
        return nullptr;
    }
    constexpr float kHalf = 0.0001f;
    b2AABB box;
    box.lowerBound = {worldPoint.x - kHalf, worldPoint.y - kHalf};
    box.upperBound = {worldPoint.x + kHalf, worldPoint.y + kHalf};
    FixtureGatherer gatherer;
    world.box2d().QueryAABB(&gatherer, box);

    Collider* best = nullptr;
    for (b2Fixture* fixture : gatherer.found)
    {
        Collider* collider = colliderOf(fixture);
        if (!queryable(collider) || !fixture->TestPoint(toB2(worldPoint)))
        {
            continue;
        }
        // The collider of the object created last wins, as if drawn on top.
        if (!best || createdBefore(best, collider))
        {
            best = collider;
        }
    }
    return best;
}

std::vector<Collider*> overlapCircle(const PhysicsWorld& world, Vec2 center, float radius)
{
    std::vector<Collider*> result;
    if (!isFinite(center) || !std::isfinite(radius) || radius < 0.0f)
    {
        return result;
    }
    b2CircleShape circle;
    circle.m_radius = radius;
    b2Transform at;
    at.Set(toB2(center), 0.0f);
    b2AABB box;
    box.lowerBound = {center.x - radius, center.y - radius};
    box.upperBound = {center.x + radius, center.y + radius};
    FixtureGatherer gatherer;
    world.box2d().QueryAABB(&gatherer, box);

    for (b2Fixture* fixture : gatherer.found)
    {
        Collider* collider = colliderOf(fixture);
        if (!queryable(collider) || std::find(result.begin(), result.end(), collider) != result.end())
        {
            continue;
        }
        const b2Shape* shape = fixture->GetShape();
        for (int child = 0; child < shape->GetChildCount(); ++child)
        {
            if (b2TestOverlap(&circle, 0, shape, child, at, fixture->GetBody()->GetTransform()))
            {
                result.push_back(collider);
                break;
            }
        }
    }
    std::sort(result.begin(), result.end(), createdBefore);
    return result;
}

} // namespace ragbox::engine
