// The mortar's shell: it explodes where it lands, without slow motion.
// The mortar's shell: it explodes at its first contact with anything, in a blast that starts no slow motion,
// then lingers hidden until its bang is over.
#pragma once

#include "engine/io/assets.h"
#include "engine/scene/behaviour.h"

namespace ragbox
{

/// Sits on the shell template "minobacacRaketa", whose object also carries a rigid body, one collider, a
/// sprite renderer and a sound source holding the bang.
class minobacacRaketa : public engine::Behaviour
{
  public:
    static constexpr const char* kTypeName = "minobacacRaketa";

    /// Radius of the shell's blast, world units.
    static constexpr float kRadius = 7.0f;
    /// Push of the shell's blast, newtons.
    static constexpr float kForce = 10000.0f;
    /// Scale of the explosion effect.
    static constexpr float kEffectScale = 4.0f;

    /// The explosion effect template. Authored.
    const engine::Template* explosion = nullptr;

    void describe(engine::FieldVisitor& fields) override;
    void onCollisionEnter(const engine::Collision& collision) override;
};

} // namespace ragbox
