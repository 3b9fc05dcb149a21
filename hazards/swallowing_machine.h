// What the cannon and the washing machine share: swallowing the figure that the player drags into them, and
// throwing out a fresh, limp copy of it later. A figure that does not name its own template is never
// swallowed: no copy could be made, and the figure would be lost for good.
#pragma once

#include "engine/core/math.h"
#include "engine/io/assets.h"

#include <vector>

namespace ragbox
{

namespace engine
{
class Behaviour;
class Object;
struct Collision;
} // namespace engine

/// When a contact of the machine is the figure the player drags: that figure's template (`myCopy`). The
/// figure is then destroyed with all its parts and the hold ends. Nothing happens, and nullptr comes back,
/// while the machine itself is held, when nothing or no body part is held, when the touching object is not
/// of the held part's figure, or when the figure names no template.
const engine::Template* swallowDraggedFigure(engine::Behaviour& machine, const engine::Collision& collision);

/// How a machine throws a copy out.
struct ThrowDef
{
    /// The figure template to copy.
    const engine::Template* figure = nullptr;
    /// Where the copy appears, world units.
    engine::Vec2 at;
    /// The push on the copy, newtons for one physics step, shared by its body parts by their mass.
    engine::Vec2 push;
    /// The copy's cries, at least two; one of the first two is played on the copy.
    const std::vector<const engine::SoundClip*>* cries = nullptr;
};

/// Spawns a limp copy of the figure, throws it, names the template in the copy's `myCopy` so it
/// can be swallowed again, plays a cry on it and adds it to the world controller's list of things that
/// delete-all removes. Returns the copy.
engine::Object& throwOutCopy(engine::Behaviour& machine, const ThrowDef& def);

} // namespace ragbox
