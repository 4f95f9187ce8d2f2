/*
 * Builds a popup with one button per payment channel and, on a tap, hands the stored gold package
 * to the logic with that channel's code. The button's tag is its index in the channel table, which
 * ties the drawing loop to the click handler. The package strings are copied at init, so the
 * caller's buffers need not outlive the call.
 */
#include "store/KwRechargeSelectPopup.h"

#include "Sprite.h"
#include "VxButton.h"
#include "VxSound.h"
#include "logic/KwLogic.h"
#include "shell/KwUIManager.h"

namespace {

struct Channel {
    const char* frame;
    float x;
    const char* code;
};
const Channel kChannels[] = {
    {"CZ_btn_caifutong.png", 160, "tb_caifutong"},
    {"CZ_btn_zhifubao.png", 240, "tb_zhifubao"},
    {"CZ_btn_shenzhoufu.png", 320, "tb_shenzhoufu"},
};

} // namespace

KwRechargeSelectPopup* KwRechargeSelectPopup::popupWithRechargeGold(const char* goldID, unsigned price,
                                                                    const char* originText)
{
    KwRechargeSelectPopup* popup = new KwRechargeSelectPopup();
    // Not yet autoreleased here, so a failed popup is deleted directly.
    if (!popup->initWithRechargeGold(goldID, price, originText)) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

bool KwRechargeSelectPopup::initWithRechargeGold(const char* goldID, unsigned price, const char* originText)
{
    if (!KwPopup::init(KwUIManager::shared()->allocateTouchPriority())) return false;
    // A null id or origin text becomes an empty string, because a std::string must not be built
    // from a null pointer.
    _goldID = goldID ? goldID : "";
    _price = price;
    _originText = originText ? originText : "";
    use("TP/CZ.plist");
    engine::Sprite* background = engine::Sprite::createWithSpriteFrameName("CZ_bg01.png");
    background->setPosition(240, 160);
    addChild(background);
    VxButton* close = VxButton::buttonWithSpriteFrameName("main_btn_close.png", getTouchPriority(), this,
                                                          KW_MENU_SELECTOR(KwPopup::_onCloseClicked), 1.2f);
    close->setPosition(390, 225);
    addChild(close);
    // The count 3 matches the rows of kChannels and the tag check in _onChannelClick; a new
    // channel must raise both.
    for (int i = 0; i < 3; ++i) {
        VxButton* button = VxButton::buttonWithSpriteFrameName(kChannels[i].frame, getTouchPriority(), this,
                                                               KW_MENU_SELECTOR(KwRechargeSelectPopup::_onChannelClick), 1.2f);
        button->setTag(i);
        button->setPosition(kChannels[i].x, 170);
        addChild(button);
    }
    return true;
}

void KwRechargeSelectPopup::_onChannelClick(engine::Object* sender)
{
    engine::Node* node = dynamic_cast<engine::Node*>(sender);
    // The tag indexes kChannels below, so a sender that is no node or has a tag outside 0 to 2 is
    // dropped.
    if (!node || node->getTag() < 0 || node->getTag() >= 3) return;
    KwLogic::shared()->rechargeGoldStart(_goldID.c_str(), _price, _originText.c_str(), kChannels[node->getTag()].code);
}

void KwRechargeSelectPopup::closePopup()
{
    VxSound::shared()->playEffect(CLOSE_SOUND);
    KwUIManager::shared()->closePopup(this);
}
