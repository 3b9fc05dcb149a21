// Weak references: a handle to an object or component that reads as absent once its target is destroyed.
#pragma once

#include <memory>

namespace ragbox::engine
{

class Object;

/// Shared flag that outlives a tracked thing and tells whether it still exists.
struct Liveness
{
    bool alive = true;
};

/// Base of everything a Ref can point at: objects and components.
class Tracked
{
  public:
    Tracked() : m_life(std::make_shared<Liveness>()) {}
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
    virtual ~Tracked() { m_life->alive = false; }

    /// The object this is, or the object this component sits on.
    virtual Object* ownerObject() = 0;

    /// The liveness flag that references share.
    const std::shared_ptr<Liveness>& liveness() const { return m_life; }

    /// Marks this as gone for every reference; called by the scene when it is really destroyed.
    void markDead() { m_life->alive = false; }

    /// True until the scene has really destroyed this.
    bool alive() const { return m_life->alive; }

  private:
    std::shared_ptr<Liveness> m_life;
};

/// Untyped weak reference; Ref<T> adds the type.
class RefBase
{
  public:
    RefBase() = default;
    explicit RefBase(Tracked* target) { reset(target); }

    /// Points the reference at target (nullptr clears it).
    void reset(Tracked* target = nullptr)
    {
        m_target = target;
        m_life = target ? target->liveness() : nullptr;
    }

    /// The target, or nullptr when absent or destroyed.
    Tracked* getTracked() const { return (m_life && m_life->alive) ? m_target : nullptr; }

  private:
    Tracked* m_target = nullptr;
    std::shared_ptr<Liveness> m_life;
};

/// A weak reference to an object or component of type T.
/// It reads as absent (nullptr, false) once its target has been destroyed.
template <class T> class Ref : public RefBase
{
  public:
    Ref() = default;
    Ref(T* target) : RefBase(target) {}
    Ref(std::nullptr_t) {}

    /// The target, or nullptr when absent.
    T* get() const { return static_cast<T*>(getTracked()); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const T* other) const { return get() == other; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
};

} // namespace ragbox::engine
