// The sound player. Here it plays nothing: it keeps the state a real player would have
// (the background music, looped or not, playing or paused, the two volumes, the preloaded
// effects) and logs what would play, as "audio: <event> <file>", keeping the same events for
// tests to read back. Volumes are clamped to 0..1.
#pragma once

#include <set>
#include <string>
#include <vector>

namespace engine {

class AudioEngine {
public:
    static AudioEngine* shared();

    struct Event {
        std::string what; // "music", "stop music", "pause music", "resume music", "preload", "effect", "end", ...
        std::string file;
        bool loop = false;
    };

    void preloadBackgroundMusic(const std::string& file);
    void playBackgroundMusic(const std::string& file, bool loop = true);
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    bool isBackgroundMusicPlaying() const { return !_music.empty() && !_musicPaused; }
    // The music file set to play (also while paused); empty after stop.
    const std::string& getBackgroundMusic() const { return _music; }
    bool isBackgroundMusicLooping() const { return _musicLoop; }
    float getBackgroundMusicVolume() const { return _musicVolume; }
    void setBackgroundMusicVolume(float volume);

    void preloadEffect(const std::string& file);
    void unloadEffect(const std::string& file);
    bool isEffectPreloaded(const std::string& file) const { return _preloaded.count(file) > 0; }
    // Returns an id for stopEffect (never 0).
    unsigned playEffect(const std::string& file, bool loop = false);
    void stopEffect(unsigned id);
    void stopAllEffects();
    float getEffectsVolume() const { return _effectsVolume; }
    void setEffectsVolume(float volume);

    // Stops everything and forgets the preloaded effects; the game's last call on quitting.
    void end();

    const std::vector<Event>& events() const { return _events; }
    // How many effects of that file were played.
    std::size_t effectCount(const std::string& file) const;
    void clearEvents() { _events.clear(); }
    // Back to a fresh player: silent, full volumes, nothing preloaded, no events.
    void reset();

private:
    AudioEngine() = default;
    void _record(const char* what, const std::string& file, bool loop = false);

    std::string _music;
    bool _musicLoop = false;
    bool _musicPaused = false;
    float _musicVolume = 1;
    float _effectsVolume = 1;
    unsigned _nextEffectId = 1;
    std::set<std::string> _preloaded;
    std::vector<Event> _events;
};

} // namespace engine
