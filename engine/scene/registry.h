// The component types that authored data may name, with their factories.
#pragma once

#include "engine/scene/component.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace ragbox::engine
{

/// Maps type names ("rigidbody", "stick") to factories. One registry per game; no hidden globals.
class ComponentRegistry
{
  public:
    /// A registry that knows the engine's built-in components.
    ComponentRegistry();

    /// Registers T under a name. T must be default-constructible.
    template <class T> void add(const std::string& name)
    {
        m_factories[name] = [] { return std::unique_ptr<Component>(makeComponent<T>()); };
    }
    /// Makes a component of a registered type, or nullptr for an unknown name.
    std::unique_ptr<Component> create(const std::string& name) const;
    /// True when the name is registered.
    bool has(const std::string& name) const { return m_factories.count(name) != 0; }

  private:
    std::map<std::string, std::function<std::unique_ptr<Component>()>> m_factories;
};

} // namespace ragbox::engine
