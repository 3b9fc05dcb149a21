// A behaviour's translation unit sees the engine's public headers only: the JSON library stays out of them,
// as Box2D and SDL do. This file fails to compile when one of them pulls it in again.
#include "engine/assets.h"
#include "engine/audio.h"
#include "engine/behaviour.h"
#include "engine/engine.h"
#include "engine/fields.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "engine/script.h"
#include "engine/ui.h"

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
