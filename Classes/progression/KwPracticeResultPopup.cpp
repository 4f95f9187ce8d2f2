#include "progression/KwPracticeResultPopup.h"

#include "data/KwPracticeResult.h"
#include "shell/KwUIManager.h"

KwPracticeResultPopup* KwPracticeResultPopup::popupWithResult(const KwPracticeResult* result)
{
    KwPracticeResultPopup* popup = new KwPracticeResultPopup();
    popup->init(KwUIManager::shared()->allocateTouchPriority());
    if (result) popup->_result.reset(new KwPracticeResult(*result));
    popup->autorelease();
    return popup;
}

KwPracticeResultPopup::~KwPracticeResultPopup() = default;
