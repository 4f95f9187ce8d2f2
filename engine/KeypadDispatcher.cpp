#include "KeypadDispatcher.h"

#include <algorithm>

#include "Object.h"

namespace engine {

void KeypadDispatcher::addDelegate(KeypadDelegate* delegate)
{
    if (delegate && !isRegistered(delegate)) _delegates.push_back(delegate);
}

void KeypadDispatcher::removeDelegate(KeypadDelegate* delegate)
{
    _delegates.erase(std::remove(_delegates.begin(), _delegates.end(), delegate), _delegates.end());
}

bool KeypadDispatcher::isRegistered(const KeypadDelegate* delegate) const
{
    return std::find(_delegates.begin(), _delegates.end(), delegate) != _delegates.end();
}

bool KeypadDispatcher::dispatchBackKey() { return _dispatch(true); }

bool KeypadDispatcher::dispatchMenuKey() { return _dispatch(false); }

bool KeypadDispatcher::_dispatch(bool back)
{
    // A copy: a delegate may unregister itself or others while handling the key.
    std::vector<KeypadDelegate*> delegates(_delegates.rbegin(), _delegates.rend());
    bool delivered = false;
    for (KeypadDelegate* delegate : delegates) {
        if (!isRegistered(delegate)) continue;
        // The delegate may close (and release) itself while handling the key.
        RetainGuard keepAlive(dynamic_cast<Object*>(delegate));
        if (back) delegate->keyBackClicked(); else delegate->keyMenuClicked();
        delivered = true;
    }
    return delivered;
}

} // namespace engine
