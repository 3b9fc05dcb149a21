/*
 * Every accessor reaches its service through one chain, from the owning object to its engine and
 * on to the part asked for, with nothing cached here.
 */
#include "engine/scene/behaviour.h"

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/render.h"

namespace ragbox::engine
{

Engine& Component::engine() const
{
    // m_object is null until the component is placed on an object, so no accessor may run in a
    // constructor.
    return m_object->engine();
}

Scene& Behaviour::scene() const
{
    return engine().scene();
}
Time& Behaviour::time() const
{
    return engine().time();
}
Random& Behaviour::random() const
{
    return engine().random();
}
Input& Behaviour::input() const
{
    return engine().input();
}
PhysicsWorld& Behaviour::physics() const
{
    return engine().physics();
}
const Platform& Behaviour::platform() const
{
    return engine().platform();
}
Routines& Behaviour::routines() const
{
    return engine().routines();
}
Camera* Behaviour::mainCamera() const
{
    return engine().mainCamera();
}
Services& Behaviour::services() const
{
    return engine().services();
}

} // namespace ragbox::engine
