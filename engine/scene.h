// The scene: every object of the game, spawning from templates, deferred destruction, tag search.
#pragma once

#include "engine/assets.h"
#include "engine/math.h"
#include "engine/object.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace ragbox::engine
{

class Engine;
class Behaviour;

/// Owns all objects. Objects are destroyed at the end of the frame in which destroy was asked.
class Scene
{
  public:
    explicit Scene(Engine& engine);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    /// The engine this scene belongs to.
    Engine& engine() const { return m_engine; }
    /// The scene's name ("SampleScene" for the game).
    const std::string& name() const { return m_name; }

    /// Loads a scene from authored JSON (validated first); the objects' created callbacks run.
    /// Throws AssetError naming `file` and the path of a bad value.
    void load(const nlohmann::json& data, const std::string& file);

    /// Checks that a template builds; throws AssetError naming its file and the bad value.
    void validate(const Template& tmpl);

    /// Spawns a deep copy of a template named "<name>(Clone)" at a world position and rotation.
    /// The copy is active when the template's root is; its behaviours' created callbacks run now.
    Object& spawn(const Template& tmpl, Vec2 position, float rotationDegrees = 0.0f, float z = 0.0f);

    /// Makes an empty active object (with an optional parent).
    Object& createObject(const std::string& name, Object* parent = nullptr);

    /// Adds a component of type T to a live object and attaches it now.
    template <class T> T& addComponent(Object& object, const std::string& typeName = T::kTypeName)
    {
        auto c = std::make_unique<T>();
        T& ref = *c;
        addComponentPtr(object, std::move(c), typeName);
        return ref;
    }

    /// Destroys an object with its children at the end of this frame.
    void destroy(Object& object);
    /// Destroys an object after `delay` seconds of game time.
    void destroy(Object& object, float delaySeconds);
    /// Destroys one component at the end of this frame.
    void destroy(Component& component);

    /// Active objects with a tag, in creation order.
    std::vector<Object*> findWithTag(const std::string& tag) const;
    /// The live object of that name created last, or nullptr.
    Object* find(const std::string& name) const;
    /// The k-th live object of that name in creation order, or nullptr.
    Object* find(const std::string& name, int k) const;
    /// An object by id, or nullptr.
    Object* byId(ObjectId id) const;
    /// Every live object in creation order.
    const std::vector<std::unique_ptr<Object>>& objects() const { return m_objects; }
    /// The object tagged "MainCamera" created first that is active, or nullptr.
    Object* mainCameraObject() const;

    // Engine use: the frame loop.

    /// Calls a callback on every behaviour of an active object, in creation order, starting any that
    /// have not started yet. Behaviours added during the pass wait for the next one.
    void callAll(void (Behaviour::*callback)());
    /// Performs the destroys due this frame (deferred and delayed), with destroyed callbacks.
    void flushDestroys();
    /// Called by Object::setActive.
    void activeChanged(Object& object);

  private:
    friend class Object;
    struct Build;
    Object& adopt(std::vector<std::unique_ptr<Object>>& built);
    void addComponentPtr(Object& object, std::unique_ptr<Component> c, const std::string& typeName);
    void runCreated(Object& root);
    void destroyNow(Object& object);

    Engine& m_engine;
    std::string m_name;
    std::vector<std::unique_ptr<Object>> m_objects;
    ObjectId m_nextId = 1;
    std::vector<Object*> m_pendingDestroy;
    std::vector<Component*> m_pendingComponentDestroy;
    struct Delayed
    {
        Ref<Object> object;
        double at;
    };
    std::vector<Delayed> m_delayed;
    std::vector<Behaviour*> m_behaviours; // every live behaviour, in creation order
    mutable Ref<Object> m_mainCamera;     // the answer of mainCameraObject while it holds
    mutable bool m_cameraSearchNeeded = true;
};

} // namespace ragbox::engine
