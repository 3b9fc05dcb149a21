#include "engine/scene.h"

#include "engine/behaviour.h"
#include "engine/engine.h"
#include "engine/field_io.h"

#include <algorithm>
#include <set>

namespace ragbox::engine
{

using nlohmann::json;

// Builds object trees from authored JSON without adding them to the scene: objects and components first,
// then every component's fields (so references may point anywhere in the file).
struct Scene::Build
{
    Scene& scene;
    std::vector<std::unique_ptr<Object>> objects; // creation order: parents before children

    // Where references of a file resolve: inside a template copy's root, or among a scene's top objects.
    struct Context
    {
        std::string file;
        Object* root = nullptr;
        std::vector<Object*>* topLevel = nullptr;
    };
    struct PendingFields
    {
        Component* component;
        const json* data;
        std::string path;
        std::shared_ptr<Context> context;
    };
    std::vector<PendingFields> pending;
    std::vector<std::shared_ptr<Context>> contexts;
    int templateDepth = 0;

    explicit Build(Scene& s) : scene(s) {}

    [[noreturn]] static void fail(const Context& ctx, const std::string& path, const std::string& message)
    {
        throw AssetError(ctx.file + ": " + (path.empty() ? "/" : path) + ": " + message);
    }

    static Vec2 vec2(const json& v, const Context& ctx, const std::string& path)
    {
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
        {
            fail(ctx, path, "expected [x, y]");
        }
        return {v[0].get<float>(), v[1].get<float>()};
    }

    static float number(const json& v, const Context& ctx, const std::string& path)
    {
        if (!v.is_number())
        {
            fail(ctx, path, "expected a number");
        }
        return v.get<float>();
    }

    // Applies the keys an object and a placed template copy share.
    void applyCommon(Object& o, const json& j, const Context& ctx, const std::string& path)
    {
        if (auto it = j.find("name"); it != j.end())
        {
            if (!it->is_string())
            {
                fail(ctx, path + "/name", "expected a text");
            }
            o.name = it->get<std::string>();
        }
        if (auto it = j.find("tag"); it != j.end())
        {
            if (!it->is_string())
            {
                fail(ctx, path + "/tag", "expected a text");
            }
            o.tag = it->get<std::string>();
        }
        if (auto it = j.find("layer"); it != j.end())
        {
            if (!it->is_number_integer() || it->get<int>() < 0 || it->get<int>() > 31)
            {
                fail(ctx, path + "/layer", "expected a layer from 0 to 31");
            }
            o.layer = it->get<int>();
        }
        if (auto it = j.find("active"); it != j.end())
        {
            if (!it->is_boolean())
            {
                fail(ctx, path + "/active", "expected true or false");
            }
            o.m_activeSelf = it->get<bool>();
        }
        if (auto it = j.find("position"); it != j.end())
        {
            o.m_localPosition = vec2(*it, ctx, path + "/position");
        }
        if (auto it = j.find("z"); it != j.end())
        {
            o.z = number(*it, ctx, path + "/z");
        }
        if (auto it = j.find("rotation"); it != j.end())
        {
            o.m_localRotation = number(*it, ctx, path + "/rotation");
        }
        if (auto it = j.find("scale"); it != j.end())
        {
            o.m_localScale = vec2(*it, ctx, path + "/scale");
        }
    }

    Object& newObject(Object* parent)
    {
        auto o = std::make_unique<Object>();
        o->m_scene = &scene;
        o->m_parent = parent;
        Object& ref = *o;
        if (parent)
        {
            parent->m_children.push_back(&ref);
        }
        objects.push_back(std::move(o));
        return ref;
    }

