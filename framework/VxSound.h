// The one place through which the game plays sound: fire-and-forget effects and a stack of
// background musics (a screen pushes its music when it opens and pops it when it closes, and
// the music below plays again). Muting works through the volumes, so music keeps playing
// silently and comes back at once when un-muted.
#pragma once

#include <deque>
#include <memory>
#include <string>

#include "Object.h"

struct MusicHandler {
    std::string file;
    int priority = 0; // kept with the entry; nothing reads it
};

class VxSound : public engine::Object {
public:
    static VxSound* shared()
    {
        if (!_shared) {
            _shared = new VxSound();
            _shared->init();
        }
        return _shared;
    }
    virtual bool init();

    void setIsMusicMute(bool mute);
    void setIsEffectMute(bool mute);
    // Mutes or un-mutes both.
    void setIsMute(bool mute);
    bool isMute() const { return _mute; }
    bool isMusicMute() const { return _musicMute; }
    bool isEffectMute() const { return _effectMute; }

    // Preloads each effect file of the list, which ends with a null pointer.
    void preloadEffects(const char* file, ...) __attribute__((sentinel));
    void playEffect(const char* file);

    // Plays the music looped on top of the stack. Always true.
    bool pushMusic(const char* file, int priority);
    // Stops the top music and plays the one below again; nothing on an empty stack.
    void popMusic();
    std::size_t musicDepth() const { return _musics.size(); }

    // Drops the shared instance (tests start from a fresh one).
    static void purge();

private:
    VxSound() = default;
    static void _play(const std::string& file);

    static VxSound* _shared;

    bool _mute = false;
    bool _musicMute = false;
    bool _effectMute = false;
    float _volume = 1.0f; // what un-muting restores
    std::deque<std::unique_ptr<MusicHandler>> _musics; // the playing music at the back
};
