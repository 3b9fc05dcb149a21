// One walk over an object and everything under it, shared by the places that must visit a whole subtree.
#pragma once

#include "engine/object.h"

#include <vector>

namespace ragbox::engine
{

/// Calls `visit(Object&)` on `root` and every object under it, parents before their children and children in
/// order. Iterative, so a deep tree cannot exhaust the stack. `visit` must not add or remove children.
template <class Visit> void forEachInSubtree(Object& root, Visit&& visit)
{
    std::vector<Object*> stack{&root};
    while (!stack.empty())
    {
        Object* o = stack.back();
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
