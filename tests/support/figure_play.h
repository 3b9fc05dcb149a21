// What tests do to figures and read back from them: carrying a thing with the pointer as a finger does,
// a figure's torso, a contact with a body part as the engine reports it, and the sounds a dump heard.
#pragma once

#include "engine/physics/physics.h"
#include "figures/stick.h"
#include "tests/support/test_world.h"

#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

namespace ragbox::testing
{

/// Presses where the object lies and carries it along the points, `stepsEach` pointer moves of one frame
/// each to every point; the pointer stays down.
inline void carry(TestWorld& world, const engine::Object& object, const std::vector<engine::Vec2>& through,
                  int stepsEach = 20)
{
    engine::Vec2 at = object.position();
    std::ostringstream s;
    s << "pointer down " << at.x << " " << at.y << "\nframes 1\n";
    for (const engine::Vec2 to : through)
    {
        const engine::Vec2 from = at;
        for (int i = 1; i <= stepsEach; ++i)
        {
            at = from + (to - from) * (static_cast<float>(i) / static_cast<float>(stepsEach));
            s << "pointer move " << at.x << " " << at.y << "\nframes 1\n";
        }
    }
    world.run(s.str());
}

/// The figure's torso: its second body part, where a player takes hold of it.
inline engine::Object& torsoOf(stick& figure)
{
    return *figure.object().child(1);
}

/// A contact that began between `by`'s collider and a figure's body part, at a point.
inline engine::Collision touching(engine::Object& by, engine::Object& part, engine::Vec2 at)
{
    engine::Collision c;
    c.collider = by.getComponent<engine::Collider>();
    c.otherObject = &part;
    c.otherCollider = part.getComponent<engine::Collider>();
    c.contactPoints = {at};
    return c;
}

/// Whether a clip is one of a figure's two death cries.
inline bool isDeathCry(const std::string& clip)
{
    return clip == "stickDead1" || clip == "stickDead2";
}

/// How often a clip was played in a dump's sound log (on that object only, for an id of 0 or more).
inline int playedIn(const nlohmann::json& dump, const std::string& clip, long long objectId = -1)
{
    int n = 0;
    for (const auto& s : dump["sounds"])
    {
        n += (s["clip"] == clip && (objectId < 0 || s["object"] == objectId)) ? 1 : 0;
    }
    return n;
}

/// How many death cries a dump's sound log holds (on that object only, for an id of 0 or more).
inline int deathCriesIn(const nlohmann::json& dump, long long objectId = -1)
{
    return playedIn(dump, "stickDead1", objectId) + playedIn(dump, "stickDead2", objectId);
}

} // namespace ragbox::testing