    // Builds the object described by j (a literal object or a placed template copy).
    Object& object(const json& j, Object* parent, const std::shared_ptr<Context>& ctx,
                   const std::string& path)
    {
        if (!j.is_object())
        {
            fail(*ctx, path, "expected an object");
        }
        if (auto it = j.find("template"); it != j.end())
        {
            static const std::set<std::string> keys{"template", "name", "tag",      "layer", "active",
                                                    "position", "z",    "rotation", "scale"};
            for (auto k = j.begin(); k != j.end(); ++k)
            {
                if (!keys.count(k.key()))
                {
                    fail(*ctx, path + "/" + k.key(), "not allowed on a placed template");
                }
            }
            if (!it->is_string())
            {
                fail(*ctx, path + "/template", "expected a template name");
            }
            const Template* t = scene.m_engine.assets().findTemplate(it->get<std::string>());
            if (!t)
            {
                fail(*ctx, path + "/template", "no template named '" + it->get<std::string>() + "'");
            }
            Object& root = templateRoot(*t, parent);
            applyCommon(root, j, *ctx, path);
            return root;
        }
        static const std::set<std::string> keys{"name", "tag",      "layer", "active",     "position",
                                                "z",    "rotation", "scale", "components", "children"};
        for (auto k = j.begin(); k != j.end(); ++k)
        {
            if (!keys.count(k.key()))
            {
                fail(*ctx, path + "/" + k.key(), "unknown key");
            }
        }
        if (!j.contains("name"))
        {
            fail(*ctx, path, "an object needs a name");
        }
        Object& o = newObject(parent);
        applyCommon(o, j, *ctx, path);
        if (auto it = j.find("components"); it != j.end())
        {
            if (!it->is_array())
            {
                fail(*ctx, path + "/components", "expected a list");
            }
            for (std::size_t i = 0; i < it->size(); ++i)
            {
                const json& c = (*it)[i];
                const std::string cpath = path + "/components/" + std::to_string(i);
                if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
                {
                    fail(*ctx, cpath, "a component needs a \"type\"");
                }
                const std::string type = c["type"].get<std::string>();
                auto component = scene.m_engine.registry().create(type);
                if (!component)
                {
                    fail(*ctx, cpath + "/type", "unknown component type '" + type + "'");
                }
                component->m_object = &o;
                component->m_typeName = type;
                pending.push_back({component.get(), &c, cpath, ctx});
                o.m_components.push_back(std::move(component));
            }
        }
        if (auto it = j.find("children"); it != j.end())
        {
            if (!it->is_array())
            {
                fail(*ctx, path + "/children", "expected a list");
            }
            for (std::size_t i = 0; i < it->size(); ++i)
            {
                object((*it)[i], &o, ctx, path + "/children/" + std::to_string(i));
            }
        }
        return o;
    }

    // Builds a copy of a template; references inside it resolve within the copy.
    Object& templateRoot(const Template& t, Object* parent)
    {
        if (++templateDepth > 16)
        {
            throw AssetError(t.file + ": templates placed inside each other too deeply (a cycle?)");
        }
        auto ctx = std::make_shared<Context>();
        ctx->file = t.file;
        contexts.push_back(ctx);
        Object& root = object(t.data, parent, ctx, "");
        ctx->root = &root;
        --templateDepth;
        return root;
    }

    static Object* childNamed(const std::vector<Object*>& list, const std::string& name, bool& ambiguous)
    {
        Object* found = nullptr;
        for (Object* o : list)
        {
            if (o->name == name)
            {
                if (found)
                {
                    ambiguous = true;
                }
                found = o;
            }
        }
        return found;
    }

    static Object* resolve(const Context& ctx, const std::string& path, const std::string& where)
    {
        if (path == ".")
        {
            return ctx.root;
        }
        std::size_t start = 0;
        Object* at = nullptr;
        while (start <= path.size())
        {
            const std::size_t slash = path.find('/', start);
            const std::string name =
                path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
            bool ambiguous = false;
            if (!at)
            {
                at = ctx.root ? childNamed(ctx.root->children(), name, ambiguous)
                              : (ctx.topLevel ? childNamed(*ctx.topLevel, name, ambiguous) : nullptr);
            }
            else
            {
                at = childNamed(at->children(), name, ambiguous);
            }
            if (ambiguous)
            {
                fail(ctx, where,
                     "the path '" + path + "' is ambiguous: several objects are named '" + name + "'");
            }
            if (!at || slash == std::string::npos)
            {
                break;
            }
            start = slash + 1;
        }
        return at;
    }

