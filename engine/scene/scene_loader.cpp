// The scene loader: builds object trees from authored JSON (a scene, or one copy of a template), checks every
// value, and hands the finished tree to the scene.
#include "engine/engine.h"
#include "engine/io/asset_files.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/field_loader.h"
#include "engine/scene/json_values.h"
#include "engine/scene/scene.h"
#include "engine/scene/template_links.h"

#include <set>

namespace ragbox::engine
{

using nlohmann::json;

namespace
{

// Limits that keep broken or hostile data from exhausting the stack or the memory at start.
constexpr int kMaxTreeDepth = 64;       // nesting of objects, placed templates included
constexpr int kMaxTemplateNesting = 16; // templates placed inside each other
// Both scene limits are ten times those for one template copy below. They are checked while the
// tree is being built, so an oversized file stops at the first object or component too many.
constexpr std::size_t kMaxSceneObjects = 100000;
constexpr std::size_t kMaxSceneComponents = 500000;
constexpr std::size_t kMaxSpawnObjects = 10000; // one copy of a template
constexpr std::size_t kMaxSpawnComponents = 50000;

// Authored transforms stay well inside the range where float physics and drawing still work.
constexpr float kMaxCoordinate = 1.0e5f; // world units
// This limit and its neighbours bound the absolute value and are inclusive, so a scale of -10000
// passes and 10001 is refused.
constexpr float kMaxScale = 1.0e4f;
constexpr float kMaxRotation = 3.6e5f; // degrees: a thousand turns
constexpr float kMaxDepthZ = 1.0e6f;
// The message in applyCommon spells this range out as "0 to 31", so change both together.
constexpr int kMaxLayer = 31;

} // namespace

// Builds object trees from authored JSON without adding them to the scene: objects and components first,
// then every component's fields (so references may point anywhere in the file).
struct Scene::Build
{
    Scene& scene;
    std::vector<std::unique_ptr<Object>> objects; // creation order: parents before children
    std::size_t componentCount = 0;
    std::size_t maxObjects;
    std::size_t maxComponents;

    // Where references of a file resolve: inside a template copy's root, or among a scene's top objects.
    struct Context
    {
        std::string file;
        // Stays null while the copy's tree is being built and is set at the end of templateRoot.
        // References may therefore be resolved only from loadFields on.
        Object* root = nullptr;
        // Points at a list owned by Scene::load, which fills it as objects are built. It has to
        // stay alive until loadFields is done.
        std::vector<Object*>* topLevel = nullptr;
    };
    struct PendingFields
    {
        // Not owned: the component belongs to its object's component list. It sits behind a
        // unique_ptr, so its address holds while that list grows.
        Component* component;
        // Points into the authored JSON instead of copying it, so that JSON must outlive
        // loadFields. The caller keeps a scene's data alive, and templateData keeps a template's.
        const json* data;
        std::string path;
        std::shared_ptr<Context> context;
    };
    std::vector<PendingFields> pending;
    std::vector<std::shared_ptr<Context>> contexts;
    std::vector<std::shared_ptr<const json>> templateData; // kept alive while fields point into it
    int templateNesting = 0;

    Build(Scene& s, std::size_t objectLimit, std::size_t componentLimit)
        : scene(s), maxObjects(objectLimit), maxComponents(componentLimit)
    {
    }

    // Callers use a pointer or an optional right after the check that calls this, so it must never
    // return. An empty path, which is the root of a template file, is shown as "/".
    [[noreturn]] static void fail(const Context& ctx, const std::string& path, const std::string& message)
    {
        throw AssetError(ctx.file + ": " + (path.empty() ? "/" : path) + ": " + message);
    }

    static float number(const json& v, float limit, const Context& ctx, const std::string& path)
    {
        const auto f = jsonFloat(v);
        if (!f || std::fabs(*f) > limit)
        {
            fail(ctx, path,
                 "expected a number from " + std::to_string(-limit) + " to " + std::to_string(limit));
        }
        return *f;
    }

    // Each number is checked under its own path: a position of [1, 200000] on the first object is
    // refused at "/objects/0/position/1", because 200000 is above kMaxCoordinate.
    static Vec2 vec2(const json& v, float limit, const Context& ctx, const std::string& path)
    {
        if (!v.is_array() || v.size() != 2)
        {
            fail(ctx, path, "expected [x, y]");
        }
        return {number(v[0], limit, ctx, path + "/0"), number(v[1], limit, ctx, path + "/1")};
    }

