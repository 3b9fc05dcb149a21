// The lamp: a device that only holds whether it is lit. Its device button switches its light and picture.
#pragma once

#include "engine/scene/behaviour.h"

namespace ragbox
{

/// Sits on the lamp ("lampa1(Clone)"), whose first child is its light.
class lampa : public engine::Behaviour
{
  public:
    static constexpr const char* kTypeName = "lampa";

    /// True while the lamp is lit.
    bool lampaOn = false;

    void describe(engine::FieldVisitor& fields) override;
};

} // namespace ragbox
