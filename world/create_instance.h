// An inventory cell: tap it and a copy of its item appears in the middle of the view.
// An inventory cell: a UI button that spawns a copy of its item at the middle of the view, registers it for
// the delete-all button and plays the cell's sound.
#pragma once

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/io/assets.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/ui.h"

namespace ragbox
{

/// The cell's offsets from the inventory's layout lines, in whole reference pixels.
struct CellOffsets
{
    int s = 0;  ///< width line minus the cell's x
    int s2 = 0; ///< its category's height line minus the cell's y; 0 for another category
};

/// The offsets of a cell at `startedPos` (each coordinate cut toward zero) from the controller's lines.
CellOffsets cellOffsets(int widthLine, const int (&heightLines)[3], int category, engine::Vec2 startedPos);

/// The inventory cell.
class createInstance : public engine::Behaviour
{
  public:
    static constexpr const char* kTypeName = "createInstance";

    /// True while the pointer is over the cell.
    bool over = false;
    /// Nothing sets it; it stays false.
    bool press = false;
    /// Kept for the authored data; nothing uses it.
    engine::Vec2 pressPos;
    /// The cell's anchored position when it starts, reference pixels.
    engine::Vec2 startedPos;
    /// The cell's UI rectangle. Authored.
    engine::Ref<engine::UIRect> rec;
    /// The cell's row in its page. Authored.
    int row = 0;
    /// The cell's column in its page. Authored.
    int column = 0;
    /// The cell's category, 1 to 3. Authored.
    int category = 0;
    /// Width line minus the cell's x, set when the cell starts.
    int s = 0;
    /// The category's height line minus the cell's y, set when the cell starts.
    int s2 = 0;
    /// The template that the cell spawns. Authored.
    const engine::Template* realItem = nullptr;
    /// The sound played when the cell spawns. Authored.
    const engine::SoundClip* swish = nullptr;

    /// Height at which every copy appears, world units; only x follows the view.
    static constexpr float kSpawnY = 1.5f;
    /// Depth of a spawned copy.
    static constexpr float kSpawnZ = 100.0f;

    void describe(engine::FieldVisitor& fields) override;
    void operations(engine::OperationTable& ops) override;
    void onStart() override;
    void onPointerEnter() override { over = true; }
    void onPointerExit() override { over = false; }

    /// Spawns a copy of realItem at the horizontal middle of the view and registers it.
    void OnClickCreate();
};

} // namespace ragbox