    static std::string text(const json& v, const Context& ctx, const std::string& path)
    {
        if (!v.is_string())
        {
            fail(ctx, path, "expected a text");
        }
        return v.get<std::string>();
    }

    // Applies the keys an object and a placed template copy share.
    void applyCommon(Object& o, const json& j, const Context& ctx, const std::string& path)
    {
        // A key that is absent leaves the value as it is. A new object thus keeps its defaults,
        // and a placed template keeps what its template gave the root.
        if (auto it = j.find("name"); it != j.end())
        {
            o.name = text(*it, ctx, path + "/name");
        }
        if (auto it = j.find("tag"); it != j.end())
        {
            o.tag = text(*it, ctx, path + "/tag");
        }
        if (auto it = j.find("layer"); it != j.end())
        {
            const auto layer = jsonInt(*it, 0, kMaxLayer);
            if (!layer)
            {
                fail(ctx, path + "/layer", "expected a layer from 0 to 31");
            }
            o.layer = *layer;
        }
        if (auto it = j.find("active"); it != j.end())
        {
            if (!it->is_boolean())
            {
                fail(ctx, path + "/active", "expected true or false");
            }
            // Set directly and not through setActive, which reports to the scene: the tree has not
            // joined the scene yet. The position, rotation and scale below are likewise written
            // straight to the local values.
            o.m_activeSelf = it->get<bool>();
        }
        if (auto it = j.find("position"); it != j.end())
        {
            o.m_localPosition = vec2(*it, kMaxCoordinate, ctx, path + "/position");
        }
        if (auto it = j.find("z"); it != j.end())
        {
            o.z = number(*it, kMaxDepthZ, ctx, path + "/z");
        }
        if (auto it = j.find("rotation"); it != j.end())
        {
            o.m_localRotation = number(*it, kMaxRotation, ctx, path + "/rotation");
        }
        if (auto it = j.find("scale"); it != j.end())
        {
            o.m_localScale = vec2(*it, kMaxScale, ctx, path + "/scale");
        }
    }

    // Creates an object, links it under its parent and puts it in the build's list, which owns it;
    // the parent's child list holds plain pointers. The object is listed before its children are
    // built, and that gives the parents-first order.
    Object& newObject(Object* parent, const Context& ctx, const std::string& path)
    {
        if (objects.size() >= maxObjects)
        {
            fail(ctx, path,
                 "more than " + std::to_string(maxObjects) + " objects (templates placed too often?)");
        }
        auto o = std::make_unique<Object>();
        o->m_scene = &scene;
        o->m_parent = parent;
        Object& ref = *o;
        if (parent)
        {
            parent->m_children.push_back(&ref);
        }
        // Growing the vector moves only the unique_ptrs, so the returned reference and the
        // pointers to parents and children stay valid.
        objects.push_back(std::move(o));
        return ref;
    }

    // Builds the object described by j (a literal object or a placed template copy) at a nesting depth.
    Object& object(const json& j, Object* parent, const std::shared_ptr<Context>& ctx,
                   const std::string& path, int depth)
    {
        // Tested on entry, before anything is made, because each level of children is one more
        // level of recursion here. Top objects have depth 1, so 64 levels pass and the next is
        // refused.
        if (depth > kMaxTreeDepth)
        {
            fail(*ctx, path, "objects nested more than " + std::to_string(kMaxTreeDepth) + " deep");
        }
        if (!j.is_object())
        {
            fail(*ctx, path, "expected an object");
        }
        // Must come before the key check below: a placed template has its own set of allowed keys,
        // and "template" is not among those of a literal object.
        if (auto it = j.find("template"); it != j.end())
        {
            return placedTemplate(j, *it, parent, ctx, path, depth);
        }
        static const std::set<std::string> keys{"name", "tag",      "layer", "active",     "position",
                                                "z",    "rotation", "scale", "components", "children"};
        // An unknown key is an error, so a misspelt "postion" is reported with its path instead of
        // leaving the object at the origin unnoticed.
        for (auto k = j.begin(); k != j.end(); ++k)
        {
            if (!keys.count(k.key()))
            {
                fail(*ctx, path + "/" + k.key(), "unknown key");
            }
        }
        // Checked here and not in applyCommon, where the name is optional because a placed
        // template may keep the one it was authored with.
        if (!j.contains("name"))
        {
            fail(*ctx, path, "an object needs a name");
        }
        Object& o = newObject(parent, *ctx, path);
        applyCommon(o, j, *ctx, path);
        if (auto it = j.find("components"); it != j.end())
        {
            if (!it->is_array())
            {
                fail(*ctx, path + "/components", "expected a list");
            }
            for (std::size_t i = 0; i < it->size(); ++i)
            {
                component(o, (*it)[i], ctx, path + "/components/" + std::to_string(i));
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
                // The returned reference is not needed, since newObject has already linked the
                // child to its parent.
                object((*it)[i], &o, ctx, path + "/children/" + std::to_string(i), depth + 1);
            }
        }
        return o;
    }

