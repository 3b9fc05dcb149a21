// Services that the game hands to its behaviours through the engine, one per type: for example the hooks
// through which an earlier subsystem calls a later one. The engine stores them and knows none of them.
#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <utility>

namespace ragbox::engine
{

/// One owned value per type, installed by the game at start and found by behaviours when they need it.
/// A type that was never installed is simply absent: callers test for nullptr and skip the call.
class Services
{
  public:
    /// Installs `value` as the service of type T, replacing any earlier one; returns the stored copy.
    template <class T> T& install(T value)
    {
        auto stored = std::make_shared<T>(std::move(value));
        T& result = *stored;
        m_services[std::type_index(typeid(T))] = std::move(stored);
        return result;
    }

    /// The service of type T, or nullptr when none is installed.
    template <class T> T* find() const
    {
        const auto it = m_services.find(std::type_index(typeid(T)));
        return it == m_services.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    /// Removes the service of type T, if any.
    template <class T> void remove() { m_services.erase(std::type_index(typeid(T))); }

  private:
    // shared_ptr<void> keeps each value's own deleter, so any type can be stored and destroyed correctly.
    std::unordered_map<std::type_index, std::shared_ptr<void>> m_services;
};

} // namespace ragbox::engine
