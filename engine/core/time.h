// Game time: scaled frame time, the fixed physics step and the time scale.
#pragma once

namespace ragbox::engine
{

/// Clock of one game. Frame time is scaled by the time scale; unscaled time is the engine's own.
class Time
{
  public:
    /// Game seconds since start (scaled).
    double time() const { return m_time; }
    /// Real seconds since start.
    double unscaledTime() const { return m_unscaledTime; }
    /// Scaled seconds of this frame, or the fixed step inside a physics step.
    float deltaTime() const { return m_inFixedStep ? m_fixedDeltaTime : m_deltaTime; }
    /// Real seconds of this frame.
    float unscaledDeltaTime() const { return m_unscaledDeltaTime; }
    /// Multiplier from real to game time. 1 normally, 0.25 in slow motion.
    float timeScale() const { return m_timeScale; }
    void setTimeScale(float scale) { m_timeScale = scale < 0.0f ? 0.0f : scale; }
    /// Game seconds of one physics step (0.02 at start).
    float fixedDeltaTime() const { return m_fixedDeltaTime; }
    void setFixedDeltaTime(float seconds) { m_fixedDeltaTime = seconds > 0.0001f ? seconds : 0.0001f; }
    /// How far game time has run past the last physics step, as a fraction of the fixed step (0 to 1).
    /// Drawing blends the last two physics poses by it.
    float stepFraction() const;
    /// True while physics-step callbacks run.
    bool inFixedStep() const { return m_inFixedStep; }
    /// Frames run so far.
    long long frameCount() const { return m_frame; }
    /// While the time scale is 0 (the game paused), makes the next frame run exactly one physics step of the
    /// fixed step, and game time advance by that step. Asked at any other time scale, it is dropped.
    void requestStep() { m_stepRequested = true; }
    /// Most physics steps one frame may run, so that a slow frame cannot spiral.
    int maxStepsPerFrame = 8;

    // Engine use: advance the clocks.

    /// Starts a frame of realSeconds; returns how many physics steps it runs.
    int beginFrame(float realSeconds);
    /// Marks the inside of a physics step.
    void setInFixedStep(bool inside) { m_inFixedStep = inside; }

  private:
    double m_time = 0.0;
    double m_unscaledTime = 0.0;
    float m_deltaTime = 0.0f;
    float m_unscaledDeltaTime = 0.0f;
    float m_timeScale = 1.0f;
    float m_fixedDeltaTime = 0.02f;
    double m_accumulator = 0.0;
    bool m_inFixedStep = false;
    bool m_stepRequested = false;
    long long m_frame = 0;
};

} // namespace ragbox::engine
