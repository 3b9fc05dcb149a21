// Monetisation: advertising and cross-promotion.
#pragma once

#include "engine/registry.h"

namespace ragbox
{

/// Registers every monetisation behaviour under its type name. A new behaviour adds one line to the source.
void registerMonetisationBehaviours(engine::ComponentRegistry& registry);

} // namespace ragbox
