#include "engine/render/drawn_poses.h"

#include "engine/render/render.h"
#include "engine/scene/scene.h"

#include <algorithm>

namespace ragbox::engine
{

namespace
{

Vec2 blend(Vec2 from, Vec2 to, float t)
{
    return from + (to - from) * t;
}

Pose poseOf(const Object& object)
{
    return {object.position(), object.rotation()};
}

// Objects the scene lists are alive between its destroy passes, when poses are recorded.
bool drawable(const Object& object)
{
    return object.activeInHierarchy() && !object.destroyRequested();
}

} // namespace

void DrawnPoses::recordBeforeStep(const std::vector<const Object*>& moving)
{
    m_bodies.clear();
    for (const Object* object : moving)
    {
        if (object->transformDriver() && drawable(*object))
        {
            const Pose now = poseOf(*object);
            m_bodies.push_back({object->id(), now, now, object});
        }
    }
    // Box2D's awake list puts the body woken last first, and a body is woken as it is made: while nothing
    // fell asleep and woke again the list is in reverse id order, and turning it round is enough.
    const auto byId = [](const BodyPoses& a, const BodyPoses& b) { return a.id < b.id; };
    if (std::is_sorted(m_bodies.rbegin(), m_bodies.rend(), byId))
    {
        std::reverse(m_bodies.begin(), m_bodies.end());
    }
    else
    {
        std::sort(m_bodies.begin(), m_bodies.end(), byId);
    }
    for (TrackedLine& tracked : m_lines)
    {
        tracked.before = tracked.line->points;
        tracked.recorded = true;
    }
}

void DrawnPoses::addLine(LineRenderer& line)
{
    m_lines.push_back({&line});
}

void DrawnPoses::removeLine(const LineRenderer& line)
{
    std::erase_if(m_lines, [&line](const TrackedLine& t) { return t.line == &line; });
}

void DrawnPoses::recordAfterSteps(const Scene& scene)
{
    // Bodies that went during the steps (asked to be destroyed; none is freed before the frame's end) are
    // dropped; the list stays in object id order.
    (void)scene;
    std::size_t kept = 0;
    for (BodyPoses& entry : m_bodies)
    {
        const Object* object = entry.object;
        if (object->transformDriver() && drawable(*object))
        {
            entry.after = poseOf(*object);
            m_bodies[kept++] = entry;
        }
    }
    m_bodies.resize(kept);
}

const DrawnPoses::BodyPoses* DrawnPoses::bodyPoses(ObjectId id) const
{
    auto it = std::lower_bound(m_bodies.begin(), m_bodies.end(), id,
                               [](const BodyPoses& b, ObjectId v) { return b.id < v; });
    return it != m_bodies.end() && it->id == id ? &*it : nullptr;
}

Pose DrawnPoses::objectPose(const Object& object, float fraction) const
{
    const Pose own = poseOf(object);
    const Object* driven = &object;
    while (driven && !driven->transformDriver())
    {
        driven = driven->parent();
    }
    const BodyPoses* poses = driven ? bodyPoses(driven->id()) : nullptr;
    if (!poses)
    {
        return own;
    }
    const Pose now = driven == &object ? own : poseOf(*driven);
    if (!(now == poses->after))
    {
        return own; // moved since the steps: no blend across a teleport
    }
    const float t = std::clamp(fraction, 0.0f, 1.0f);
    const Pose shown{blend(poses->before.position, now.position, t),
                     poses->before.rotation + (now.rotation - poses->before.rotation) * t};
    if (driven == &object)
    {
        return shown;
    }
    // What the body carries moves with it, by the same turn and shift.
    const float turn = shown.rotation - now.rotation;
    return {shown.position + rotate(own.position - now.position, turn), own.rotation + turn};
}

std::array<Vec2, 2> DrawnPoses::linePoints(const LineRenderer& line, float fraction) const
{
    for (const TrackedLine& tracked : m_lines)
    {
        if (tracked.line == &line && tracked.recorded)
        {
            const float t = std::clamp(fraction, 0.0f, 1.0f);
            return {blend(tracked.before[0], line.points[0], t), blend(tracked.before[1], line.points[1], t)};
        }
    }
    return line.points;
}

} // namespace ragbox::engine
