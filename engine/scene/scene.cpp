/*
 * Owns the objects of a running game and takes them from creation to removal. New objects, made
 * singly or copied from a template, enter through adopt, which numbers them, attaches their
 * components and runs the created callbacks. callAll then drives the behaviours from lists that
 * shrink as it learns which of them have nothing to do. Destroying only sets flags and fills
 * queues; flushDestroys does the freeing, so pointers stay usable until then. Changes near a
 * canvas raise m_uiVersion.
 */
#include "engine/scene/scene.h"

#include "engine/engine.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/subtree.h"

#include <SDL_log.h>

#include <algorithm>
#include <string_view>

namespace ragbox::engine
{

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
    // Components of all objects are freed before the first object is, so a component's destructor
    // can still reach the object it sits on.
    for (auto& o : m_objects)
    {
        o->m_components.clear();
    }
    m_objects.clear();
}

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

// Takes over a batch of linked objects, which must not be empty and must list parents before their
// children, because each active state is worked out from the parent's. Ids rise in the order of
// m_objects, which byId relies on. The whole batch passes one attach phase before the next begins,
// so a phase 2 component finds those of phases 0 and 1 attached on every object of the batch.
Object& Scene::adopt(std::vector<std::unique_ptr<Object>>& built)
{
    Object& first = *built.front();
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
    noteUiChange(first);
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
                listBehaviour(static_cast<Behaviour*>(c.get()));
            }
        }
    }
    // Created callbacks come last, when the whole batch is attached and listed, so they can look
    // up each other's components. The active flag is read at each turn because an earlier callback
    // may have switched a later object off.
    for (Object* o : added)
    {
        if (o->m_activeInHierarchy)
        {
            runCreated(*o);
        }
    }
    return first;
}

void Scene::addComponentPtr(Object& object, std::unique_ptr<Component> c, const std::string& typeName)
{
    c->m_object = &object;
    c->m_typeName = typeName;
    Component* raw = c.get();
    object.m_components.push_back(std::move(c));
    noteUiChange(object);
    // There is no batch here, so the component attaches at once, whatever its phase; anything it
    // needs must already be attached. On an inactive object the created callback waits until
    // activation reaches runCreated.
    raw->onAttach();
    if (raw->isBehaviour())
    {
        auto* b = static_cast<Behaviour*>(raw);
        listBehaviour(b);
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
    // Goes by index because a callback may add components and so move the vector's storage, which
    // would break an iterator.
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
            // Set before the call, so that a callback which switches its own object off and on
            // does not get onCreated a second time.
            b->m_enabledOnce = true;
            b->onCreated();
        }
        // Read again here, since onCreated may have deactivated the object.
        if (o.m_activeInHierarchy)
        {
            b->onEnabled();
        }
    }
}