    // Loads every component's fields now that the whole tree exists.
    void loadFields()
    {
        for (const PendingFields& p : pending)
        {
            const Context& ctx = *p.context;
            JsonFieldLoader loader(*p.data, ctx.file, p.path, scene.m_engine.assets(),
                                   [&ctx, &p](const std::string& path)
                                   { return resolve(ctx, path, p.path); });
            try
            {
                p.component->describe(loader);
            }
            catch (const AssetError& e)
            {
                // Components that check their own values report without knowing the file: add it.
                const std::string what = e.what();
                if (what.rfind(ctx.file + ": ", 0) == 0)
                {
                    throw;
                }
                throw AssetError(ctx.file + ": " + p.path + ": " + what);
            }
            loader.checkAllUsed();
        }
    }
};

Scene::Scene(Engine& engine) : m_engine(engine) {}

Scene::~Scene()
{
    // The game is over: no destroyed callbacks, just free in reverse phase order so that joints go before the
    // bodies they hold.
    for (int phase = 3; phase >= 0; --phase)
    {
        for (auto& o : m_objects)
        {
            for (auto& c : o->m_components)
            {
                if (c->attachPhase() == phase)
                {
                    c->onDetach();
                }
            }
        }
    }
    // Components are freed in a pass of their own, so every object still exists while their
    // destructors run.
    for (auto& o : m_objects)
    {
        o->m_components.clear();
    }
    m_objects.clear();
}

void Scene::load(const json& data, const std::string& file)
{
    if (!data.is_object() || !data.contains("name") || !data["name"].is_string() ||
        !data.contains("objects") || !data["objects"].is_array())
    {
        throw AssetError(file + ": /: a scene is { \"name\": text, \"objects\": [ ... ] }");
    }
    for (auto k = data.begin(); k != data.end(); ++k)
    {
        if (k.key() != "name" && k.key() != "objects")
        {
            throw AssetError(file + ": /" + k.key() + ": unknown key");
        }
    }
    Build build(*this);
    auto ctx = std::make_shared<Build::Context>();
    ctx->file = file;
    std::vector<Object*> topLevel;
    ctx->topLevel = &topLevel;
    const json& objects = data["objects"];
    for (std::size_t i = 0; i < objects.size(); ++i)
    {
        topLevel.push_back(&build.object(objects[i], nullptr, ctx, "/objects/" + std::to_string(i)));
    }
    build.loadFields();
    m_name = data["name"].get<std::string>();
    adopt(build.objects);
}

void Scene::validate(const Template& tmpl)
{
    Build build(*this);
    build.templateRoot(tmpl, nullptr);
    build.loadFields();
    // The built copy is dropped without ever joining the scene.
}

Object& Scene::spawn(const Template& tmpl, Vec2 position, float rotationDegrees, float z)
{
    Build build(*this);
    Object& root = build.templateRoot(tmpl, nullptr);
    build.loadFields();
    root.name = tmpl.name + "(Clone)";
    root.m_localPosition = position;
    root.m_localRotation = rotationDegrees;
    root.z = z;
    return adopt(build.objects);
}

// Sends a batch of one through adopt, so a plain object gets its id and active state the same way
// as a loaded tree. The child link is made here because adopt only reads m_parent.
Object& Scene::createObject(const std::string& name, Object* parent)
{
    std::vector<std::unique_ptr<Object>> built;
    auto o = std::make_unique<Object>();
    o->name = name;
    o->m_scene = this;
    o->m_parent = parent;
    if (parent)
    {
        parent->m_children.push_back(o.get());
    }
    built.push_back(std::move(o));
    return adopt(built);
}

// Takes over a finished, non-empty batch and leaves the vector empty. Parents must come before
// children, because each object's active state is worked out from its parent's, which has to be
// set by then.
Object& Scene::adopt(std::vector<std::unique_ptr<Object>>& built)
{
    Object& first = *built.front();
    // Plain pointers are kept because callbacks below may create more objects and make m_objects
    // reallocate.
    std::vector<Object*> added;
    for (auto& o : built)
    {
        o->m_id = m_nextId++;
        o->m_activeInHierarchy = o->m_activeSelf && (!o->m_parent || o->m_parent->m_activeInHierarchy);
        added.push_back(o.get());
        m_objects.push_back(std::move(o));
    }
    built.clear();
    m_cameraSearchNeeded = true;
    // A phase finishes over the whole batch before the next begins: a phase 1 component of the
    // first object attaches after a phase 0 component of the last.
    for (int phase = 0; phase <= 3; ++phase)
    {
        for (Object* o : added)
        {
            for (auto& c : o->m_components)
            {
                if (c->attachPhase() == phase)
                {
                    c->onAttach();
                }
            }
        }
    }
    for (Object* o : added)
    {
        for (auto& c : o->m_components)
        {
            if (c->isBehaviour())
            {
                m_behaviours.push_back(static_cast<Behaviour*>(c.get()));
            }
        }
    }
    for (Object* o : added)
    {
        // An earlier created callback may have switched this object off, so the state is read only
        // now.
        if (o->m_activeInHierarchy)
        {
            runCreated(*o);
        }
    }
    return first;
}

// Attaches at once, whatever the phase. On an inactive object a behaviour is only listed;
// m_enabledOnce stays false and runCreated calls onCreated at the first activation.
void Scene::addComponentPtr(Object& object, std::unique_ptr<Component> c, const std::string& typeName)
{
    c->m_object = &object;
    c->m_typeName = typeName;
    Component* raw = c.get();
    object.m_components.push_back(std::move(c));
    raw->onAttach();
    if (raw->isBehaviour())
    {
        auto* b = static_cast<Behaviour*>(raw);
        m_behaviours.push_back(b);
        if (object.m_activeInHierarchy && !b->m_enabledOnce)
        {
            b->m_enabledOnce = true;
            b->onCreated();
            b->onEnabled();
        }
    }
}

void Scene::runCreated(Object& o)
{
    // Goes by index because a callback may add components to this object, and growing the vector
    // would invalidate iterators.
    for (std::size_t i = 0; i < o.m_components.size(); ++i)
    {
        Component* c = o.m_components[i].get();
        if (!c->isBehaviour() || c->m_destroyRequested)
        {
            continue;
        }
        auto* b = static_cast<Behaviour*>(c);
        if (!b->m_enabledOnce)
        {
            b->m_enabledOnce = true;
            b->onCreated();
        }
        // onCreated may have deactivated its own object; then onEnabled is left out.
        if (o.m_activeInHierarchy)
        {
            b->onEnabled();
        }
    }
}

void Scene::activeChanged(Object& object)
{
    // Recompute the subtree's state, then tell components, then run created/enabled callbacks.
    std::vector<Object*> changed;
    std::vector<Object*> stack{&object};
    while (!stack.empty())
    {
        Object* o = stack.back();
        stack.pop_back();
        const bool now = o->m_activeSelf && (!o->m_parent || o->m_parent->m_activeInHierarchy);
        if (now != o->m_activeInHierarchy)
        {
            o->m_activeInHierarchy = now;
            changed.push_back(o);
        }
        for (auto it = o->m_children.rbegin(); it != o->m_children.rend(); ++it)
        {
            stack.push_back(*it);
        }
    }
    m_cameraSearchNeeded = m_cameraSearchNeeded || !changed.empty();
    for (Object* o : changed)
    {
        for (auto& c : o->m_components)
        {
            c->onActiveChanged(o->m_activeInHierarchy);
        }
    }
    for (Object* o : changed)
    {
        if (o->m_activeInHierarchy)
        {
            runCreated(*o);
        }
    }
}

void Scene::destroy(Object& object)
{
    if (object.m_destroyRequested)
    {
        return;
    }
    std::vector<Object*> stack{&object};
    while (!stack.empty())
    {
        Object* o = stack.back();
        stack.pop_back();
        o->m_destroyRequested = true;
        for (Object* c : o->m_children)
        {
            stack.push_back(c);
        }
    }
    m_pendingDestroy.push_back(&object);
}

void Scene::destroy(Object& object, float delaySeconds)
{
    if (delaySeconds <= 0.0f)
    {
        destroy(object);
        return;
    }
    // With 2 seconds asked at time 10 the entry is due at 12: a flush at 11.9 keeps it, one at 12
    // destroys the object.
    m_delayed.push_back({Ref<Object>(&object), m_engine.time().time() + delaySeconds});
}

void Scene::destroy(Component& component)
{
    if (component.m_destroyRequested)
    {
        return;
    }
    component.m_destroyRequested = true;
    m_pendingComponentDestroy.push_back(&component);
}

std::vector<Object*> Scene::findWithTag(const std::string& tag) const
{
    std::vector<Object*> found;
    for (const auto& o : m_objects)
    {
        if (o->alive() && !o->m_destroyRequested && o->m_activeInHierarchy && o->tag == tag)
        {
            found.push_back(o.get());
        }
    }
    return found;
}

// Searches from the back, as new objects are appended. Unlike findWithTag, it also returns
// inactive objects and those waiting to be destroyed.
Object* Scene::find(const std::string& name) const
{
    for (auto it = m_objects.rbegin(); it != m_objects.rend(); ++it)
    {
        if ((*it)->alive() && (*it)->name == name)
        {
            return it->get();
        }
    }
    return nullptr;
}

Object* Scene::find(const std::string& name, int k) const
{
    int seen = 0;
    for (const auto& o : m_objects)
    {
        // The count moves only on a name match, so k starts at 0: k = 1 gives the second match,
        // and a negative k finds nothing.
        if (o->alive() && o->name == name && seen++ == k)
        {
            return o.get();
        }
    }
    return nullptr;
}

// The binary search needs ascending ids: adopt hands out growing ids as it appends, and erasing
// keeps the order.
Object* Scene::byId(ObjectId id) const
{
    auto it = std::lower_bound(m_objects.begin(), m_objects.end(), id,
                               [](const std::unique_ptr<Object>& o, ObjectId v) { return o->m_id < v; });
    return (it != m_objects.end() && (*it)->m_id == id && (*it)->alive()) ? it->get() : nullptr;
}

Object* Scene::mainCameraObject() const
{
    // Asked many times a frame: keep the answer while it still holds.
    Object* cached = m_mainCamera.get();
    if (cached && cached->m_activeInHierarchy && cached->tag == "MainCamera" && !m_cameraSearchNeeded)
    {
        return cached;
    }
    m_mainCamera.reset();
    for (const auto& o : m_objects)
    {
        if (o->tag == "MainCamera" && o->alive() && o->m_activeInHierarchy)
        {
            m_mainCamera.reset(o.get());
            break;
        }
    }
    m_cameraSearchNeeded = false;
    return m_mainCamera.get();
}

void Scene::callAll(void (Behaviour::*callback)())
{
    // The count is fixed and the list indexed because callbacks may append behaviours and
    // reallocate it.
    const std::size_t count = m_behaviours.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        // Only live behaviours are listed: the destroy pass drops them before it frees them.
        Behaviour* b = m_behaviours[i];
        if (b->m_destroyRequested)
        {
            continue;
        }
        const Object& o = *b->m_object;
        if (!o.m_activeInHierarchy || o.m_destroyRequested)
        {
            continue;
        }
        if (!b->m_started)
        {
            b->m_started = true;
            b->onStart();
            // onStart may have asked for its own destruction, in which case the callback must not
            // follow.
            if (!b->alive() || b->m_destroyRequested || b->m_object->m_destroyRequested)
            {
                continue;
            }
        }
        (b->*callback)();
    }
}

