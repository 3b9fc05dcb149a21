/*
 * Owns suspended coroutines and resumes them when their waits end. start() runs a routine to its
 * first wait and parks it in m_started; each resumeDue() pass moves those to m_running, resumes
 * the due ones, then frees the finished and the ownerless. Keeping two lists means a routine that
 * starts another does not grow the vector being walked.
 */
#include "engine/core/routine.h"

#include "engine/core/time.h"

#include <algorithm>

namespace ragbox::engine
{

Routines::~Routines()
{
    for (auto& r : m_running)
    {
        r.handle.destroy();
    }
    for (auto& r : m_started)
    {
        r.handle.destroy();
    }
}

void Routines::start(Routine routine, Tracked& owner)
{
    Running r{routine.release(), owner.liveness()};
    // Run to the first wait at once, like a function call.
    r.handle.resume();
    if (r.handle.done())
    {
        // The final suspend keeps a finished coroutine's frame allocated, so it has to be
        // destroyed by hand.
        r.handle.destroy();
        return;
    }
    m_started.push_back(r);
}

WaitUntil Routines::seconds(float seconds) const
{
    const Time* time = &m_time;
    const double until = m_time.time() + seconds;
    return WaitUntil{[time, until] { return time->time() >= until; }};
}

WaitUntil Routines::nextFrame() const
{
    const Time* time = &m_time;
    const long long frame = m_time.frameCount();
    return WaitUntil{[time, frame] { return time->frameCount() > frame; }};
}

void Routines::step(Running& r)
{
    auto& promise = r.handle.promise();
    if (promise.ready && !promise.ready())
    {
        return;
    }
    // Cleared before resuming, because the routine's next co_await stores a new condition here.
    promise.ready = nullptr;
    r.handle.resume();
}

void Routines::resumeDue()
{
    // Routines started during this pass wait for the next one.
    for (auto& r : m_started)
    {
        m_running.push_back(r);
    }
    m_started.clear();
    for (std::size_t i = 0; i < m_running.size(); ++i)
    {
        Running r = m_running[i];
        // Checked right before each resume, since a routine earlier in the pass may have destroyed
        // this owner.
        if (!r.owner->alive)
        {
            continue;
        }
        step(r);
    }
    auto finished = [](const Running& r) { return !r.owner->alive || r.handle.done(); };
    for (auto& r : m_running)
    {
        if (finished(r))
        {
            r.handle.destroy();
            // The null handle marks the entry for the erase below.
            r.handle = {};
        }
    }
    m_running.erase(
        std::remove_if(m_running.begin(), m_running.end(), [](const Running& r) { return !r.handle; }),
        m_running.end());
}

} // namespace ragbox::engine
