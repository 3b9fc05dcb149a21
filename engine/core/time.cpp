#include "engine/core/time.h"

#include <algorithm>

namespace ragbox::engine
{

int Time::beginFrame(float realSeconds)
{
    realSeconds = std::max(realSeconds, 0.0f);
    ++m_frame;
    m_unscaledDeltaTime = realSeconds;
    m_unscaledTime += realSeconds;
    const bool oneStep = m_stepRequested && m_timeScale == 0.0f;
    m_stepRequested = false;
    if (oneStep)
    {
        // A single step of a paused game: game time moves by exactly that step, the accumulator stays.
        m_deltaTime = m_fixedDeltaTime;
        m_time += m_deltaTime;
        return 1;
    }
    m_deltaTime = realSeconds * m_timeScale;
    m_time += m_deltaTime;

    // Physics follows scaled time in steps of the current fixed step. A small tolerance keeps a frame of
    // exactly one step from losing it to rounding.
    m_accumulator += m_deltaTime;
    int steps = 0;
    const double step = m_fixedDeltaTime;
    while (m_accumulator + 1e-7 >= step && steps < maxStepsPerFrame)
    {
        m_accumulator -= step;
        ++steps;
    }
    if (steps == maxStepsPerFrame && m_accumulator > step)
    {
        m_accumulator = 0.0; // a slow frame drops the time it could not simulate instead of spiralling
    }
    if (m_accumulator < 0.0)
    {
        m_accumulator = 0.0;
    }
    return steps;
}

float Time::stepFraction() const
{
    return static_cast<float>(std::clamp(m_accumulator / m_fixedDeltaTime, 0.0, 1.0));
}

} // namespace ragbox::engine
