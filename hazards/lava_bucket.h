// The lava bucket: a figure that falls into the lava screams and comes apart with a sizzle.
#pragma once

#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"

namespace ragbox
{

namespace engine
{
class SoundSource;
}

/// Sits on the bucket item; the lava is a trigger area inside the bucket, on the bucket's body.
class lavaBucket : public engine::Behaviour
{
  public:
    static constexpr const char* kTypeName = "lavaBucket";

    /// Plays the sizzle. Authored.
    engine::Ref<engine::SoundSource> aSource;

    void describe(engine::FieldVisitor& fields) override;
    void onTriggerEnter(engine::Collider& other) override;
};

} // namespace ragbox
