/*
 * Turns a tap on an inventory cell into a new object in the world. At start the cell records its
 * anchored position and derives whole-pixel offsets from the layout lines of the display on the
 * main camera, so that display must have set its lines by then. A tap spawns the cell's template
 * at the camera's x, adds the copy to the shared globalList and plays the cell's clip through the
 * shared sound source.
 */
#include "world/create_instance.h"

#include "engine/platform/audio.h"
#include "engine/render/camera.h"
#include "engine/render/render.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "world/display.h"

#include <cmath>
#include <limits>

namespace ragbox
{

namespace
{

// Cuts toward zero, keeping values outside the int range (and NaN) defined.
int wholePixels(float v)
{
    // NaN fails every comparison, so the negated test catches it too. The bound lies below the
    // largest int, 2147483647, which keeps the cast defined.
    if (!(std::fabs(v) < 2.0e9f))
    {
        return 0;
    }
    return static_cast<int>(v);
}

} // namespace

CellOffsets cellOffsets(int widthLine, const int (&heightLines)[3], int category, engine::Vec2 startedPos)
{
    CellOffsets offsets;
    offsets.s = widthLine - wholePixels(startedPos.x);
    // Another category would index outside the three lines. With category 1, line -96 and y
    // -120.5, s2 is -96 - (-120) = 24.
    if (category >= 1 && category <= 3)
    {
        offsets.s2 = heightLines[category - 1] - wholePixels(startedPos.y);
    }
    return offsets;
}

void createInstance::describe(engine::FieldVisitor& fields)
{
    fields.field("over", over);
    fields.field("press", press);
    fields.field("pressPos", pressPos);
    fields.field("startedPos", startedPos);
    fields.field("rec", rec);
    fields.field("row", row);
    fields.field("column", column);
    fields.field("category", category);
    fields.field("s", s);
    fields.field("s2", s2);
    fields.field("realItem", realItem);
    fields.field("swish", swish);
}

void createInstance::operations(engine::OperationTable& ops)
{
    ops.add("OnClickCreate", [this] { OnClickCreate(); });
}

void createInstance::onStart()
{
    if (engine::UIRect* rect = rec.get())
    {
        startedPos = rect->anchoredPosition;
    }
    if (const display* world = findDisplay(*this))
    {
        const int heightLines[3] = {world->createHeightLine1, world->createHeightLine2,
                                    world->createHeightLine3};
        const CellOffsets offsets = cellOffsets(world->createWidthLine, heightLines, category, startedPos);
        s = offsets.s;
        s2 = offsets.s2;
    }
}

void createInstance::OnClickCreate()
{
    engine::Camera* camera = mainCamera();
    display* world = findDisplay(*this);
    if (!realItem || !camera || !world)
    {
        return;
    }
    engine::Object& copy = scene().spawn(*realItem, {camera->object().position().x, kSpawnY}, 0.0f, kSpawnZ);
    // Registered before the sound, which may be skipped when there is no source.
    world->globalList.emplace_back(&copy);
    if (engine::SoundSource* source = world->audioSource.get())
    {
        source->clip = swish;
        source->play();
    }
    copy.setActive(true);
}

} // namespace ragbox
