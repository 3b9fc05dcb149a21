/*
 * Works out which templates a set of built objects refers to, and refuses links that lead back to
 * their start. A visitor is handed to each component's describe and keeps the template pointers
 * among the asset fields it is shown. The cycle check takes a map from templates to such lists and
 * walks it depth first, throwing at the first link that returns to the current path.
 */
#include "engine/scene/template_links.h"

#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/object.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace ragbox::engine
{

namespace
{

// Collects the values of template fields and ignores every other field.
class TemplateFieldCollector final : public FieldVisitor
{
  public:
    // Keeps a reference, so the caller's list must outlive the collector.
    explicit TemplateFieldCollector(std::vector<const Template*>& found) : m_found(found) {}

    void field(const char*, bool&) override {}
    void field(const char*, int&) override {}
    void field(const char*, float&) override {}
    void field(const char*, std::string&) override {}
    void field(const char*, Vec2&) override {}
    void field(const char*, Vec3&) override {}
    void field(const char*, Color&) override {}
    void field(const char*, std::vector<Vec2>&) override {}
    void assetField(const char*, const void*& value, const AssetKind& kind) override { add(value, kind); }
    void assetListField(const char*, std::vector<const void*>& value, const AssetKind& kind) override
    {
        for (const void* v : value)
        {
            add(v, kind);
        }
    }
    void refField(const char*, RefBase&, const RefKind&) override {}
    void refListField(const char*, RefListSlot&, const RefKind&) override {}
    void enumField(const char*, int&, const std::vector<const char*>&) override {}
    // What an object is a copy of: nothing spawns from it without the player.
    void namingField(const char*, const Template*&) override {}

  private:
    void add(const void* value, const AssetKind& kind)
    {
        // The pointer arrives without a type, so the kind must be compared before the cast below.
        // The kinds are texts and are compared by content. A field left unset is null and adds
        // nothing.
        if (!value || std::strcmp(kind.fieldKind, assetFieldKind<Template>()) != 0)
        {
            return;
        }
        const auto* t = static_cast<const Template*>(value);
        // Keeps the order of first meeting: fields naming A, B and A again give A, B.
        if (std::find(m_found.begin(), m_found.end(), t) == m_found.end())
        {
            m_found.push_back(t);
        }
    }

    std::vector<const Template*>& m_found;
};

} // namespace

std::vector<const Template*> templatesNamedBy(const std::vector<std::unique_ptr<Object>>& objects)
{
    std::vector<const Template*> found;
    TemplateFieldCollector collector(found);
    for (const std::unique_ptr<Object>& o : objects)
    {
        for (const std::unique_ptr<Component>& c : o->components())
        {
            c->describe(collector);
        }
    }
    return found;
}

void refuseTemplateCycles(const TemplateLinks& links)
{
    // A depth-first walk; `path` holds the templates on the way to the one being looked at.
    enum class Mark
    {
        // Never stored: a template missing from the map counts as unseen.
        Unseen,
        OnPath,
        Done,
    };
    std::map<const Template*, Mark> marks;
    std::vector<const Template*> path;
    const std::function<void(const Template*)> visit = [&](const Template* t)
    {
        marks[t] = Mark::OnPath;
        path.push_back(t);
        // A template without an entry has no links and simply ends this branch.
        if (auto it = links.find(t); it != links.end())
        {
            for (const Template* next : it->second)
            {
                const Mark mark = marks.count(next) ? marks[next] : Mark::Unseen;
                if (mark == Mark::OnPath)
                {
                    std::string round;
                    // Starts at the repeated template, not at the start of the walk: with A, B, C
                    // on the path and C linking to B, the text reads "B -> C -> B".
                    for (auto at = std::find(path.begin(), path.end(), next); at != path.end(); ++at)
                    {
                        round += (*at)->name + " -> ";
                    }
                    throw AssetError(next->file +
                                     ": the template spawns itself through its template fields (" + round +
                                     next->name + "), so it would fill the world without end");
                }
                if (mark == Mark::Unseen)
                {
                    visit(next);
                }
            }
        }
        path.pop_back();
        // A finished template is not walked again, so two templates that both link to a third are
        // no cycle.
        marks[t] = Mark::Done;
    };
    // Walked in name order, so that the same data always names the same round.
    std::vector<const Template*> starts;
    for (const auto& entry : links)
    {
        starts.push_back(entry.first);
    }
    // The map is ordered by address, which can differ between runs.
    std::sort(starts.begin(), starts.end(),
              [](const Template* a, const Template* b) { return a->name < b->name; });
    for (const Template* t : starts)
    {
        if (!marks.count(t))
        {
            visit(t);
        }
    }
}

} // namespace ragbox::engine