// Expects m_activeSelf to be written already and parents to be visited before children. If A is
// switched on above B (own flag on) and C (own flag off), A and B change while C and everything
// below it stay as they were and hear nothing.
void Scene::activeChanged(Object& object)
{
    // Recompute the subtree's state, then tell components, then run created/enabled callbacks.
    std::vector<Object*> changed;
    forEachInSubtree(object,
                     [&changed](Object& o)
                     {
                         const bool now = o.m_activeSelf && (!o.m_parent || o.m_parent->m_activeInHierarchy);
                         if (now != o.m_activeInHierarchy)
                         {
                             o.m_activeInHierarchy = now;
                             changed.push_back(&o);
                         }
                     });
    m_cameraSearchNeeded = m_cameraSearchNeeded || !changed.empty();
    if (!changed.empty())
    {
        // In a UI tree, or a canvas beneath it that went on or off with it.
        noteUiChange(object);
        if (std::any_of(changed.begin(), changed.end(),
                        [this](const Object* o) { return carriesCanvas(*o); }))
        {
            ++m_uiVersion;
        }
    }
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

// Flags the whole subtree at once, so that lookups and callbacks can skip it, but queues only the
// top object, since destroyNow gathers the rest. A repeated call, or one for a descendant already
// flagged, does nothing.
void Scene::destroy(Object& object)
{
    if (object.m_destroyRequested)
    {
        return;
    }
    bool canvasInside = false;
    forEachInSubtree(object,
                     [this, &canvasInside](Object& o)
                     {
                         o.m_destroyRequested = true;
                         canvasInside = canvasInside || carriesCanvas(o);
                     });
    m_pendingDestroy.push_back(&object);
    if (canvasInside)
    {
        ++m_uiVersion;
    }
    noteUiChange(object);
}

void Scene::destroy(Object& object, float delaySeconds)
{
    if (delaySeconds <= 0.0f)
    {
        destroy(object);
        return;
    }
    // Holds a Ref instead of a pointer, as the object may be gone before its time. A delay of 1.5
    // asked for at 12.0 falls due at 13.5, and the first flush from then on destroys it.
    m_delayed.push_back({Ref<Object>(&object), m_engine.time().time() + delaySeconds});
}

void Scene::destroy(Component& component)
{
    if (component.m_destroyRequested)
    {
        return;
    }
    // From here on getComponent skips the component, though it stays in the object's list until
    // the flush.
    component.m_destroyRequested = true;
    m_pendingComponentDestroy.push_back(&component);
    noteUiChange(component.object());
}

bool Scene::carriesCanvas(const Object& object) const
{
    // A handful of canvases, listed by object id.
    return std::find(m_canvasIds.begin(), m_canvasIds.end(), object.m_id) != m_canvasIds.end();
}

// Climbs from the object to its nearest canvas and raises the version once; an object outside any
// canvas changes nothing.
void Scene::noteUiChange(const Object& object)
{
    for (const Object* o = &object; o && !m_canvasIds.empty(); o = o->m_parent)
    {
        if (carriesCanvas(*o))
        {
            ++m_uiVersion;
            return;
        }
    }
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

// Searches from the newest object back, so with equal names the latest wins. Unlike findWithTag,
// it also returns inactive objects and those waiting to be destroyed.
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
        // The counter moves only on a live object with the right name, thanks to the order of the
        // tests. If objects 3, 7 and 9 share the name, k = 1 gives object 7.
        if (o->alive() && o->name == name && seen++ == k)
        {
            return o.get();
        }
    }
    return nullptr;
}

Object* Scene::byId(ObjectId id) const
{
    // The binary search needs m_objects sorted by id: adopt appends rising ids, and the removal in
    // flushDestroys keeps the order.
    auto it = std::lower_bound(m_objects.begin(), m_objects.end(), id,
                               [](const std::unique_ptr<Object>& o, ObjectId v) { return o->m_id < v; });
    return (it != m_objects.end() && (*it)->m_id == id && (*it)->alive()) ? it->get() : nullptr;
}

namespace
{
// Compared as a view: its length first, then its letters, without measuring the literal on every call.
constexpr std::string_view kMainCameraTag = "MainCamera";
} // namespace

Object* Scene::mainCameraObject() const
{
    // Asked many times a frame: keep the answer while it still holds.
    Object* cached = m_mainCamera.get();
    // Tag and active state are checked on each call because the tag is a public field that can
    // change without the scene hearing of it. When no camera was found there is nothing to keep,
    // so the next call searches again.
    if (!m_cameraSearchNeeded && cached && cached->m_activeInHierarchy && cached->tag == kMainCameraTag)
    {
        return cached;
    }
    m_mainCamera.reset();
    for (const auto& o : m_objects)
    {
        if (o->tag == kMainCameraTag && o->alive() && o->m_activeInHierarchy)
        {
            m_mainCamera.reset(o.get());
            break;
        }
    }
    m_cameraSearchNeeded = false;
    return m_mainCamera.get();
}

