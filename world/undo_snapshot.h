// What an undo brings back: the state of destroyed object trees, taken just before they go, and the ropes
// that tied them.
// Each tree is kept as its template and, for every object in it by its path of child names, its active
// flag, its local transform, its body's pose, velocities and type (a frozen body and its pin too), how many
// hinges it still had (a figure that lost a limb), and the declared values of its behaviours and sprite
// renderers (a figure's health, poison, skin and worn items). References are not kept: a restored tree is a
// fresh copy of its template, so its references inside it are already right. Bringing a tree back spawns
// that copy and puts every kept value on it; its objects that were gone (parts cut off) are removed again.
#pragma once

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/physics/body.h"

#include <string>
#include <variant>
#include <vector>

namespace ragbox::engine
{
class Object;
class Scene;
struct Sprite;
struct Template;
} // namespace ragbox::engine

namespace ragbox
{

class display;

/// The declared values of one component, in the order it declares them (references left out).
using FieldValue = std::variant<bool, int, float, std::string, engine::Vec2, engine::Vec3, engine::Color,
                                std::vector<engine::Vec2>, const void*, std::vector<const void*>>;
using FieldValues = std::vector<FieldValue>;

/// Destroyed trees and their ropes, as they were just before they went.
class UndoSnapshot
{
  public:
    /// Takes the state of these trees (roots of template copies; others are skipped) and of the ropes with
    /// an end in them.
    void capture(display& world, const std::vector<engine::Object*>& roots);
    /// True when nothing was taken.
    bool empty() const { return m_trees.empty(); }
    /// Brings every tree back where it was, re-registers those that delete-all knew, and ties the ropes
    /// again; returns the restored roots.
    std::vector<engine::Object*> restore(display& world, engine::Scene& scene) const;

  private:
    struct ObjectState
    {
        std::string path;
        bool active = true;
        engine::Vec2 localPosition;
        float localRotation = 0.0f;
        engine::Vec2 localScale{1.0f, 1.0f};
        bool hasBody = false;
        engine::BodyType bodyType = engine::BodyType::Dynamic;
        engine::Vec2 position;
        float rotation = 0.0f;
        engine::Vec2 velocity;
        float angularVelocity = 0.0f;
        const engine::Sprite* pin = nullptr; // a frozen body's pin picture
        bool frozen = false;
        int hinges = 0;
        std::vector<FieldValues> behaviours;
        std::vector<FieldValues> sprites;
    };
    struct TreeState
    {
        const engine::Template* from = nullptr;
        std::string name;
        engine::Vec2 position;
        float rotation = 0.0f;
        float z = 0.0f;
        bool active = true;
        bool registered = false;
        std::vector<ObjectState> objects;
    };
    struct RopeEnd
    {
        int tree = -1;                       // the destroyed tree it lay in, or -1
        std::string path;                    // its path in that tree
        engine::Ref<engine::Object> outside; // an end that stays
    };
    struct RopeState
    {
        RopeEnd first;
        RopeEnd second;
    };

    std::vector<TreeState> m_trees;
    std::vector<RopeState> m_ropes;
};

} // namespace ragbox
