// Recognising a figure from a touched object. Hazards, weapons and items touch a body part and act on its
// figure, the `stick` on the part's parent; they tell body parts from other things in one of three ways.
#pragma once

#include <string_view>

namespace ragbox
{

namespace engine
{
class Object;
}

class stick;

/// True for the tags that body parts carry: "telo1" (a part), "glava" (the head) and "stick" (a root).
bool isBodyPartTag(std::string_view tag);

/// The figure of a body part: the `stick` on the object's parent, or nullptr (no parent, or none there).
stick* figureOf(const engine::Object& part);

/// The common test: the figure when the touched object is tagged "telo1", "stick" or "glava"; else nullptr.
stick* figureOfTouched(const engine::Object& touched);

/// The figure when the touched object's parent is tagged "stick", whatever the object's own tag; else
/// nullptr.
stick* figureByParentTag(const engine::Object& touched);

/// The figure when the touched object's parent is a spawned figure, named "Stick(Clone)", "Stick2(Clone)" or
/// "Stick3(Clone)"; else nullptr. Figures placed in the scene are not spawned copies and do not count.
stick* spawnedFigureByParentName(const engine::Object& touched);

} // namespace ragbox
