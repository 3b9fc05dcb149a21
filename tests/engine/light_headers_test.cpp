// A behaviour's translation unit sees the engine's public headers only: the JSON library stays out of them,
// as Box2D and SDL do. This file fails to compile when one of them pulls it in again.
#include "engine/engine.h"
#include "engine/io/assets.h"
#include "engine/physics/physics.h"
#include "engine/platform/audio.h"
#include "engine/render/render.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/fields.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/script/script.h"
#include "engine/ui/ui.h"

#ifdef INCLUDE_NLOHMANN_JSON_HPP_
#error "an engine public header includes <nlohmann/json.hpp>; use <nlohmann/json_fwd.hpp>"
#endif
#ifdef BOX2D_H
#error "an engine public header includes Box2D"
#endif
#ifdef SDL_h_
#error "an engine public header includes SDL"
#endif

#include <gtest/gtest.h>

TEST(LightHeaders, EnginePublicHeadersCompileWithoutTheJsonLibrary)
{
    SUCCEED() << "checked when this file compiles";
}
