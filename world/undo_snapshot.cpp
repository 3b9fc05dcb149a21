/*
 * Records object trees that are about to go and builds them again from their templates. Capturing
 * stores, for each object, its transform, body, freeze and hinge state and its components'
 * described values under a path of names, then the ropes that touch those trees. Restoring spawns
 * a fresh copy of each tree, matches its objects by the same paths, destroys those without a
 * record and applies the rest. Ropes come last, once all the trees stand. The match relies on both
 * sides walking names, components and fields in the same order.
 */
#include "world/undo_snapshot.h"

#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "engine/scene/subtree.h"
#include "world/display.h"
#include "world/object_menu.h"
#include "world/rope_tool.h"

#include <algorithm>
#include <map>

namespace ragbox
{

namespace
{

// Takes a component's declared values, in order; references are left out.
class FieldCapture final : public engine::FieldVisitor
{
  public:
    // Appends to a list owned by the caller, which has to outlive the visitor.
    explicit FieldCapture(FieldValues& out) : m_out(out) {}
    void field(const char*, bool& v) override { m_out.emplace_back(v); }
    void field(const char*, int& v) override { m_out.emplace_back(v); }
    void field(const char*, float& v) override { m_out.emplace_back(v); }
    void field(const char*, std::string& v) override { m_out.emplace_back(v); }
    void field(const char*, engine::Vec2& v) override { m_out.emplace_back(v); }
    void field(const char*, engine::Vec3& v) override { m_out.emplace_back(v); }
    void field(const char*, engine::Color& v) override { m_out.emplace_back(v); }
    void field(const char*, std::vector<engine::Vec2>& v) override { m_out.emplace_back(v); }
    // Only the pointer is kept, so the asset must still be there when the value is put back.
    void assetField(const char*, const void*& v, const engine::AssetKind&) override { m_out.emplace_back(v); }
    void assetListField(const char*, std::vector<const void*>& v, const engine::AssetKind&) override
    {
        m_out.emplace_back(v);
    }
    // A reference takes no slot in the list, and FieldRestore takes none for it either, so the
    // positions of the other values agree. In a restored copy the references stay as the spawn set
    // them.
    void refField(const char*, engine::RefBase&, const engine::RefKind&) override {}
    void refListField(const char*, engine::RefListSlot&, const engine::RefKind&) override {}
    void enumField(const char*, int& v, const std::vector<const char*>&) override { m_out.emplace_back(v); }
    using FieldVisitor::field;

  private:
    FieldValues& m_out;
};

// Puts values taken by FieldCapture back, in the same order; a value of another type is skipped.
class FieldRestore final : public engine::FieldVisitor
{
  public:
    explicit FieldRestore(const FieldValues& in) : m_in(in) {}
    void field(const char*, bool& v) override { take(v); }
    void field(const char*, int& v) override { take(v); }
    void field(const char*, float& v) override { take(v); }
    void field(const char*, std::string& v) override { take(v); }
    void field(const char*, engine::Vec2& v) override { take(v); }
    void field(const char*, engine::Vec3& v) override { take(v); }
    void field(const char*, engine::Color& v) override { take(v); }
    void field(const char*, std::vector<engine::Vec2>& v) override { take(v); }
    void assetField(const char*, const void*& v, const engine::AssetKind&) override { take(v); }
    void assetListField(const char*, std::vector<const void*>& v, const engine::AssetKind&) override
    {
        take(v);
    }
    void refField(const char*, engine::RefBase&, const engine::RefKind&) override {}
    void refListField(const char*, engine::RefListSlot&, const engine::RefKind&) override {}
    void enumField(const char*, int& v, const std::vector<const char*>&) override { take(v); }
    using FieldVisitor::field;

