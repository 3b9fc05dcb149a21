// Ropes: a max-distance joint and a white line on the rope's first end, kept in the world controller's two
// parallel lists (ropeList holds the first ends, ropeList2 the second ends at the same index).
#pragma once

namespace ragbox::engine
{
class Object;
}

namespace ragbox
{

class display;

/// Look of a rope line and its joint.
struct RopeLook
{
    static constexpr const char* kSortingLayer = "ui"; ///< sorting layer of the line
    static constexpr int kSortingOrder = 50;           ///< sorting order of the line
    static constexpr float kWidth = 0.05f;             ///< start and end width, world units
};

/// Tie mode press on `pressed`: picks the pending first end, or ties the pending first end to `pressed`.
void ropeTieStep(display& world, engine::Object& pressed);

/// Cut mode press on `pressed`: removes the ropes of which it is an end (a removal skips the pair that moves
/// into the freed place).
void ropeCutStep(display& world, engine::Object& pressed);

/// Once per frame: brings every line to its ends and drops the pairs whose end has gone.
void ropeRefreshStep(display& world);

/// Ties a rope from `first` (which carries its joint and line) to `second` as the tie step does, as long as
/// they are apart now; appends the pair to the rope lists.
void tieRope(display& world, engine::Object& first, engine::Object& second);

} // namespace ragbox
