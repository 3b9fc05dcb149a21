// Smooth motion at any display rate: physics steps at its fixed rate, and drawing shows every body at its
// pose blended between the last two physics steps. Game logic, scripts and dumps keep the physics pose.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/object.h"

#include <array>
#include <vector>

namespace ragbox::engine
{

class Scene;
class LineRenderer;

/// A world position and rotation.
struct Pose
{
    Vec2 position;         ///< world units
    float rotation = 0.0f; ///< degrees, counter-clockwise
    constexpr bool operator==(const Pose& o) const = default;
};

/// Remembers where bodies and lines were before the frame's last physics step, and answers where they are
/// drawn: blended from there to their pose now by how far game time has run past that step.
///
/// A body moved outside the steps (a teleport) is drawn where it is; an object that no body drives, itself
/// or through an ancestor, is drawn at its own pose; a line's points blend from the ones it had before the
/// step (game logic sets them from the bodies it joins).
class DrawnPoses
{
  public:
    /// Records the poses of the objects that awake bodies drive (`moving`, in any order; a sleeping body
    /// stays where it is, so it is drawn at its own pose) and the points of lines. Engine use: just before
    /// the last physics step of a frame.
    void recordBeforeStep(const std::vector<const Object*>& moving);
    /// Records the poses the physics steps left. Engine use: after the frame's steps, in the frame of
    /// recordBeforeStep (it reads the objects recorded there, which are not freed before the frame ends).
    void recordAfterSteps(const Scene& scene);
    /// Follows a line from its attach to its detach (few objects carry lines: no walk of the scene finds
    /// them). Engine use.
    void addLine(LineRenderer& line);
    void removeLine(const LineRenderer& line);

    /// Where an object is drawn. `fraction` is how far game time has run past the last step, in steps
    /// (Time::stepFraction): 0 draws the pose before that step, 1 the pose now.
    Pose objectPose(const Object& object, float fraction) const;
    /// The world points a line is drawn between, blended as objectPose.
    std::array<Vec2, 2> linePoints(const LineRenderer& line, float fraction) const;

  private:
    struct BodyPoses
    {
        ObjectId id;
        Pose before; // before the last step
        Pose after;  // as the steps left it
        // The object, read only until the end of the steps of the frame that recorded it: objects are
        // freed at the end of a frame, after the steps.
        const Object* object = nullptr;
    };
    struct TrackedLine
    {
        LineRenderer* line;
        bool recorded = false; // a line added since the last step has no points before it
        std::array<Vec2, 2> before{};
    };
    const BodyPoses* bodyPoses(ObjectId id) const;

    std::vector<BodyPoses> m_bodies;  // by object id
    std::vector<TrackedLine> m_lines; // every attached line
};

} // namespace ragbox::engine