    // Adds one authored component to an object; its fields load once the whole tree exists.
    void component(Object& o, const json& c, const std::shared_ptr<Context>& ctx, const std::string& path)
    {
        // The order of the tests matters: indexing a constant JSON object with a key it lacks is
        // undefined, so contains has to be asked before c["type"].
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
        {
            fail(*ctx, path, "a component needs a \"type\"");
        }
        if (componentCount >= maxComponents)
        {
            fail(*ctx, path, "more than " + std::to_string(maxComponents) + " components");
        }
        const std::string type = c["type"].get<std::string>();
        auto made = scene.m_engine.registry().create(type);
        if (!made)
        {
            fail(*ctx, path + "/type", "unknown component type '" + type + "'");
        }
        made->m_object = &o;
        made->m_typeName = type;
        // Recorded before the unique_ptr is moved into the object, while made still holds the
        // pointer. The fields wait because a reference among them may name an object further down
        // the file.
        pending.push_back({made.get(), &c, path, ctx});
        o.m_components.push_back(std::move(made));
        ++componentCount;
    }

    // `{ "template": name, ... }`: a copy of the template with some of its root's keys overridden.
    Object& placedTemplate(const json& j, const json& name, Object* parent,
                           const std::shared_ptr<Context>& ctx, const std::string& path, int depth)
    {
        // "components" and "children" are missing on purpose: a placed copy can change only its
        // root's common values, and everything beneath comes from the template.
        static const std::set<std::string> keys{"template", "name", "tag",      "layer", "active",
                                                "position", "z",    "rotation", "scale"};
        for (auto k = j.begin(); k != j.end(); ++k)
        {
            if (!keys.count(k.key()))
            {
                fail(*ctx, path + "/" + k.key(), "not allowed on a placed template");
            }
        }
        if (!name.is_string())
        {
            fail(*ctx, path + "/template", "expected a template name");
        }
        const Template* t = scene.m_engine.assets().findTemplate(name.get<std::string>());
        if (!t)
        {
            fail(*ctx, path + "/template", "no template named '" + name.get<std::string>() + "'");
        }
        // The copy takes the place of the entry that names it, so the depth is passed on
        // unchanged. The template's own values are applied first, then the overrides, whose errors
        // name the placing file because they use its context. References resolve later still: a
        // template placed with the name "Left" is found as "Left" by the surrounding file.
        Object& root = templateRoot(*t, parent, depth);
        applyCommon(root, j, *ctx, path);
        return root;
    }

    // Builds a copy of a template; references inside it resolve within the copy.
    Object& templateRoot(const Template& t, Object* parent, int depth)
    {
        // Counts the templates being built at this moment: 16 inside each other pass, the 17th is
        // refused. The depth limit alone would not stop a template whose whole data places itself,
        // since placing adds no depth.
        if (++templateNesting > kMaxTemplateNesting)
        {
            throw AssetError(t.file + ": templates placed inside each other too deeply (a cycle?)");
        }
        if (!t.data)
        {
            throw AssetError(t.file + ": a template without data");
        }
        auto ctx = std::make_shared<Context>();
        ctx->file = t.file;
        contexts.push_back(ctx);
        // The pending fields hold plain pointers into this JSON, so the build shares its ownership
        // until it is destroyed.
        templateData.push_back(t.data);
        // The path starts again as empty, because positions are now told within the template's own
        // file.
        Object& root = object(*t.data, parent, ctx, "", depth);
        // When the template's data is itself a placed template, the inner call has already set
        // this on the same object. The outer template overwrites it, so the root names the one
        // that was asked for.
        root.fromTemplate = &t;
        ctx->root = &root;
        // Reached only on success. After a throw the whole build is abandoned, so the count needs
        // no repair.
        --templateNesting;
        return root;
    }

    // Looks at direct children only. With several matches it returns the last and sets
    // `ambiguous`, which the caller must clear beforehand and test before using the result. It
    // never resets the flag itself.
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

