// engine/physics: the Box2D adapter. Rigid bodies, colliders, trigger areas, joints, queries and events;
// behaviours use these components and never include a Box2D header. This header gathers them all.
#pragma once

#include "engine/physics/body.h"
#include "engine/physics/colliders.h"
#include "engine/physics/events.h"
#include "engine/physics/joints.h"
#include "engine/physics/queries.h"
#include "engine/physics/world.h"
