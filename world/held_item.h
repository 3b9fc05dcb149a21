// Ending the player's hold from outside the grab: an item used up on a figure (a hat put on, food eaten) or
// an object dropped into the trash bin leaves the hand at once, while the pointer is still down.
#pragma once

namespace ragbox
{

namespace engine
{
class Object;
}

class display;

/// Ends the hold on the controller's held object: its `stickPress` lets go (`press` false), `pressedInst`
/// becomes none and the pointer anchor's hinge is linked to nothing. Nothing is held afterwards.
void releaseHold(display& world);

/// Ends the hold, then destroys the item (at the end of the frame, with everything its `stickPress` takes).
void releaseAndConsume(display& world, engine::Object& item);

} // namespace ragbox
