// Delivers the back and menu keys to the registered keypad delegates, latest registered first.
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