    // Walks a path one name at a time and returns null when a step finds nothing. For "Body/Arm"
    // in a copy, the first round finds "Body" among the root's children and moves start to 5; the
    // second finds "Arm" under it and stops, as no slash follows. In a scene "." gives null,
    // because its context has no root.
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
            // Null only in the first round, since a step that finds nothing ends the loop below.
            // The search starts among the root's children, so a path never begins with the root's
            // own name.
            if (!at)
            {
                at = ctx.root ? childNamed(ctx.root->children(), name, ambiguous)
                              : (ctx.topLevel ? childNamed(*ctx.topLevel, name, ambiguous) : nullptr);
            }
            else
            {
                at = childNamed(at->children(), name, ambiguous);
            }
            // Picking one of several equal names would tie the reference to the order in the file,
            // so it is refused by name.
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

    // Loads every component's fields now that the whole tree exists, then lets each check its values.
    void loadFields()
    {
        // Two passes over the same list: each component has its fields before the first
        // checkAuthored runs, so a check may look at components that come later in the file.
        for (const PendingFields& p : pending)
        {
            const Context& ctx = *p.context;
            // The resolver captures the context and the entry by reference. That holds because the
            // loader lives only for this round of the loop.
            JsonFieldLoader loader(*p.data, ctx.file, p.path, scene.m_engine.assets(),
                                   [&ctx, &p](const std::string& path)
                                   { return resolve(ctx, path, p.path); });
            withPath(ctx, p.path, [&] { p.component->describe(loader); });
            // Has to follow describe, as it is through describe that a component tells the loader
            // which fields it has.
            loader.checkAllUsed();
        }
        for (const PendingFields& p : pending)
        {
            withPath(*p.context, p.path, [&] { p.component->checkAuthored(); });
        }
    }

    // Runs a component's own checks, adding the file and path to what they refuse.
    template <class F> static void withPath(const Context& ctx, const std::string& path, F&& run)
    {
        // A FieldError knows only its field, so the component's path and the file are put in front
        // of it. An AssetError gets them too, unless it already carries them.
        try
        {
            run();
        }
        catch (const FieldError& e)
        {
            fail(ctx, path + "/" + e.field(), e.message());
        }
        catch (const AssetError& e)
        {
            const std::string what = e.what();
            // A rfind from position 0 that returns 0 is a test for a prefix. Without it a message
            // already naming this file would name it twice.
            if (what.rfind(ctx.file + ": ", 0) == 0)
            {
                throw;
            }
            fail(ctx, path, what);
        }
    }
};

// Builds and checks the whole tree aside before touching the scene. The name and the objects are
// taken over only after loadFields has passed, so a bad value in the data leaves both as they
// were.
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
    Build build(*this, kMaxSceneObjects, kMaxSceneComponents);
    // The root stays null in this context, which makes resolve start among the top objects.
    auto ctx = std::make_shared<Build::Context>();
    ctx->file = file;
    std::vector<Object*> topLevel;
    ctx->topLevel = &topLevel;
    const json& objects = data["objects"];
    for (std::size_t i = 0; i < objects.size(); ++i)
    {
        // A reference can name top objects that come later, because the list is complete before
        // loadFields reads it.
        topLevel.push_back(&build.object(objects[i], nullptr, ctx, "/objects/" + std::to_string(i), 1));
    }
    build.loadFields();
    m_name = data["name"].get<std::string>();
    // A scene without objects is valid and gets only its name; adopt is not called with an empty
    // list.
    if (!build.objects.empty())
    {
        adopt(build.objects);
    }
}

void Scene::loadText(const std::string& text, const std::string& file)
{
    // The parsed JSON is a temporary that lives until load returns, which is long enough for the
    // pending fields that point into it.
    load(parseJson(text, file), file);
}

// Uses the same limits and steps as buildCopy, so a template is held here to the rules a spawn
// applies. The fields of templates placed inside it count as well, since their objects are part of
// the built copy.
std::vector<const Template*> Scene::validate(const Template& tmpl)
{
    Build build(*this, kMaxSpawnObjects, kMaxSpawnComponents);
    build.templateRoot(tmpl, nullptr, 1);
    build.loadFields();
    // The built copy is dropped without ever joining the scene.
    return templatesNamedBy(build.objects);
}

// Builds from the JSON anew on each call, so copies share no objects or components. Bad data
// throws before anything is returned.
std::vector<std::unique_ptr<Object>> Scene::buildCopy(const Template& tmpl)
{
    Build build(*this, kMaxSpawnObjects, kMaxSpawnComponents);
    build.templateRoot(tmpl, nullptr, 1);
    build.loadFields();
    // The move is written out because a member of a local is not moved by itself on return. The
    // contexts and pending entries die with the build; the objects no longer need them.
    return std::move(build.objects);
}

} // namespace ragbox::engine
