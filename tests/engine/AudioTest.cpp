// The recording audio engine: background music and its pause and resume, effects, volumes,
// and the log of what would play.
#include "EngineFixture.h"
#include "LogCapture.h"

using namespace engine;

namespace {
class AudioTest : public kwtest::EngineTest {};
} // namespace

TEST_F(AudioTest, BackgroundMusicPlaysLoopedPausesResumesAndStops)
{
    AudioEngine* audio = AudioEngine::shared();
    kwtest::LogCapture log;
    // The capture has to exist before this call, because the log checks at the end look for the
    // lines written from here on.
    audio->playBackgroundMusic("Music/music_city.mp3", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_TRUE(audio->isBackgroundMusicLooping());
    audio->pauseBackgroundMusic();
    audio->pauseBackgroundMusic(); // already paused: nothing
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    // A paused track keeps its name, so the music to go on with is still known.
    EXPECT_EQ(audio->getBackgroundMusic(), "Music/music_city.mp3");
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->stopBackgroundMusic();
    audio->resumeBackgroundMusic(); // nothing to resume
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    // Six calls leave four events: the second pause and the resume after the stop change nothing
    // and so record nothing.
    std::vector<std::string> whats;
    for (const auto& e : audio->events()) whats.push_back(e.what);
    EXPECT_EQ(whats, (std::vector<std::string>{"music", "pause music", "resume music", "stop music"}));
    EXPECT_TRUE(log.contains("audio: music Music/music_city.mp3 (loop)"));
    EXPECT_TRUE(log.contains("audio: pause music Music/music_city.mp3"));
}

TEST_F(AudioTest, EffectsArePreloadedOncePlayedAndCounted)
{
    AudioEngine* audio = AudioEngine::shared();
    audio->preloadEffect("Music/sound_button.wav");
    audio->preloadEffect("Music/sound_button.wav");
    EXPECT_TRUE(audio->isEffectPreloaded("Music/sound_button.wav"));
    unsigned first = audio->playEffect("Music/sound_button.wav");
    unsigned second = audio->playEffect("Music/sound_button.wav");
    // Zero is not given to a playing effect, and two plays of the same file get different ids, so
    // one play can be told from the other.
    EXPECT_NE(first, 0u);
    EXPECT_NE(first, second);
    EXPECT_EQ(audio->effectCount("Music/sound_button.wav"), 2u);
    // Three events stand for four calls: the repeated preload adds none, which leaves one preload
    // and two plays.
    EXPECT_EQ(audio->events().size(), 3u);
    // Ending the engine forgets the preloaded effects but keeps the event list, whose last entry
    // is then its own.
    audio->end();
    EXPECT_FALSE(audio->isEffectPreloaded("Music/sound_button.wav"));
    EXPECT_EQ(audio->events().back().what, "end");
}

TEST_F(AudioTest, VolumesAreKeptWithinZeroAndOne)
{
    AudioEngine* audio = AudioEngine::shared();
    struct Case {
        float set;
        // The value the getters must return: one outside the range moves to the nearer end (-1 to
        // 0, 3 to 1), one inside comes back unchanged.
        float got;
    } cases[] = {{0, 0}, {0.5f, 0.5f}, {1, 1}, {-1, 0}, {3, 1}};
    for (const Case& c : cases) {
        audio->setBackgroundMusicVolume(c.set);
        audio->setEffectsVolume(c.set);
        EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), c.got);
        EXPECT_FLOAT_EQ(audio->getEffectsVolume(), c.got);
    }
}
