/*
 * Tells body parts from other touched objects by the object's own tag, its parent's tag or its
 * parent's name. Each of the three tests ends in figureOf, so a match still gives nullptr when the
 * parent carries no `stick`.
 */
#include "figures/body_part.h"

#include "engine/scene/object.h"
#include "figures/stick.h"

#include <array>

namespace ragbox
{

namespace
{

constexpr std::array<std::string_view, 3> kBodyPartTags{"telo1", "stick", "glava"};
constexpr std::string_view kFigureTag = "stick";
constexpr std::array<std::string_view, 3> kSpawnedFigureNames{"Stick(Clone)", "Stick2(Clone)",
                                                              "Stick3(Clone)"};

template <std::size_t N> bool isOneOf(std::string_view value, const std::array<std::string_view, N>& names)
{
    for (std::string_view name : names)
    {
        if (value == name)
        {
            return true;
        }
    }
    return false;
}

} // namespace

bool isBodyPartTag(std::string_view tag)
{
    return isOneOf(tag, kBodyPartTags);
}

stick* figureOf(const engine::Object& part)
{
    engine::Object* parent = part.parent();
    // Looks one level up only: an object hanging under a body part, such as an accessory on the
    // head, finds no figure unless that part itself carries a `stick`.
    return parent ? parent->getComponent<stick>() : nullptr;
}

stick* figureOfTouched(const engine::Object& touched)
{
    // A root tagged "stick" passes the tag test, but its own `stick` is not considered, only its
    // parent's.
    return isBodyPartTag(touched.tag) ? figureOf(touched) : nullptr;
}

stick* figureByParentTag(const engine::Object& touched)
{
    const engine::Object* parent = touched.parent();
    return parent && parent->tag == kFigureTag ? figureOf(touched) : nullptr;
}

stick* spawnedFigureByParentName(const engine::Object& touched)
{
    const engine::Object* parent = touched.parent();
    return parent && isOneOf(std::string_view(parent->name), kSpawnedFigureNames) ? figureOf(touched)
                                                                                  : nullptr;
}

} // namespace ragbox
