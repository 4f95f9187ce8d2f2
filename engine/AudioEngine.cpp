/*
 * Keeps the state of a player without sound, and passes what it reports through _record, which
 * stores an event and logs it. A non-empty _music means that a track is set; without one, stop,
 * pause, resume and rewind do nothing. Volume changes and unloading leave no event. end records
 * itself and keeps the volumes and earlier events, while reset clears those too and records
 * nothing.
 */
#include "AudioEngine.h"

#include <algorithm>

#include "Log.h"

namespace engine {

AudioEngine* AudioEngine::shared()
{
    static AudioEngine engine;
    return &engine;
}

void AudioEngine::_record(const char* what, const std::string& file, bool loop)
{
    _events.push_back(Event{what, file, loop});
    if (file.empty()) log("audio: %s", what);
    else log("audio: %s %s%s", what, file.c_str(), loop ? " (loop)" : "");
}

void AudioEngine::preloadBackgroundMusic(const std::string& file) { _record("preload music", file); }

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop)
{
    // Starting a track replaces the current one without a stop event, and lifts a pause left from
    // it.
    _music = file;
    _musicLoop = loop;
    _musicPaused = false;
    _record("music", file, loop);
}

void AudioEngine::stopBackgroundMusic(bool)
{
    if (_music.empty()) return;
    // Recorded before the clear, while _music still names the file.
    _record("stop music", _music);
    _music.clear();
    _musicPaused = false;
}

void AudioEngine::pauseBackgroundMusic()
{
    // A second pause in a row leaves no second event.
    if (_music.empty() || _musicPaused) return;
    _musicPaused = true;
    _record("pause music", _music);
}

void AudioEngine::resumeBackgroundMusic()
{
    if (_music.empty() || !_musicPaused) return;
    _musicPaused = false;
    _record("resume music", _music);
}

void AudioEngine::rewindBackgroundMusic()
{
    if (_music.empty()) return;
    _record("rewind music", _music);
}

// Out-of-range volumes are clamped: 1.5 becomes 1 and -0.2 becomes 0.
void AudioEngine::setBackgroundMusicVolume(float volume) { _musicVolume = std::min(1.0f, std::max(0.0f, volume)); }

void AudioEngine::preloadEffect(const std::string& file)
{
    // A repeated preload is silent until unloadEffect, end or reset forgets the file.
    if (!_preloaded.insert(file).second) return;
    _record("preload", file);
}

void AudioEngine::unloadEffect(const std::string& file) { _preloaded.erase(file); }

unsigned AudioEngine::playEffect(const std::string& file, bool loop)
{
    _record("effect", file, loop);
    return _nextEffectId++;
}

void AudioEngine::stopEffect(unsigned) {}

void AudioEngine::stopAllEffects() {}

void AudioEngine::setEffectsVolume(float volume) { _effectsVolume = std::min(1.0f, std::max(0.0f, volume)); }

void AudioEngine::end()
{
    _music.clear();
    _musicPaused = false;
    _preloaded.clear();
    _record("end", "");
}

std::size_t AudioEngine::effectCount(const std::string& file) const
{
    return static_cast<std::size_t>(std::count_if(_events.begin(), _events.end(), [&](const Event& e) {
        return e.what == "effect" && e.file == file;
    }));
}

void AudioEngine::reset()
{
    _music.clear();
    _musicLoop = false;
    _musicPaused = false;
    _musicVolume = 1;
    _effectsVolume = 1;
    _nextEffectId = 1;
    _preloaded.clear();
    _events.clear();
}

} // namespace engine
