#include "store/KwMailSendPopup.h"

#include "shell/KwUIManager.h"

KwMailSendPopup* KwMailSendPopup::_make()
{
    KwMailSendPopup* w = new KwMailSendPopup();
    w->init(KwUIManager::shared()->allocateTouchPriority());
    w->autorelease();
    return w;
}

KwMailSendPopup* KwMailSendPopup::popupWithReceiverAndSubject(const char* receiver, const char* subject)
{
    KwMailSendPopup* w = _make();
    w->_receiver = receiver ? receiver : "";
    w->_subject = subject ? subject : "";
    return w;
}
