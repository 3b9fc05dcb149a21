// Cutting a figure apart: what a saw blade, a crusher wheel and the lawn mower do to a body part that reaches
// their teeth. They differ only in where the cutting sound plays and which blood they spill.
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
class SoundSource;
} // namespace engine

class stick;

/// Settings of one cut, from the cutting hazard's authored fields.
struct CutDef
{
    /// Plays one of the first two `cutClips`, chosen uniformly, when the figure is taken apart; may be
    /// absent.
    engine::SoundSource* cutSource = nullptr;
    /// The sounds of cutting through a figure (at least two); may be absent.
    const std::vector<const engine::SoundClip*>* cutClips = nullptr;
    /// Plays `bloodClip` on every cut, unless it is still playing; may be absent.
    engine::SoundSource* bloodSource = nullptr;
    /// The splash of blood; may be absent.
    const engine::SoundClip* bloodClip = nullptr;
    /// The blood effect spawned where a figure is taken apart; may be absent.
    const engine::Template* blood = nullptr;
};

/// Sideways push on every body part that a cutting hazard reaches, newtons (a continuous force for one step).
inline constexpr float kCutPush = 1000.0f;

/// Cuts a figure's body part: a figure in one piece falls apart (its joints go, blood spills at the part,
/// one of the two cutting sounds plays); in every case the blood sound plays if its source is idle and the
/// part is shoved sideways by kCutPush in a random direction. `hazard` gives the random source and the scene.
void cutBodyPart(engine::Behaviour& hazard, stick& figure, engine::Object& part, const CutDef& def);

} // namespace ragbox
