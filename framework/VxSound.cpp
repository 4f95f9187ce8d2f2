#include "VxSound.h"

#include <cstdarg>

#include "AudioEngine.h"

VxSound* VxSound::_shared = nullptr;

namespace {
engine::AudioEngine* audio() { return engine::AudioEngine::shared(); }
} // namespace

bool VxSound::init()
{
    _musics.clear();
    _volume = 1.0f;
    return true;
}

void VxSound::purge()
{
    if (_shared) _shared->release();
    _shared = nullptr;
}

void VxSound::setIsMusicMute(bool mute)
{
    _musicMute = mute;
    audio()->setBackgroundMusicVolume(mute ? 0 : _volume);
}

void VxSound::setIsEffectMute(bool mute)
{
    _effectMute = mute;
    audio()->setEffectsVolume(mute ? 0 : _volume);
}

void VxSound::setIsMute(bool mute)
{
    _mute = mute;
    setIsMusicMute(mute);
    setIsEffectMute(mute);
}

void VxSound::preloadEffects(const char* file, ...)
{
    va_list files;
    va_start(files, file);
    for (const char* next = file; next; next = va_arg(files, const char*)) audio()->preloadEffect(next);
    va_end(files);
}

void VxSound::playEffect(const char* file)
{
    if (file) audio()->playEffect(file, false);
}

void VxSound::_play(const std::string& file)
{
    audio()->stopBackgroundMusic();
    audio()->playBackgroundMusic(file, true);
}

bool VxSound::pushMusic(const char* file, int priority)
{
    auto entry = std::make_unique<MusicHandler>();
    entry->file = file ? file : "";
    entry->priority = priority;
    _musics.push_back(std::move(entry));
    _play(_musics.back()->file);
    return true;
}

void VxSound::popMusic()
{
    if (_musics.empty()) return;
    audio()->stopBackgroundMusic();
    _musics.pop_back();
    if (!_musics.empty()) _play(_musics.back()->file);
}
