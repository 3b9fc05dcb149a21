/*
 * Plays sounds on SDL_mixer channels while tracking when a sound ends by the clock alone, so the
 * timing holds with no device. A source's play() reaches Audio::play, which stops the old sound,
 * records the new one, sets its end time and only then looks for a decoded chunk and a free
 * channel. m_channels maps a channel number to the source that holds it, and the source points
 * back through m_audio and m_channel. forget() and the mixer's destructor cut these links, so
 * neither side calls into a destroyed object.
 */
#include "engine/platform/audio.h"

#include "engine/engine.h"
#include "engine/scene/fields.h"
#include "engine/scene/object.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <limits>

namespace ragbox::engine
{

namespace
{

constexpr int kInitialChannels = 16;

} // namespace

SoundSource::~SoundSource()
{
    // m_audio is set only while the source holds a channel, so a source without one is destroyed
    // without touching the mixer.
    if (m_audio)
    {
        m_audio->forget(*this);
    }
}

void SoundSource::describe(FieldVisitor& fields)
{
    fields.field("clip", clip);
    fields.field("volume", volume);
    fields.field("loop", loop);
}

void SoundSource::onDetach()
{
    if (m_audio)
    {
        m_audio->forget(*this);
    }
}

void SoundSource::play()
{
    engine().audio().play(*this, engine().time().unscaledTime());
}

void SoundSource::stop()
{
    engine().audio().stop(*this);
}

bool SoundSource::isPlaying() const
{
    return engine().audio().isPlaying(*this, engine().time().unscaledTime());
}

Audio::Audio(bool withDevice)
{
    if (!withDevice)
    {
        return;
    }
    // No sound card is no reason to stop the game: it runs silent, and says why once.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    {
        m_deviceProblem = SDL_GetError();
        return;
    }
    // Opening a device that is not there makes some audio libraries print a page of errors; a driver that
    // can list its devices and lists none is not asked to open one.
    if (SDL_GetNumAudioDevices(0) == 0)
    {
        m_deviceProblem = std::string("no sound device found (") + SDL_GetCurrentAudioDriver() + ")";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0)
    {
        m_deviceProblem = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    m_device = true;
    m_channels.assign(static_cast<std::size_t>(Mix_AllocateChannels(kInitialChannels)), nullptr);
}

Audio::~Audio()
{
    // Sources may outlive the mixer; with their links cleared, their destructors do not call into
    // it.
    for (SoundSource* source : m_channels)
    {
        if (source)
        {
            source->m_channel = -1;
            source->m_audio = nullptr;
        }
    }
    if (!m_device)
    {
        return;
    }
    // Playback halts before the chunks are freed, and the chunks go before the device is closed.
    Mix_HaltChannel(-1);
    for (auto& [clip, chunk] : m_chunks)
    {
        if (chunk)
        {
            Mix_FreeChunk(chunk);
        }
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::vector<PlayedSound> Audio::takePlayed()
{
    std::vector<PlayedSound> played(std::make_move_iterator(m_played.begin()),
                                    std::make_move_iterator(m_played.end()));
    m_played.clear();
    return played;
}

Mix_Chunk* Audio::chunk(const SoundClip& clip)
{
    if (!m_device)
    {
        return nullptr;
    }
    // The key is the clip's address; a failed load is stored as null and found here too.
    for (const auto& [c, chunk] : m_chunks)
    {
        if (c == &clip)
        {
            return chunk;
        }
    }
    Mix_Chunk* chunk = Mix_LoadWAV(clip.file.c_str());
    if (!chunk)
    {
        // Said once: a clip that cannot be decoded stays silent without retrying.
        std::fprintf(stderr, "ragbox: cannot decode the sound %s: %s\n", clip.file.c_str(), Mix_GetError());
    }
    m_chunks.emplace_back(&clip, chunk);
    return chunk;
}

void Audio::play(SoundSource& source, double now)
{
    // This comes before the clip check, so playing with no clip still silences the source.
    stop(source);
    if (!source.clip)
    {
        return;
    }
    if (m_played.size() >= kMaxPlayedKept)
    {
        m_played.pop_front();
    }
    m_played.push_back({source.object().id(), source.clip->name});
    // A 2.5 s clip started at 10.0 ends at 12.5: isPlaying() is true at 12.4 and false at 12.5. A
    // loop ends at infinity, so the clock never ends it.
    source.m_endsAt = source.loop ? std::numeric_limits<double>::infinity() : now + source.clip->length;

    Mix_Chunk* sound = chunk(*source.clip);
    if (!sound)
    {
        // The end time stays set, so an unheard sound still counts as playing for its length.
        return;
    }
    const int loops = source.loop ? -1 : 0;
    int channel = Mix_PlayChannel(-1, sound, loops);
    if (channel < 0)
    {
        // Every channel is busy: make more rather than cut a sound short.
        const int more = static_cast<int>(std::max<std::size_t>(m_channels.size() * 2, kInitialChannels));
        // With 16 channels busy this asks for 32; the existing slots keep their sources.
        m_channels.resize(static_cast<std::size_t>(Mix_AllocateChannels(more)), nullptr);
        channel = Mix_PlayChannel(-1, sound, loops);
    }
    if (channel < 0 || static_cast<std::size_t>(channel) >= m_channels.size())
    {
        return;
    }
    // The channel may still be marked for a source whose sound ended on it.
    if (SoundSource* previous = m_channels[static_cast<std::size_t>(channel)];
        previous && previous != &source)
    {
        previous->m_channel = -1;
        previous->m_audio = nullptr;
    }
    m_channels[static_cast<std::size_t>(channel)] = &source;
    source.m_channel = channel;
    source.m_audio = this;
    // Set on every play because a reused channel keeps its former volume. A volume of 0.5 gives 64
    // of 128.
    Mix_Volume(channel, static_cast<int>(std::clamp(source.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

void Audio::stop(SoundSource& source)
{
    source.m_endsAt = -1.0;
    forget(source);
}

bool Audio::isPlaying(const SoundSource& source, double now) const
{
    return source.m_endsAt >= 0.0 && now < source.m_endsAt;
}

void Audio::forget(SoundSource& source)
{
    const int channel = source.m_channel;
    // Only a slot that still names this source is halted, so an outdated channel number cannot cut
    // off another source's sound.
    if (channel >= 0 && static_cast<std::size_t>(channel) < m_channels.size() &&
        m_channels[static_cast<std::size_t>(channel)] == &source)
    {
        Mix_HaltChannel(channel);
        m_channels[static_cast<std::size_t>(channel)] = nullptr;
    }
    source.m_channel = -1;
    source.m_audio = nullptr;
}

} // namespace ragbox::engine