// Every behaviour starts on all four lists; callAll later takes it off those where it has nothing
// to do.
void Scene::listBehaviour(Behaviour* b)
{
    m_behaviours.push_back(b);
    m_fixedUpdaters.push_back(b);
    m_updaters.push_back(b);
    m_quietUpdaters.push_back(b);
}

void Scene::unlistBehaviours(const std::function<bool(const Behaviour*)>& gone)
{
    std::erase_if(m_behaviours, gone);
    std::erase_if(m_fixedUpdaters, gone);
    std::erase_if(m_updaters, gone);
    std::erase_if(m_quietUpdaters, gone);
}

void Scene::callAll(void (Behaviour::*callback)())
{
    // The per-step and per-frame callbacks have lists of their own, which lose the behaviours that turn out
    // not to override them.
    std::vector<Behaviour*>* list = &m_behaviours;
    bool Behaviour::*nothingToDo = nullptr;
    if (callback == &Behaviour::onFixedUpdate)
    {
        list = &m_fixedUpdaters;
        nothingToDo = &Behaviour::m_noFixedUpdate;
    }
    bool quietFrame = false; // the pointer neither went down nor came up
    if (callback == &Behaviour::onUpdate)
    {
        const Input& input = m_engine.input();
        quietFrame = !input.pointerDown() && !input.pointerUp();
        list = quietFrame ? &m_quietUpdaters : &m_updaters;
        nothingToDo = &Behaviour::m_noUpdate;
    }
    bool anyDropped = false;
    bool anyQuiet = false; // a behaviour on the quiet list turned out to update only on presses
    // The count is fixed up front, so behaviours added by a callback wait for the next pass. The
    // list may grow meanwhile, hence the index, but must not shrink: callbacks may ask for
    // destroys, yet flushDestroys must not run inside this loop.
    const std::size_t count = list->size();
    for (std::size_t i = 0; i < count; ++i)
    {
        // Only live behaviours are listed: the destroy pass drops them before it frees them.
        Behaviour* b = (*list)[i];
        if (b->m_destroyRequested)
        {
            continue;
        }
        const Object& o = *b->m_object;
        if (!o.m_activeInHierarchy || o.m_destroyRequested)
        {
            continue;
        }
        // onStart runs just before a behaviour's first callback of whichever kind comes first, and
        // it may destroy its own object, so the flags are tested again after it.
        if (!b->m_started)
        {
            b->m_started = true;
            b->onStart();
            if (!b->alive() || b->m_destroyRequested || b->m_object->m_destroyRequested)
            {
                continue;
            }
        }
        (b->*callback)();
        anyDropped = anyDropped || (nothingToDo && b->*nothingToDo);
        anyQuiet = anyQuiet || (quietFrame && b->updatesOnlyWhenThePointerGoesDownOrUp());
    }
    // Dropping waits until the loop is over, as erasing inside it would shift entries and skip
    // some. A behaviour without an update leaves both update lists, not just the one walked now.
    if (anyDropped)
    {
        std::erase_if(*list, [nothingToDo](const Behaviour* b) { return b->*nothingToDo; });
        if (callback == &Behaviour::onUpdate)
        {
            std::erase_if(quietFrame ? m_updaters : m_quietUpdaters,
                          [](const Behaviour* b) { return b->m_noUpdate; });
        }
    }
    // The test for m_started keeps behaviours that were inactive so far on the quiet list; without
    // it they could lose their place before onStart and then start only at the next press.
    if (anyQuiet)
    {
        // Started by now (or gone): from here on called only in frames with a press or a release.
        std::erase_if(m_quietUpdaters, [](const Behaviour* b)
                      { return b->m_started && b->updatesOnlyWhenThePointerGoesDownOrUp(); });
    }
}

