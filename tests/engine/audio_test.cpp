// Sound sources: how long they count as playing, what the dump hears, and the mixer with a device.
#include "engine/engine.h"
#include "engine/platform/audio.h"

#include <SDL.h>

#include <gtest/gtest.h>
#include <memory>

namespace
{

// The log of played sounds keeps the last 4096.
constexpr std::size_t kPlayedKept = 4096;

using namespace ragbox::engine;

// Runs sound sources in a small engine and checks how long they play, which plays are logged and
// how the mixer copes with many of them. A test calls makeEngine first, since addSource needs both
// the engine and the clip it sets up. Most tests run without an audio device and move time on with
// engine frames; the last one opens SDL's dummy device, or is skipped if there is none. The log is
// read through takePlayed, which also empties it.
class AudioTest : public ::testing::Test
{
  protected:
    void makeEngine(bool device)
    {
        clip = &assets.addClip({"eat", std::string(RAGBOX_ASSET_DIR) + "/sounds/eat.wav", 0.5f});
        EngineDef def;
        def.assets = &assets;
        def.registry = &registry;
        def.audioDevice = device;
        engine = std::make_unique<Engine>(def);
    }

    SoundSource& addSource(const std::string& name)
    {
        Object& o = engine->scene().createObject(name);
        SoundSource& s = engine->scene().addComponent<SoundSource>(o);
        s.clip = clip;
        return s;
    }

    void TearDown() override
    {
        // The engine is shut down before the environment changes, while the driver setting it was
        // started with is still in place.
        engine.reset();
        // The environment outlives the fixture, so the driver name set by the mixer test is
        // overwritten before another test runs.
        SDL_setenv("SDL_AUDIODRIVER", "", 1);
    }

    // The engine is given the addresses of the assets and the registry. Both are declared before
    // it and so are destroyed after it.
    Assets assets;
    ComponentRegistry registry;
    std::unique_ptr<Engine> engine;
    const SoundClip* clip = nullptr;
};

TEST_F(AudioTest, PlaysForTheClipLengthInRealTime)
{
    makeEngine(false);
    EXPECT_FALSE(engine->audio().hasDevice());
    SoundSource& source = addSource("figure");
    EXPECT_FALSE(source.isPlaying());
    // At this scale two frames of 0.3 s are only 0.15 s of game time, so a source counted in game
    // time would still be playing at the last check.
    engine->time().setTimeScale(0.25f); // slow motion does not stretch sounds
    source.play();
    EXPECT_TRUE(source.isPlaying());
    engine->frame(0.3f);
    EXPECT_TRUE(source.isPlaying());
    engine->frame(0.3f);
    EXPECT_FALSE(source.isPlaying());

    // If this did not start from the beginning, the sound would already be over after the next 0.4
    // s.
    source.play(); // again from the start
    engine->frame(0.4f);
    EXPECT_TRUE(source.isPlaying());
    source.stop();
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioTest, LoopingPlaysUntilStoppedAndNoClipPlaysNothing)
{
    makeEngine(false);
    SoundSource& loop = addSource("rain");
    loop.loop = true;
    loop.play();
    engine->frame(5.0f);
    EXPECT_TRUE(loop.isPlaying());
    loop.stop();
    EXPECT_FALSE(loop.isPlaying());

    SoundSource& empty = addSource("empty");
    empty.clip = nullptr;
    empty.play();
    EXPECT_FALSE(empty.isPlaying());
    // Playing without a clip is not logged either, so the log holds a single entry.
    const auto played = engine->audio().takePlayed();
    ASSERT_EQ(played.size(), 1u); // the loop only
    EXPECT_EQ(played[0].objectId, loop.object().id());
}

TEST_F(AudioTest, EveryPlayIsListedOnceForTheDump)
{
    makeEngine(false);
    SoundSource& a = addSource("a");
    SoundSource& b = addSource("b");
    a.play();
    b.play();
    a.play();
    const auto played = engine->audio().takePlayed();
    ASSERT_EQ(played.size(), 3u);
    EXPECT_EQ(played[0].objectId, a.object().id());
    EXPECT_EQ(played[1].objectId, b.object().id());
    EXPECT_EQ(played[2].objectId, a.object().id());
    EXPECT_EQ(played[2].clip, "eat");
    EXPECT_TRUE(engine->audio().takePlayed().empty());
}

TEST_F(AudioTest, ALongSessionWithoutDumpsKeepsOnlyTheLatestPlays)
{
    makeEngine(false);
    SoundSource& early = addSource("early");
    SoundSource& late = addSource("late");
    early.play();
    // Together with the early one this makes 4107 plays, 11 more than are kept. The early play and
    // the first ten late ones drop out, so the oldest entry left is a late one.
    for (std::size_t i = 0; i < kPlayedKept + 10; ++i)
    {
        late.play();
    }
    const auto played = engine->audio().takePlayed();
    ASSERT_EQ(played.size(), kPlayedKept) << "the log does not grow without limit";
    EXPECT_EQ(played.front().objectId, late.object().id()) << "the oldest plays go first";
    late.play();
    EXPECT_EQ(engine->audio().takePlayed().size(), 1u) << "a dump still gets the plays since the last one";
}

TEST_F(AudioTest, MixerPlaysManySourcesAtOnceAndForgetsDestroyedOnes)
{
    // Has to come before makeEngine, because the driver is chosen when the audio device is opened.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    makeEngine(true);
    if (!engine->audio().hasDevice())
    {
        GTEST_SKIP() << "no audio device, not even SDL's dummy one";
    }
    Mix_Chunk* chunk = engine->audio().chunk(*clip);
    ASSERT_NE(chunk, nullptr);
    EXPECT_EQ(engine->audio().chunk(*clip), chunk); // decoded once

    std::vector<SoundSource*> sources;
    for (int i = 0; i < 40; ++i) // more than the mixer's first channels
    {
        sources.push_back(&addSource("s" + std::to_string(i)));
        sources.back()->play();
    }
    for (SoundSource* s : sources)
    {
        EXPECT_TRUE(s->isPlaying());
    }
    // Destroying a playing source must leave the mixer with no trace of it.
    engine->scene().destroy(sources[3]->object());
    engine->frame(0.01f);
    sources[4]->play();
    engine->frame(1.0f);
    EXPECT_FALSE(sources[4]->isPlaying());
    // Forty first plays and one repeat make 41: the destroyed source's play stays in the log.
    EXPECT_EQ(engine->audio().takePlayed().size(), 41u);
}

} // namespace
