// Templates that name templates: a behaviour's template field (what a machine spawns, what a barrel puffs)
// links its template to another. A template that reaches itself through such links would spawn itself for
// ever, so the links are followed once at start and a cycle is refused.
#pragma once

#include "engine/io/assets.h"

#include <map>
#include <memory>
#include <vector>

namespace ragbox::engine
{

class Object;

/// The templates named by the template fields (single or lists) of these objects' components, each once,
/// in the order first met.
std::vector<const Template*> templatesNamedBy(const std::vector<std::unique_ptr<Object>>& objects);

/// Every template with the templates its copy's fields name.
using TemplateLinks = std::map<const Template*, std::vector<const Template*>>;

/// Throws AssetError naming the template's file and the round it makes when a template reaches itself
/// through the links (directly, or through other templates).
void refuseTemplateCycles(const TemplateLinks& links);

} // namespace ragbox::engine
