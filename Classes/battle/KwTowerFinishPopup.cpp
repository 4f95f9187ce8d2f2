#include "battle/KwTowerFinishPopup.h"

#include "Sprite.h"
#include "VxButton.h"
#include "shell/KwUIFactory.h"
#include "shell/KwUIManager.h"

KwTowerFinishPopup* KwTowerFinishPopup::popup(TOWER_TYPE tower)
{
    KwTowerFinishPopup* p = new KwTowerFinishPopup();
    p->initWithTowerType(tower);
    p->autorelease();
    return p;
}

KwTowerFinishPopup::~KwTowerFinishPopup() = default;

bool KwTowerFinishPopup::initWithTowerType(TOWER_TYPE tower)
{
    if (!KwPopup::init(KwUIManager::shared()->allocateTouchPriority())) return false;
    use("TP/PTTS.plist");
    auto add = [this](const char* frame, float x, float y) {
        engine::Sprite* s = engine::Sprite::createWithSpriteFrameName(frame);
        s->setPosition(x, y);
        addChild(s);
        return s;
    };
    engine::Sprite* background = add("main_bg_popup2.png", 240, 160);
    add("PTTS_icon_zhugongweiwu.png", 240, 210);
    add(tower == TOWER_TYPE_ATTACK ? "PTTS_qianggong.png" : "PTTS_sishou.png", 170, 173);
    add("PTTS_tongguan.png", 240, 165);
    VxButton* great = VxButton::buttonWithSpriteFrameName("btn_great.png", touchPriority, this,
                                                          KW_MENU_SELECTOR(KwPopup::_onCloseClicked), 1.2f);
    great->setPosition(240, 120);
    addChild(great);
    KwUIFactory::makeTowerFinishAnimation(background);
    return true;
}
