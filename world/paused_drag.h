// Dragging while time stands still: the held thing is carried with the finger instead of pulled by physics.
// A paused game runs no physics steps, so the pointer anchor's physics moves and its hinge would do nothing.
// Instead the anchor is set on the pointer at once and the held body's whole object (a figure with all its
// parts, an item with its pieces) is moved by the same offset and left at rest, so that it hangs where it is
// put and falls from there when play resumes.
#pragma once

#include "engine/core/math.h"

namespace ragbox::engine
{
class Object;
class RigidBody;
} // namespace ragbox::engine

namespace ragbox
{

/// The topmost ancestor of an object: the figure of a body part, the item of a piece.
engine::Object& rootOf(engine::Object& object);

/// Moves the pointer anchor's body to `target` at once and carries what its hinge holds along (see above).
/// A held object with a body that is not dynamic (a frozen one) stays where it is.
void carryWhileTimeStands(engine::Object& anchor, engine::Vec2 target);

} // namespace ragbox
