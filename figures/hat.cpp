#include "figures/hat.h"

#include "figures/body_part.h"
#include "figures/stick.h"
#include "world/display.h"
#include "world/held_item.h"
#include "world/stick_press.h"

#include <array>
#include <string_view>

namespace ragbox
{

namespace
{

// An accessory: a child of the figure's root, then that child's child.
struct AccessoryPath
{
    int part;
    int child;
};

// What one wearable shows and which of the figure's flags records it (and refuses a second one).
struct Wearable
{
    std::string_view itemName;
    bool stick::*worn;
    std::array<AccessoryPath, 2> accessories;
    int accessoryCount;
};

// The head (child 0) holds both hats and the eye accessory, the torso (child 1) the shell, the shins
// (children 8 and 10) a boot each. The two hats share one flag: the first hat put on stays.
constexpr std::array<Wearable, 5> kWearables{{
    {"hat1(Clone)", &stick::sesir, {{{0, 1}, {}}}, 1},
    {"hat2(Clone)", &stick::sesir, {{{0, 2}, {}}}, 1},
    {"eye(Clone)", &stick::eye, {{{0, 3}, {}}}, 1},
    {"boots(Clone)", &stick::boots, {{{8, 0}, {10, 0}}}, 2},
    {"kornjacaOklop(Clone)", &stick::oklop, {{{1, 0}, {}}}, 1},
}};

const Wearable* wearableNamed(std::string_view name)
{
    for (const Wearable& w : kWearables)
    {
        if (w.itemName == name)
        {
            return &w;
        }
    }
    return nullptr;
}

} // namespace

void Hat::onCollisionEnter(const engine::Collision& collision)
{
    const Wearable* wearable = wearableNamed(object().name);
    const auto* grab = object().getComponent<stickPress>();
    engine::Object* other = collision.otherObject;
    if (!wearable || !grab || !grab->press || !other || !isBodyPartTag(other->tag))
    {
        return; // a loose wearable rolling against a figure does nothing
    }
    stick* figure = figureOf(*other);
    display* world = findDisplay(*this);
    if (!figure || !world || figure->*wearable->worn)
    {
        return; // refused: the item stays in the hand
    }
    // Dead figures and figures in pieces can be dressed too.
    for (int i = 0; i < wearable->accessoryCount; ++i)
    {
        const AccessoryPath& path = wearable->accessories[static_cast<std::size_t>(i)];
        engine::Object* part = figure->object().child(static_cast<std::size_t>(path.part));
        if (engine::Object* accessory = part ? part->child(static_cast<std::size_t>(path.child)) : nullptr)
        {
            accessory->setActive(true);
        }
    }
    figure->*wearable->worn = true;
    releaseAndConsume(*world, object());
}

} // namespace ragbox
