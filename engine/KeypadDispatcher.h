// Delivers the Android back and menu keys to the registered keypad delegates (in the game, the
// UI manager), latest registered first. A delegate added while a key is being delivered gets
// the next key; one removed is not called again. The platform side, the desktop launcher and
// tests press a key with dispatchBackKey and dispatchMenuKey.
#pragma once

#include <vector>

namespace engine {

class KeypadDelegate {
public:
    virtual ~KeypadDelegate() = default;
    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}
};

class KeypadDispatcher {
public:
    void addDelegate(KeypadDelegate* delegate);
    void removeDelegate(KeypadDelegate* delegate);
    bool isRegistered(const KeypadDelegate* delegate) const;
    // Each returns whether any delegate received the key.
    bool dispatchBackKey();
    bool dispatchMenuKey();

private:
    bool _dispatch(bool back);
    std::vector<KeypadDelegate*> _delegates;
};

} // namespace engine
