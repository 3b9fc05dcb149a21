// Sound sources and the mixer (SDL2_mixer); headless runs play silently but keep the timing.
#pragma once

#include "engine/io/assets.h"
#include "engine/scene/component.h"

#include <deque>
#include <string>
#include <vector>

namespace ragbox::engine
{

class Audio;

/// Plays one clip at a time.
class SoundSource final : public Component
{
  public:
    static constexpr const char* kTypeName = "soundSource";
    ~SoundSource() override;
    const SoundClip* clip = nullptr; ///< what play() plays
    float volume = 1.0f;             ///< 0 (silent) to 1 (full)
    bool loop = false;               ///< repeat until stopped
    void describe(FieldVisitor& fields) override;
    void onDetach() override;

    /// Plays the current clip from its start, replacing what this source was playing.
    void play();
    /// Stops playing.
    void stop();
    /// True while the clip plays (for its length; forever when looping).
    bool isPlaying() const;

  private:
    friend class Audio;
    Audio* m_audio = nullptr; // the mixer while this source holds one of its channels
    int m_channel = -1;
    double m_endsAt = -1.0; // unscaled time
};

/// A sound that was played, for the state dump.
struct PlayedSound
{
    long long objectId = 0;
    std::string clip;
};

/// The mixer. Without a device (headless) nothing is heard but playing and timing behave the same.
class Audio
{
  public:
    /// Opens the audio device when `withDevice`; otherwise runs silent.
    explicit Audio(bool withDevice);
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    /// True when a device is open.
    bool hasDevice() const { return m_device; }
    /// Why no device is open although one was asked for (no sound card, say); empty otherwise.
    const std::string& deviceProblem() const { return m_deviceProblem; }
    /// Most plays kept for takePlayed; older ones are dropped first, so a long session without dumps
    /// keeps only the latest.
    static constexpr std::size_t kMaxPlayedKept = 4096;
    /// Sounds played since the last call (at most the latest kMaxPlayedKept), oldest first; clears the list.
    std::vector<PlayedSound> takePlayed();

    // Engine use by SoundSource; `now` is unscaled time in seconds.

    /// Starts the source's clip and records the play.
    void play(SoundSource& source, double now);
    /// Stops the source.
    void stop(SoundSource& source);
    /// True while the source's clip lasts.
    bool isPlaying(const SoundSource& source, double now) const;
    /// Lets go of a source that is being destroyed.
    void forget(SoundSource& source);
    /// Loads (once) the decoded sound of a clip; nullptr when silent.
    Mix_Chunk* chunk(const SoundClip& clip);

  private:
    bool m_device = false;
    std::string m_deviceProblem;
    std::deque<PlayedSound> m_played;
    std::vector<std::pair<const SoundClip*, Mix_Chunk*>> m_chunks;
    std::vector<SoundSource*> m_channels;
};

} // namespace ragbox::engine