  private:
    // Values are matched by position, not by name, and the position advances even when the type
    // differs. With true, 2.0f and 3 saved, a bool, an int and an int read back as true, unchanged
    // and 3, so one mismatch does not shift the values after it. Fields past the end of the list
    // keep what they have.
    template <class T> void take(T& v)
    {
        if (m_next < m_in.size())
        {
            if (const T* saved = std::get_if<T>(&m_in[m_next]))
            {
                v = *saved;
            }
        }
        ++m_next;
    }
    const FieldValues& m_in;
    std::size_t m_next = 0;
};

// The components whose declared values are kept: behaviours and sprite renderers, each list in order.
std::vector<engine::Component*> kept(const engine::Object& o, bool behaviours)
{
    std::vector<engine::Component*> out;
    for (const auto& c : o.components())
    {
        // Components on their way out are passed over on both sides, because restore pairs the two
        // lists by index.
        if (c->destroyRequested())
        {
            continue;
        }
        if (behaviours ? c->isBehaviour() : dynamic_cast<engine::SpriteRenderer*>(c.get()) != nullptr)
        {
            out.push_back(c.get());
        }
    }
    return out;
}

// Every object of a tree by its path of child names from the root ("" is the root); siblings of the same
// name are told apart by their count ("Arm#1"). The pins of frozen bodies are left out.
std::map<std::string, engine::Object*> byPath(engine::Object& root)
{
    std::map<std::string, engine::Object*> out;
    struct Item
    {
        engine::Object* object;
        std::string path;
    };
    // The order of the walk does not show in the result: the map sorts by path, and since a path
    // begins with its parent's path, a loop over the map meets parents before their children.
    std::vector<Item> stack{{&root, ""}};
    while (!stack.empty())
    {
        Item item = stack.back();
        stack.pop_back();
        out[item.path] = item.object;
        std::map<std::string, int> seen;
        for (engine::Object* child : item.object->children())
        {
            // A pin is recorded through its body's frozen state and made again by freezeBody, so
            // as an object of its own it would be restored twice. A skipped child takes its whole
            // subtree with it.
            if (child->name == objectMenu::kPinName || child->destroyRequested())
            {
                continue;
            }
            // Children named Arm, Arm and Leg under the root get the paths "/Arm", "/Arm#1" and
            // "/Leg".
            const int n = seen[child->name]++;
            std::string path = item.path + "/" + child->name + (n > 0 ? "#" + std::to_string(n) : "");
            stack.push_back({child, std::move(path)});
        }
    }
    return out;
}

int hingesOn(const engine::Object& o)
{
    return static_cast<int>(o.getComponents<engine::HingeJoint>().size());
}

bool listed(const std::vector<engine::Ref<engine::Object>>& list, const engine::Object* o)
{
    return std::any_of(list.begin(), list.end(),
                       [&](const engine::Ref<engine::Object>& r) { return r.get() == o; });
}

} // namespace

void UndoSnapshot::capture(display& world, const std::vector<engine::Object*>& roots)
{
    m_trees.clear();
    m_ropes.clear();
    std::map<const engine::Object*, std::pair<int, std::string>> where; // every kept object: tree and path
    for (engine::Object* root : roots)
    {
        // Without a template there is nothing to spawn the copy from, so such a root is not kept,
        // nor is one that is null or already being destroyed.
        if (!root || !root->fromTemplate || root->destroyRequested())
        {
            continue;
        }
        TreeState tree;
        tree.from = root->fromTemplate;
        tree.name = root->name;
        tree.position = root->position();
        tree.rotation = root->rotation();
        tree.z = root->z;
        tree.active = root->activeSelf();
        // Remembered so that restore puts back into the list only those roots that were in it.
        tree.registered = listed(world.globalList, root);
        for (const auto& [path, o] : byPath(*root))
        {
            ObjectState s;
            s.path = path;
            s.active = o->activeSelf();
            s.localPosition = o->localPosition();
            s.localRotation = o->localRotation();
            s.localScale = o->localScale();
            if (engine::RigidBody* body = o->getComponent<engine::RigidBody>())
            {
                s.hasBody = true;
                s.bodyType = body->type();
                s.position = body->position();
                s.rotation = body->rotation();
                s.velocity = body->velocity();
                s.angularVelocity = body->angularVelocity();
            }
            if (engine::Object* pin = pinOn(*o))
            {
                s.frozen = true;
                const auto* picture = pin->getComponent<engine::SpriteRenderer>();
                // A pin without a sprite renderer still counts as frozen, with a null picture.
                s.pin = picture ? picture->sprite : nullptr;
            }
            // Only the number of hinges is kept; restore compares it with the number that the
            // fresh copy has.
            s.hinges = hingesOn(*o);
            for (bool behaviours : {true, false})
            {
                for (engine::Component* c : kept(*o, behaviours))
                {
                    FieldValues values;
                    // The visitor writes into the local list by reference, so the list may be
                    // moved away only after describe has run.
                    FieldCapture capture(values);
                    c->describe(capture);
                    (behaviours ? s.behaviours : s.sprites).push_back(std::move(values));
                }
            }
            where[o] = {static_cast<int>(m_trees.size()), path};
            tree.objects.push_back(std::move(s));
        }
        // The index stored for this tree's objects was the list's size before this line, so it
        // names the slot filled here. Skipped roots use up no index: with the first of two roots
        // skipped, the second is tree 0.
        m_trees.push_back(std::move(tree));
    }
    // The ropes with an end in a kept tree and their joint still in place.
    for (std::size_t i = 0; i < world.ropeList.size() && i < world.ropeList2.size(); ++i)
    {
        engine::Object* a = world.ropeList[i].get();
        engine::Object* b = world.ropeList2[i].get();
        if (!a || !b || !a->getComponent<engine::DistanceJoint>())
        {
            continue;
        }
        // An end inside a kept tree is stored by tree index and path, since the object itself will
        // be replaced by a copy. An end outside stays in the world and is stored as a reference.
        auto end = [&](engine::Object* o)
        {
            RopeEnd e;
            if (auto it = where.find(o); it != where.end())
            {
                e.tree = it->second.first;
                e.path = it->second.second;
            }
            else
            {
                e.outside = o;
            }
            return e;
        };
        RopeState rope{end(a), end(b)};
        // A rope between two outside objects is not touched by the deletion and is not recorded.
        // One with both ends inside is stored once, as it takes up one index in the lists.
        if (rope.first.tree >= 0 || rope.second.tree >= 0)
        {
            m_ropes.push_back(std::move(rope));
        }
    }
}

std::vector<engine::Object*> UndoSnapshot::restore(display& world, engine::Scene& scene) const
{
    std::vector<engine::Object*> roots;
    std::vector<std::map<std::string, engine::Object*>> paths;
    for (const TreeState& tree : m_trees)
    {
        engine::Object& copy = scene.spawn(*tree.from, tree.position, tree.rotation, tree.z);
        copy.name = tree.name;
        // Taken right after the spawn, so the paths describe the template's own structure before
        // anything is changed.
        std::map<std::string, engine::Object*> objects = byPath(copy);
        std::map<std::string, const ObjectState*> states;
        for (const ObjectState& s : tree.objects)
        {
            // These pointers lead into the tree's own list, which does not change during the
            // restore.
            states[s.path] = &s;
        }
        for (const auto& [path, o] : objects)
        {
            auto it = states.find(path);
            if (it == states.end())
            {
                scene.destroy(*o); // a part that was gone stays gone
                continue;
            }
            const ObjectState& s = *it->second;
            // The root already has its world position and rotation from the spawn, and its active
            // state waits until its parts are done; only its scale is still to be set.
            if (!path.empty())
            {
                o->setActive(s.active);
                o->setLocalPosition(s.localPosition);
                o->setLocalRotation(s.localRotation);
            }
            o->setLocalScale(s.localScale);
            if (engine::RigidBody* body = o->getComponent<engine::RigidBody>(); body && s.hasBody)
            {
                // A frozen body was recorded as static. It is made dynamic first so that
                // freezeBody can freeze it anew, while a body that was static without being frozen
                // stays static.
                body->setType(s.bodyType == engine::BodyType::Static && s.frozen ? engine::BodyType::Dynamic
                                                                                 : s.bodyType);
                body->setPosition(s.position);
                body->setRotation(s.rotation);
                body->setVelocity(s.velocity);
                body->setAngularVelocity(s.angularVelocity);
                if (s.frozen)
                {
                    // Freezing comes after the type, pose and velocities, which would otherwise be
                    // set on a body already frozen.
                    freezeBody(*body, s.pin);
                }
            }
            // Hinges that had broken break again: the last ones go.
            std::vector<engine::HingeJoint*> hinges = o->getComponents<engine::HingeJoint>();
            // If the copy has 3 hinges and 1 was recorded, extra runs 2, 1 and destroys indices 1
            // and 2, so the first hinge stays. With no surplus the loop does not run.
            for (int extra = static_cast<int>(hinges.size()) - s.hinges; extra > 0; --extra)
            {
                scene.destroy(*hinges[hinges.size() - static_cast<std::size_t>(extra)]);
            }
            for (bool behaviours : {true, false})
            {
                const std::vector<FieldValues>& saved = behaviours ? s.behaviours : s.sprites;
                std::vector<engine::Component*> components = kept(*o, behaviours);
                // Components are paired by index, and the shorter list ends the loop: a component
                // with no saved values keeps those of the template.
                for (std::size_t i = 0; i < components.size() && i < saved.size(); ++i)
                {
                    FieldRestore restoreValues(saved[i]);
                    components[i]->describe(restoreValues);
                }
            }
        }
        copy.setActive(tree.active);
        if (tree.registered)
        {
            world.globalList.emplace_back(&copy);
        }
        roots.push_back(&copy);
        // One map is added per tree, destroyed parts included, so a rope end's tree index fits
        // this list as it did the recorded trees.
        paths.push_back(std::move(objects));
    }
    // Resolves a recorded end to an object of the new copies, or to the surviving outside object.
    // The result is null when that object has gone or the copy has no such path.
    auto find = [&](const RopeEnd& e) -> engine::Object*
    {
        if (e.tree < 0)
        {
            return e.outside.get();
        }
        const auto& objects = paths[static_cast<std::size_t>(e.tree)];
        auto it = objects.find(e.path);
        return it == objects.end() ? nullptr : it->second;
    };
    for (const RopeState& rope : m_ropes)
    {
        engine::Object* a = find(rope.first);
        engine::Object* b = find(rope.second);
        // The maps still hold the parts destroyed above, hence the test for a requested
        // destruction; a rope that lacks an end is left out.
        if (a && b && a != b && !a->destroyRequested() && !b->destroyRequested())
        {
            // A first end that stayed kept its rope's joint, holding nothing now: the new rope replaces it.
            for (engine::DistanceJoint* old : a->getComponents<engine::DistanceJoint>())
            {
                // A joint that still has a connected body belongs to a link in use and is left
                // alone.
                if (!old->connectedBody.get())
                {
                    scene.destroy(*old);
                }
            }
            // Tying measures the rope afresh. If an outside end has moved since the deletion, the
            // new rope is as long as the ends are apart now, not as long as the old one.
            tieRope(world, *a, *b);
        }
    }
    return roots;
}

} // namespace ragbox
