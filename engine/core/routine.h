// Routines: functions that wait (game seconds, one frame, a download) and resume later on the game thread.
#pragma once

#include "engine/core/coroutine.h"
#include "engine/core/ref.h"

#include <functional>
#include <memory>
#include <vector>

namespace ragbox::engine
{

class Time;

/// The return type of a routine: a C++ coroutine that the Routines runner resumes.
///
///     Routine blink() { co_await routines().seconds(0.5f); hide(); }
class Routine
{
  public:
    struct promise_type
    {
        std::function<bool()> ready; ///< when set, the routine resumes once this is true
        Routine get_return_object()
        {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { throw; }
    };

    Routine(Routine&& other) noexcept : m_handle(other.m_handle) { other.m_handle = {}; }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    Routine& operator=(Routine&&) = delete;
    ~Routine()
    {
        if (m_handle)
        {
            m_handle.destroy();
        }
    }

    /// The coroutine handle; engine use only.
    coro::coroutine_handle<promise_type> release()
    {
        auto h = m_handle;
        m_handle = {};
        return h;
    }

  private:
    explicit Routine(coro::coroutine_handle<promise_type> h) : m_handle(h) {}
    coro::coroutine_handle<promise_type> m_handle;
};

/// An awaitable that suspends a routine until a condition holds (checked once per frame, after onUpdate).
/// Make one in a plain function, as seconds(), nextFrame() and Http::wait() do, and co_await the result:
/// g++ 12 destroys the condition twice when a routine co_awaits a braced `WaitUntil{...}` of its own.
struct WaitUntil
{
    std::function<bool()> condition;
    bool await_ready() const { return false; }
    void await_suspend(coro::coroutine_handle<Routine::promise_type> h) { h.promise().ready = condition; }
    void await_resume() const {}
};

/// Runs the routines of one game; they resume on the game thread in the frame step after onUpdate.
class Routines
{
  public:
    explicit Routines(Time& time) : m_time(time) {}
    ~Routines();
    Routines(const Routines&) = delete;
    Routines& operator=(const Routines&) = delete;

    /// Starts a routine owned by a component or object; it runs to its first wait at once and is dropped
    /// when its owner is destroyed.
    void start(Routine routine, Tracked& owner);

    /// Waits until `seconds` of game (scaled) time have passed.
    WaitUntil seconds(float seconds) const;
    /// Waits until the next frame's routine step.
    WaitUntil nextFrame() const;

    /// Resumes every routine whose wait is over; engine use, once per frame.
    void resumeDue();
    /// Number of routines still waiting.
    std::size_t count() const { return m_running.size(); }

  private:
    struct Running
    {
        coro::coroutine_handle<Routine::promise_type> handle;
        std::shared_ptr<Liveness> owner;
    };
    void step(Running& r);
    Time& m_time;
    std::vector<Running> m_running;
    std::vector<Running> m_started;
};

} // namespace ragbox::engine