void Scene::destroyNow(Object& root)
{
    // Gather the subtree, tell its behaviours, then free its parts in reverse phase order.
    noteUiChange(root); // the UI's list of elements must not keep what is freed here
    std::vector<Object*> subtree;
    forEachInSubtree(root, [&subtree](Object& o) { subtree.push_back(&o); });
    for (Object* o : subtree)
    {
        for (std::size_t i = 0; i < o->m_components.size(); ++i)
        {
            Component* c = o->m_components[i].get();
            // Only behaviours that got onCreated hear onDestroyed, so the two stay paired. All of
            // these calls come before the first detach, while the subtree's components are still
            // in working order.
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
    // Only the root needs unhooking, as the other parents in the subtree die too. Without this the
    // surviving parent would keep a pointer to freed memory.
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

// Turns delayed requests that are due into ordinary ones, then works through both queues until
// they stay empty. Dead objects remain in m_objects until the end, so pointers still queued can be
// tested with alive().
void Scene::flushDestroys()
{
    const double now = m_engine.time().time();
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
        // The queue is moved to a local first, because callbacks in the loop may add to the member
        // and would upset the iteration.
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
            // Searched only after the callbacks, since they may have added components and moved
            // the list.
            auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
            if (it != list.end())
            {
                // Keeps the component in memory past the erase, until it is off the behaviour
                // lists.
                std::unique_ptr<Component> owned = std::move(*it);
                list.erase(it);
                if (c->isBehaviour())
                {
                    unlistBehaviours([c](const Behaviour* b) { return b == c; });
                }
            }
        }
        auto objects = std::move(m_pendingDestroy);
        m_pendingDestroy.clear();
        for (Object* o : objects)
        {
            // An object put under a doomed parent and then destroyed itself is queued behind that
            // parent and is already dead here.
            if (o->alive())
            {
                destroyNow(*o);
                anyObject = true;
            }
        }
    }
    if (anyObject)
    {
        // Must come before the objects are erased: the test reads each behaviour and its object,
        // which the erase frees.
        unlistBehaviours([](const Behaviour* b) { return !b->alive() || !b->m_object->alive(); });
        m_objects.erase(std::remove_if(m_objects.begin(), m_objects.end(),
                                       [](const std::unique_ptr<Object>& o) { return !o->alive(); }),
                        m_objects.end());
    }
}

Object& Scene::spawn(const Template& tmpl, Vec2 position, float rotationDegrees, float z)
{
    if (m_objects.size() >= kMaxLiveObjects)
    {
        return refuseSpawn(tmpl);
    }
    std::vector<std::unique_ptr<Object>> built = buildCopy(tmpl);
    // The first check spares building a copy when the world is full; this one counts the whole
    // copy. With two places left, a template of two objects fits and one of three is refused, its
    // copy freed unadopted.
    if (m_objects.size() + built.size() > kMaxLiveObjects)
    {
        return refuseSpawn(tmpl);
    }
    Object& root = *built.front(); // creation order: the template's root comes first
    root.name = tmpl.name + "(Clone)";
    // Written straight to the fields, as nothing is attached yet to be told of a move; adopt then
    // attaches the components with the root already in place.
    root.m_localPosition = position;
    root.m_localRotation = rotationDegrees;
    root.z = z;
    return adopt(built);
}

Object& Scene::refuseSpawn(const Template& tmpl)
{
    // Only the first refusal is logged, so a game that keeps spawning at the limit does not flood
    // the log.
    if (m_refusedSpawns++ == 0)
    {
        SDL_LogWarn(
            SDL_LOG_CATEGORY_APPLICATION,
            "ragbox: a copy of %s was not spawned: the world holds %zu objects and may hold %zu; further "
            "spawns beyond that are refused as well",
            tmpl.name.c_str(), m_objects.size(), kMaxLiveObjects);
    }
    // Callers get an empty, inactive object that goes at the end of the frame: every one of them copes
    // with a copy that lacks the components it looks for.
    Object& stand = createObject(tmpl.name + "(Refused)");
    stand.setActive(false);
    destroy(stand);
    return stand;
}

} // namespace ragbox::engine
