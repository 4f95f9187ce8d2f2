/*
 * Drives VxSound and reads the outcome from the audio engine's events, current file and volumes.
 * Music is kept on a stack whose top plays, and muting changes volumes without stopping playback.
 * Where events are checked after a set-up, they are cleared first, so that the call under test
 * accounts for what is found.
 */
#include <gtest/gtest.h>

#include "AudioEngine.h"
#include "VxSound.h"
#include "WidgetFixture.h"

using namespace engine;

namespace {

class VxSoundTest : public kwtest::WidgetTest {
protected:
    AudioEngine* audio = AudioEngine::shared();
    VxSound* sound = VxSound::shared();
};

TEST_F(VxSoundTest, PoppedMusicGivesWayToTheOneBelowFromItsStartLooped)
{
    sound->pushMusic("Music/city.mp3", 1);
    sound->pushMusic("Music/battle.mp3", 2);
    EXPECT_EQ("Music/battle.mp3", audio->getBackgroundMusic());
    audio->clearEvents();
    sound->popMusic();
    // Other events may come between the stop and the new start, so the first and the last are
    // checked.
    ASSERT_GE(audio->events().size(), 2u);
    EXPECT_EQ("stop music", audio->events().front().what);
    EXPECT_EQ("music", audio->events().back().what);
    EXPECT_EQ("Music/city.mp3", audio->events().back().file);
    EXPECT_TRUE(audio->events().back().loop);
    // city.mp3 kept its place on the stack; playing it again does not push it again.
    EXPECT_EQ(1u, sound->musicDepth());
}

TEST_F(VxSoundTest, PopOnAnEmptyStackLeavesThePlayingMusicAlone)
{
    // Started directly on the audio engine, so the stack stays empty and the pop has nothing to
    // stop.
    audio->playBackgroundMusic("Music/other.mp3", true);
    audio->clearEvents();
    sound->popMusic();
    EXPECT_TRUE(audio->events().empty());
    EXPECT_EQ("Music/other.mp3", audio->getBackgroundMusic());
    sound->pushMusic("Music/city.mp3", 0);
    sound->popMusic();
    EXPECT_EQ("", audio->getBackgroundMusic()); // the last pop stops it and plays nothing
}

TEST_F(VxSoundTest, PushingTheMusicThatPlaysRestartsIt)
{
    sound->pushMusic("Music/city.mp3", 0);
    audio->clearEvents();
    sound->pushMusic("Music/city.mp3", 0);
    ASSERT_EQ(2u, audio->events().size());
    EXPECT_EQ("stop music", audio->events()[0].what);
    EXPECT_EQ("music", audio->events()[1].what);
    // The same file makes a second entry, so two pops are needed to empty the stack.
    EXPECT_EQ(2u, sound->musicDepth());
}

TEST_F(VxSoundTest, MuteSwitchesWorkThroughTheVolumes)
{
    sound->pushMusic("Music/city.mp3", 0);
    sound->setIsMusicMute(true);
    EXPECT_FLOAT_EQ(0, audio->getBackgroundMusicVolume());
    EXPECT_TRUE(audio->isBackgroundMusicPlaying()); // plays on, silently
    sound->setIsMusicMute(false);
    EXPECT_FLOAT_EQ(1, audio->getBackgroundMusicVolume());

    sound->setIsEffectMute(true);
    EXPECT_FLOAT_EQ(0, audio->getEffectsVolume());
    EXPECT_FLOAT_EQ(1, audio->getBackgroundMusicVolume());
    // Clearing the common switch also lifts the effect mute that was set on its own.
    sound->setIsMute(false);
    EXPECT_FLOAT_EQ(1, audio->getEffectsVolume());
    sound->setIsMute(true);
    EXPECT_TRUE(sound->isMute());
    EXPECT_FLOAT_EQ(0, audio->getEffectsVolume());
    EXPECT_FLOAT_EQ(0, audio->getBackgroundMusicVolume());
}

TEST_F(VxSoundTest, EffectsPlayOnceAndPreloadUpToTheNull)
{
    // The null ends the variable arguments; without it the call would read past them.
    sound->preloadEffects("Music/a.wav", "Music/b.wav", nullptr);
    EXPECT_TRUE(audio->isEffectPreloaded("Music/a.wav"));
    EXPECT_TRUE(audio->isEffectPreloaded("Music/b.wav"));
    sound->playEffect("Music/a.wav");
    EXPECT_EQ(1u, audio->effectCount("Music/a.wav"));
    EXPECT_FALSE(audio->events().back().loop);
}

} // namespace
