// engine/scene: objects and their components and behaviours, the scene that owns them and loads them from
// JSON, the declared fields with their loader, dumper and script setter, and the state dump.
//
// The scene: every object of the game, spawning from templates, deferred destruction, tag search.
#pragma once

#include "engine/core/math.h"
#include "engine/io/assets.h"
#include "engine/scene/object.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace ragbox::engine
{

class Engine;
class Behaviour;
class Canvas;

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
    /// Loads a scene from authored JSON text, as load does; invalid JSON is an AssetError too.
    void loadText(const std::string& text, const std::string& file);

    /// Checks that a template builds; throws AssetError naming its file and the bad value. Returns the
    /// templates that the template fields of its copy name (what it may spawn).
    std::vector<const Template*> validate(const Template& tmpl);

    /// The most objects the world holds at once. A spawn that would go beyond it is refused, so that no data
    /// can fill the memory or stall the frames.
    static constexpr std::size_t kMaxLiveObjects = 20000;

    /// Spawns a deep copy of a template named "<name>(Clone)" at a world position and rotation.
    /// The copy is active when the template's root is; its behaviours' created callbacks run now. Beyond
    /// kMaxLiveObjects the copy is refused (said once in the log): the caller gets an empty inactive object
    /// named "<name>(Refused)" that is destroyed at the end of the frame.
    Object& spawn(const Template& tmpl, Vec2 position, float rotationDegrees = 0.0f, float z = 0.0f);
    /// Spawns refused so far for the kMaxLiveObjects ceiling.
    std::size_t refusedSpawns() const { return m_refusedSpawns; }

    /// Makes an empty active object (with an optional parent).
    Object& createObject(const std::string& name, Object* parent = nullptr);

    /// Adds a component of type T to a live object and attaches it now.
    template <class T> T& addComponent(Object& object, const std::string& typeName = T::kTypeName)
    {
        auto c = makeComponent<T>();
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
    /// Every attached canvas, in creation order of their objects (active or not): the roots of the UI, so
    /// that finding UI elements never walks the whole world.
    const std::vector<Canvas*>& canvases() const { return m_canvases; }
    /// Changes whenever an object in a UI tree (a canvas's object or one beneath it) is made, activated or
    /// deactivated, destroyed or given or stripped of a component, and whenever a canvas comes or goes: the
    /// UI's list of elements is kept until it changes (engine/ui).
    std::uint64_t uiVersion() const { return m_uiVersion; }

    // Engine use: the frame loop.

    /// Calls a callback on every behaviour of an active object, in creation order, starting any that
    /// have not started yet. Behaviours added during the pass wait for the next one. For onFixedUpdate and
    /// onUpdate only the behaviours that override them are visited: one that does not is dropped from that
    /// callback's list the first time it is called. In a frame in which the pointer neither went down nor
    /// came up, onUpdate skips the started behaviours that update only when it does.
    void callAll(void (Behaviour::*callback)());
    /// Performs the destroys due this frame (deferred and delayed), with destroyed callbacks.
    void flushDestroys();
    /// Called by Object::setActive.
    void activeChanged(Object& object);
    /// Lists a canvas when it attaches; engine use only.
    void addCanvas(Canvas& canvas, ObjectId objectId)
    {
        auto at =
            std::find_if(m_canvasIds.begin(), m_canvasIds.end(), [&](ObjectId id) { return id > objectId; });
        m_canvases.insert(m_canvases.begin() + (at - m_canvasIds.begin()), &canvas);
        m_canvasIds.insert(at, objectId);
        ++m_uiVersion;
    }
    /// Drops a canvas when it detaches; engine use only.
    void removeCanvas(Canvas& canvas)
    {
        auto it = std::find(m_canvases.begin(), m_canvases.end(), &canvas);
        if (it != m_canvases.end())
        {
            m_canvasIds.erase(m_canvasIds.begin() + (it - m_canvases.begin()));
            m_canvases.erase(it);
        }
        ++m_uiVersion;
    }

  private:
    friend class Object;
    struct Build;
    /// Builds a copy of a template, fields loaded, not yet in the scene (scene_loader.cpp); the root first.
    std::vector<std::unique_ptr<Object>> buildCopy(const Template& tmpl);
    Object& refuseSpawn(const Template& tmpl);
    Object& adopt(std::vector<std::unique_ptr<Object>>& built);
    void addComponentPtr(Object& object, std::unique_ptr<Component> c, const std::string& typeName);
    void runCreated(Object& root);
    void destroyNow(Object& object);
    /// True when a canvas attached to this object.
    bool carriesCanvas(const Object& object) const;
    /// Bumps uiVersion when the object or one of its ancestors carries a canvas.
    void noteUiChange(const Object& object);

    Engine& m_engine;
    std::string m_name;
    std::vector<std::unique_ptr<Object>> m_objects;
    ObjectId m_nextId = 1;
    std::size_t m_refusedSpawns = 0;
    std::vector<Object*> m_pendingDestroy;
    std::vector<Component*> m_pendingComponentDestroy;
    struct Delayed
    {
        Ref<Object> object;
        double at;
    };
    std::vector<Delayed> m_delayed;
    std::vector<Behaviour*> m_behaviours;    // every live behaviour, in creation order
    std::vector<Behaviour*> m_fixedUpdaters; // those that may override onFixedUpdate, in creation order
    std::vector<Behaviour*> m_updaters;      // those that may override onUpdate, in creation order
    std::vector<Behaviour*> m_quietUpdaters; // of those, the ones with work in a frame without presses
    void listBehaviour(Behaviour* b);
    void unlistBehaviours(const std::function<bool(const Behaviour*)>& gone);
    std::vector<Canvas*> m_canvases;   // every attached canvas, by object id
    std::vector<ObjectId> m_canvasIds; // the object id of each, in the same order
    std::uint64_t m_uiVersion = 0;
    mutable Ref<Object> m_mainCamera; // the answer of mainCameraObject while it holds
    mutable bool m_cameraSearchNeeded = true;
};

} // namespace ragbox::engine