void Scene::destroyNow(Object& root)
{
    // Gather the subtree, tell its behaviours, then free its parts in reverse phase order.
    std::vector<Object*> subtree;
    std::vector<Object*> stack{&root};
    while (!stack.empty())
    {
        Object* o = stack.back();
        stack.pop_back();
        subtree.push_back(o);
        for (Object* c : o->m_children)
        {
            stack.push_back(c);
        }
    }
    for (Object* o : subtree)
    {
        for (std::size_t i = 0; i < o->m_components.size(); ++i)
        {
            Component* c = o->m_components[i].get();
            if (c->isBehaviour() && static_cast<Behaviour*>(c)->m_enabledOnce)
            {
                static_cast<Behaviour*>(c)->onDestroyed();
            }
        }
    }
    for (int phase = 3; phase >= 0; --phase)
    {
        for (Object* o : subtree)
        {
            for (auto& c : o->m_components)
            {
                if (c->attachPhase() == phase && c->alive())
                {
                    c->onDetach();
                    c->markDead();
                }
            }
        }
    }
    if (root.m_parent)
    {
        auto& siblings = root.m_parent->m_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &root), siblings.end());
    }
    for (Object* o : subtree)
    {
        o->markDead();
    }
}

void Scene::flushDestroys()
{
    const double now = m_engine.time().time();
    // The index stays put after an erase because the next entry slides into the same slot.
    for (std::size_t i = 0; i < m_delayed.size();)
    {
        if (!m_delayed[i].object)
        {
            m_delayed.erase(m_delayed.begin() + static_cast<std::ptrdiff_t>(i));
        }
        else if (m_delayed[i].at <= now)
        {
            destroy(*m_delayed[i].object);
            m_delayed.erase(m_delayed.begin() + static_cast<std::ptrdiff_t>(i));
        }
        else
        {
            ++i;
        }
    }
    bool anyObject = false;
    // Destroyed callbacks may ask for more destroys (a grabbable part takes its figure along): repeat.
    while (!m_pendingDestroy.empty() || !m_pendingComponentDestroy.empty())
    {
        // The queue is moved out first, so requests made by callbacks land in the member list and
        // not in the one being looped over.
        auto components = std::move(m_pendingComponentDestroy);
        m_pendingComponentDestroy.clear();
        for (Component* c : components)
        {
            if (!c->alive() || c->m_object->m_destroyRequested)
            {
                continue; // goes with its object
            }
            if (c->isBehaviour() && static_cast<Behaviour*>(c)->m_enabledOnce)
            {
                static_cast<Behaviour*>(c)->onDestroyed();
            }
            c->onDetach();
            c->markDead();
            auto& list = c->m_object->m_components;
            auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
            if (it != list.end())
            {
                // Keeps the component alive until the block ends, since isBehaviour is still
                // called on it after it leaves its object's list.
                std::unique_ptr<Component> owned = std::move(*it);
                list.erase(it);
                if (c->isBehaviour())
                {
                    m_behaviours.erase(std::remove(m_behaviours.begin(), m_behaviours.end(), c),
                                       m_behaviours.end());
                }
            }
        }
        auto objects = std::move(m_pendingDestroy);
        m_pendingDestroy.clear();
        for (Object* o : objects)
        {
            if (o->alive())
            {
                destroyNow(*o);
                anyObject = true;
            }
        }
    }
    if (anyObject)
    {
        // Must come before the erase of m_objects: the test reads each behaviour and its object,
        // and that erase frees them.
        m_behaviours.erase(std::remove_if(m_behaviours.begin(), m_behaviours.end(),
                                          [](Behaviour* b) { return !b->alive() || !b->m_object->alive(); }),
                           m_behaviours.end());
        m_objects.erase(std::remove_if(m_objects.begin(), m_objects.end(),
                                       [](const std::unique_ptr<Object>& o) { return !o->alive(); }),
                        m_objects.end());
    }
}

} // namespace ragbox::engine
