/*
 * Measures the real time from one beginFrame() to the next and lets endFrame() sleep when
 * presenting did not wait for the display. Both use m_frameStart, so endFrame() has to follow the
 * beginFrame() of the same frame.
 */
#include "engine/platform/frame_pacer.h"

#include <SDL.h>

#include <algorithm>

namespace ragbox::engine
{

namespace
{

// Presenting that returns within this share of a refresh did not wait for the display.
constexpr double kNoWaitShare = 0.75;

} // namespace

FramePacer::FramePacer(FramePacerDef def) : m_def(std::move(def))
{
    if (!m_def.now)
    {
        m_def.now = []
        {
            return static_cast<double>(SDL_GetPerformanceCounter()) /
                   static_cast<double>(SDL_GetPerformanceFrequency());
        };
    }
    if (!m_def.sleep)
    {
        m_def.sleep = [](double seconds) { SDL_Delay(static_cast<Uint32>(seconds * 1000.0)); };
    }
    // The negated test also catches NaN.
    if (!(m_def.displayHz > 0.0))
    {
        m_def.displayHz = 60.0;
    }
    m_frameStart = m_def.now();
}

float FramePacer::beginFrame()
{
    const double now = m_def.now();
    const double elapsed = std::max(0.0, now - m_frameStart);
    m_frameStart = now;
    return static_cast<float>(std::min(elapsed, static_cast<double>(m_def.maxFrameSeconds)));
}

void FramePacer::endFrame()
{
    const double refresh = 1.0 / m_def.displayHz;
    const double spent = m_def.now() - m_frameStart;
    // At 60 Hz a refresh is 16.7 ms and the limit 12.5 ms: after 4 ms it sleeps 12.7 ms, after 13
    // ms not at all.
    if (spent < kNoWaitShare * refresh)
    {
        m_def.sleep(refresh - spent);
    }
}

} // namespace ragbox::engine
