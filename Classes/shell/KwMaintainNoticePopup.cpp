#include "shell/KwMaintainNoticePopup.h"

#include "ActionComposite.h"
#include "ActionEase.h"
#include "ActionInterval.h"
#include "Sprite.h"
#include "VxButton.h"
#include "VxComplexLabel.h"
#include "logic/KwLogic.h"
#include "shell/KwUIManager.h"

KwMaintainNoticePopup* KwMaintainNoticePopup::popupWithNotice(const KwMaintainNotice* notice)
{
    KwMaintainNoticePopup* popup = new KwMaintainNoticePopup();
    if (!popup->initWithNotice(notice)) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

KwMaintainNoticePopup::KwMaintainNoticePopup() = default;
KwMaintainNoticePopup::~KwMaintainNoticePopup() = default;

bool KwMaintainNoticePopup::initWithNotice(const KwMaintainNotice* notice)
{
    if (!KwPopup::init(KwUIManager::shared()->allocateTouchPriority())) return false;
    if (notice) _notice = *notice;
    use("TP/BILLBOARD.plist");
    use("TP/DL.plist");

    _content = engine::Node::create();
    _content->setPosition(0, 320);
    addChild(_content);

    engine::Sprite* back = engine::Sprite::createWithSpriteFrameName("GG_bg_02.png");
    back->setPosition(240, 145);
    _content->addChild(back, 1);
    engine::Sprite* front = engine::Sprite::createWithSpriteFrameName("GG_bg_01.png");
    front->setPosition(240, 160);
    _content->addChild(front, 5);
    VxButton* restart = VxButton::buttonWithSpriteFrameName(
        "DL_btn_chongxindenglu.png", getTouchPriority(), this,
        KW_MENU_SELECTOR(KwMaintainNoticePopup::_onRestartClick), 1.2f);
    restart->setPosition(240, 100);
    _content->addChild(restart, 10);

    const engine::Color3B black(0, 0, 0);
    VxComplexLabel* title = VxComplexLabel::labelTTFWithText(_notice.title.c_str(), "Arial", 24, 300, black, "bold",
                                                             0, 3, nullptr);
    title->setPosition(240, 200);
    _content->addChild(title, 15);
    VxComplexLabel* body = VxComplexLabel::labelTTFWithText(_notice.text.c_str(), "Arial", 12, 300, black, "normal",
                                                            0, 3, nullptr);
    body->setPosition(240, 150);
    _content->addChild(body, 15);
    return true;
}

void KwMaintainNoticePopup::onEnter()
{
    KwPopup::onEnter();
    _content->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.22f),
        engine::EaseSineOut::create(engine::MoveTo::create(0.42f, engine::Point(_content->getPositionX(), 0)))));
}

void KwMaintainNoticePopup::onExit() { VxLayer::onExit(); }

void KwMaintainNoticePopup::_onRestartClick(engine::Object*) { KwLogic::shared()->restartGame(); }
