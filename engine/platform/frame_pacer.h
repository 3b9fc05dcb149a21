// Frame pacing of a window: the real time of each frame, and no busy spinning where presenting does not wait.
#pragma once

#include <functional>

namespace ragbox::engine
{

/// Settings for a FramePacer.
struct FramePacerDef
{
    double displayHz = 60.0;           ///< the display's refresh rate; at most one frame per refresh
    float maxFrameSeconds = 0.1f;      ///< a longer frame (a stall, a dragged window) counts as this long
    std::function<double()> now;       ///< a steady clock in seconds; SDL's performance counter when empty
    std::function<void(double)> sleep; ///< waits that many seconds; SDL_Delay when empty
};

/// Measures the real time between frames and waits out the rest of a refresh when presenting returned early
/// (no vsync, e.g. on a virtual display), so that the game never spins a core.
class FramePacer
{
  public:
    explicit FramePacer(FramePacerDef def = {});

    /// Starts a frame; returns the real seconds since the previous one started, capped at maxFrameSeconds.
    float beginFrame();
    /// Ends a frame after it was presented; sleeps when it took much less than one refresh.
    void endFrame();

  private:
    FramePacerDef m_def;
    double m_frameStart = 0.0;
};

} // namespace ragbox::engine
