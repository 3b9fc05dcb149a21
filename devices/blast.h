// The blast: the one explosion of the game. Explosive barrels, the bombs' detonators and mortar shells all
// run it; it throws every body in its radius outwards, kills the standing figures it reaches, arms the
// explosive barrels there and may put the world into a short slow motion. It destroys nothing itself: each
// caller removes its own barrel, bomb or shell afterwards.
#pragma once

#include "engine/core/math.h"
#include "engine/io/assets.h"
#include "engine/platform/audio.h"
#include "engine/scene/behaviour.h"

namespace ragbox
{

/// What one blast does; each caller fills in its own row of settings.
struct BlastDef
{
    /// Centre of the blast, world units.
    engine::Vec2 centre;
    /// Bodies whose colliders overlap this circle are reached, world units.
    float radius = 0.0f;
    /// The push on every body reached, newtons, the same at every distance and for every mass (a continuous
    /// force for the next physics step, along the line from the centre to the body).
    float force = 0.0f;
    /// The blast's own object (the barrel or the shell); an explosive barrel is never armed by its own blast.
    /// Absent for the detonators.
    const engine::Object* own = nullptr;
    /// The blood spawned at each figure killed; absent: the figure makes its own blood (its `createKrv`).
    const engine::Template* blood = nullptr;
    /// True to put the world into slow motion (time scale 0.25, physics step 0.005 s) before any push.
    bool slowMotion = false;
    /// Plays `clip` once the bodies are pushed; absent: no sound.
    engine::SoundSource* sound = nullptr;
    /// The explosion sound given to `sound`.
    const engine::SoundClip* clip = nullptr;
    /// The explosion effect spawned at the centre; absent: none.
    const engine::Template* effect = nullptr;
    /// Scale of the effect in x and y; 0 keeps the template's own.
    float effectScale = 0.0f;
};

/// Time scale of the slow motion that a blast starts.
constexpr float kBlastSlowMotionScale = 0.25f;
/// Object name of a spawned explosive barrel: the blast arms every one it reaches.
constexpr const char* kExplosiveBarrelName = "bure2(Clone)";

/// Runs a blast in the world of `caller` (any behaviour of the game):
/// 1. takes the colliders overlapping the circle once, before anything moves (queries skip layer 2 and
///    disabled colliders, so a spent barrel is never found);
/// 2. starts the slow motion when asked, setting the world controller's `slowMotionGo` (the controller ends
///    it; the blast never restarts its timer);
/// 3. for each collider in the query's order: skips blood; arms an explosive barrel other than `own`; then,
///    when the collider's own object has a rigid body, kills and bleeds a standing spawned figure at the
///    first of its parts reached (once per blast) and pushes the body outwards (a body at the centre is not
///    pushed);
/// 4. plays the sound and spawns the effect at the centre, with no rotation.
void blast(engine::Behaviour& caller, const BlastDef& def);

} // namespace ragbox
