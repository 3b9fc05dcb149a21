/*
 * Turns the running game into one JSON snapshot. dumpState writes the clock, the camera and the
 * pointer, then passes each live object to dumpObject. All those calls share one types table, so a
 * component type is described on first sight and only named afterwards. dumpStateText renders the
 * same snapshot as text.
 */
#include "engine/scene/dump.h"
#include "engine/engine.h"
#include "engine/physics/physics.h"
#include "engine/platform/audio.h"
#include "engine/render/camera.h"
#include "engine/render/render.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/field_dumper.h"
#include "engine/scene/field_kinds.h"
#include "engine/script/script.h"
#include "engine/ui/ui.h"

#include <nlohmann/json.hpp>

namespace ragbox::engine
{

using nlohmann::json;

namespace
{

// Dynamic leaves the switch to share the last return, so a value outside the three cases also
// reads "dynamic".
const char* bodyTypeName(BodyType t)
{
    switch (t)
    {
    case BodyType::Kinematic:
        return "kinematic";
    case BodyType::Static:
        return "static";
    case BodyType::Dynamic:
        break;
    }
    return "dynamic";
}

json idOrNull(const Object* o)
{
    return o ? json(o->id()) : json(nullptr);
}

// What `set` and `call` accept on a component type: its declared fields by kind and, for a behaviour, its
// operations.
json describeType(Component& c)
{
    // The visitor decides what describe yields: field kinds here, current values with the
    // JsonFieldDumper in dumpObject.
    FieldKindLister fields;
    c.describe(fields);
    json type = {{"fields", fields.result()}, {"operations", json::array()}};
    if (c.isBehaviour())
    {
        OperationTable ops;
        static_cast<Behaviour&>(c).operations(ops);
        for (const auto& op : ops.all())
        {
            // The JSON value copies the characters, so it does not depend on the local table.
            type["operations"].push_back(op.first);
        }
    }
    return type;
}

// Adds the object's component types to `types` (described once per type).
json dumpObject(Object& o, json& types)
{
    // Default nlohmann objects sort their keys, so the order of these assignments does not show in
    // the output.
    json j;
    j["id"] = o.id();
    j["name"] = o.name;
    j["tag"] = o.tag;
    j["layer"] = o.layer;
    j["active"] = o.activeSelf();
    j["parent"] = idOrNull(o.parent());
    const Vec2 p = o.position();
    j["x"] = p.x;
    j["y"] = p.y;
    j["rotation"] = o.rotation();
    j["scaleX"] = o.localScale().x;
    j["scaleY"] = o.localScale().y;
    json components = json::array();
    for (const auto& c : o.components())
    {
        if (c->destroyRequested())
        {
            continue;
        }
        components.push_back(c->typeName());
        // The first instance met speaks for its type: three objects with a "rigidbody" give three
        // component entries but one entry in types.
        if (!types.contains(c->typeName()))
        {
            types[c->typeName()] = describeType(*c);
        }
    }
    j["components"] = components;
    // The optional blocks from here on leave their key out when the component is absent, so a
    // reader must test for "body", "joints" or "screen"; "components" and "behaviours" are there
    // even when empty.
    if (auto* body = o.getComponent<RigidBody>())
    {
        const Vec2 v = body->velocity();
        j["body"] = {{"vx", v.x},
                     {"vy", v.y},
                     {"angularVelocity", body->angularVelocity()},
                     {"type", bodyTypeName(body->type())},
                     {"fixedRotation", body->fixedRotation()}};
    }
    if (auto colliders = o.getComponents<Collider>(); !colliders.empty())
    {
        json list = json::array();
        for (Collider* c : colliders)
        {
            list.push_back({{"enabled", c->enabled}, {"trigger", c->isTrigger}});
        }
        j["colliders"] = list;
    }
    if (auto* sprite = o.getComponent<SpriteRenderer>())
    {
        // Both branches are wrapped in json because the conditional needs one common type. A
        // SpriteRenderer wins over an Image, since both report under "sprite".
        j["sprite"] = {{"name", sprite->sprite ? json(sprite->sprite->name) : json(nullptr)},
                       {"visible", sprite->visible}};
    }
    else if (auto* image = o.getComponent<Image>())
    {
        j["sprite"] = {{"name", image->sprite ? json(image->sprite->name) : json(nullptr)},
                       {"visible", image->enabled}};
    }
    if (auto joints = o.getComponents<Joint>(); !joints.empty())
    {
        json list = json::array();
        for (Joint* joint : joints)
        {
            // A failed cast marks the joint as "distance", and its motor is then reported as
            // false.
            auto* hinge = dynamic_cast<HingeJoint*>(joint);
            RigidBody* other = joint->connectedBody.get();
            list.push_back({{"type", hinge ? "hinge" : "distance"},
                            {"connected", other ? json(other->object().id()) : json(nullptr)},
                            {"motor", hinge ? hinge->useMotor : false}});
        }
        j["joints"] = list;
    }
    if (auto* line = o.getComponent<LineRenderer>())
    {
        // A line from (0, 0) to (3, 4) becomes [[0.0, 0.0], [3.0, 4.0]].
        j["line"] = json::array({json::array({line->points[0].x, line->points[0].y}),
                                 json::array({line->points[1].x, line->points[1].y})});
    }
    json behaviours = json::object();
    for (Behaviour* b : o.getComponents<Behaviour>())
    {
        json fields = json::object();
        JsonFieldDumper dumper(fields);
        b->describe(dumper);
        // The dumper writes into fields, so the move must wait until describe has returned.
        // Entries are keyed by type name, so of two behaviours sharing one, the later stands.
        behaviours[b->typeName()] = std::move(fields);
    }
    j["behaviours"] = behaviours;
    if (auto* rect = o.getComponent<UIRect>())
    {
        const auto r = rect->screenRect();
        j["screen"] = {{"x", r.x}, {"y", r.y}, {"w", r.w}, {"h", r.h}};
    }
    return j;
}

} // namespace

json dumpState(Engine& engine)
{
    json j;
    Time& time = engine.time();
    j["frame"] = time.frameCount();
    j["time"] = time.time();
    j["unscaledTime"] = time.unscaledTime();
    j["timeScale"] = time.timeScale();
    j["fixedDeltaTime"] = time.fixedDeltaTime();
    if (Camera* camera = engine.mainCamera())
    {
        const Vec2 p = camera->object().position();
        j["camera"] = {{"x", p.x},
                       {"y", p.y},
                       {"orthographicSize", camera->orthographicSize},
                       {"aspect", camera->aspect()}};
        // The pointer is reported in world coordinates, which takes a camera to work out; without
        // one, both keys are present but null.
        const Vec2 pointer = camera->screenToWorld(engine.input().pointerPosition());
        j["pointer"] = {{"x", pointer.x}, {"y", pointer.y}};
    }
    else
    {
        j["camera"] = nullptr;
        j["pointer"] = nullptr;
    }
    json objects = json::array();
    json types = json::object();
    for (const auto& o : engine.scene().objects())
    {
        if (o->alive())
        {
            objects.push_back(dumpObject(*o, types));
        }
    }
    j["objects"] = objects;
    j["types"] = types;
    json sounds = json::array();
    for (const PlayedSound& s : engine.audio().takePlayed())
    {
        sounds.push_back({{"object", s.objectId}, {"clip", s.clip}});
    }
    j["sounds"] = sounds;
    j["openedUrls"] = engine.browser().opened();
    return j;
}

std::string dumpStateText(Engine& engine, int indent)
{
    // Text outside ASCII is kept unescaped, and invalid UTF-8 becomes the replacement character
    // where the default handler would throw. A negative indent gives a single line.
    return dumpState(engine).dump(indent, ' ', false, json::error_handler_t::replace);
}

} // namespace ragbox::engine
