// One walk over an object and everything under it, shared by the places that must visit a whole subtree.
#pragma once

#include <vector>

namespace ragbox::engine
{

/// Calls `visit(object)` on `root` and every object under it, parents before their children and children in
/// order. `ObjectT` is Object or const Object. Iterative, so a deep tree cannot exhaust the stack. `visit`
/// must not add or remove children.
template <class ObjectT, class Visit> void forEachInSubtree(ObjectT& root, Visit&& visit)
{
    std::vector<ObjectT*> stack{&root};
    while (!stack.empty())
    {
        ObjectT* o = stack.back();
        stack.pop_back();
        visit(*o);
        const auto& children = o->children();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
        {
            stack.push_back(*it);
        }
    }
}

} // namespace ragbox::engine
