// What a weapon or a bullet needs to know about the thing it struck: whether it is a figure's body part, and
// the figure it belongs to.
#pragma once

#include "engine/object.h"

namespace ragbox
{

class stick;

/// The figure of a struck object: the `stick` on its parent when the object is tagged "telo1", "stick" or
/// "glava"; nullptr for anything else (walls, crates, items, a part with no figure above it).
stick* struckFigure(const engine::Object& struck);

/// A death cry on a figure: its own sound source plays clip 0 or 1 of the world controller's `stickDead`,
/// chosen uniformly. Nothing plays when the figure has no sound source or the controller is missing.
void deathCry(stick& figure);

} // namespace ragbox
