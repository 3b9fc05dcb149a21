// The rain: drops falling across the view while a rain machine has it switched on.
// The rain effect: drops that fall across the view, drawn over the world. The scene holds one, inactive until
// a rain machine starts the rain.
#pragma once

#include "engine/core/ref.h"
#include "engine/io/assets.h"
#include "engine/scene/behaviour.h"

#include <vector>

namespace ragbox
{

/// Sits on the scene's rain effect object (the world controller's `kisaParticle`). Before its first frame it
/// makes its drops as children; each frame they fall, and a drop that leaves the view falls in again from
/// above it, so the rain covers whatever part of the world the camera shows.
class kisaEffect : public engine::Behaviour
{
  public:
    static constexpr const char* kTypeName = "kisaEffect";

    /// The picture of one drop. Authored.
    const engine::Sprite* kap = nullptr;
    /// How many drops fall at once. Authored.
    int count = 120;
    /// How fast the drops fall, world units per game second. Authored.
    float speed = 14.0f;
    /// How far the drops drift sideways while they fall, world units per game second (the wind). Authored.
    float drift = -1.5f;
    /// World height of the ground's top: drops end there instead of falling over the ground. Authored.
    float ground = -5.75f;

    /// Most drops an effect makes, whatever `count` says.
    static constexpr int kMostDrops = 2000;

    void describe(engine::FieldVisitor& fields) override;
    void checkAuthored() const override;
    void onStart() override;
    void onUpdate() override;

  private:
    /// The part of the world the camera shows: lower left corner and size, world units.
    struct View
    {
        engine::Vec2 min;
        engine::Vec2 size;
    };
    bool currentView(View& view) const;
    /// The lowest a drop falls in this view: the ground, or the view's lower edge below it.
    float bottomOf(const View& view) const;
    /// Puts a drop at a random point of the view (anywhere, or just above its top edge).
    void placeDrop(engine::Object& drop, const View& view, bool anywhere);

    std::vector<engine::Ref<engine::Object>> drops;
};

} // namespace ragbox
