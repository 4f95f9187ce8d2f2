/*
 * Shows what an invasion brought in and offers a button to brag about it. The popup takes over the
 * loot result, reads the amounts while it is built and keeps the object for its report id, which
 * the brag button passes on to the popup that replaces this one. The result is deleted with the
 * popup, so callers must not free it or use it after the popup is gone.
 */
#include "battle/KwInvadeResultPopup.h"

#include "ActionComposite.h"
#include "ActionInterval.h"
#include "LabelBMFont.h"
#include "Sprite.h"
#include "VxButton.h"
#include "VxStatistic.h"
#include "VxText.h"
#include "data/KwLootResult.h"
#include "data/KwStaticInfo.h"
#include "progression/KwUnlockManager.h"
#include "shell/KwUIManager.h"
#include "store/KwFlauntPopup.h"

KwInvadeResultPopup* KwInvadeResultPopup::popupWithResult(KwLootResult* result)
{
    KwInvadeResultPopup* popup = new KwInvadeResultPopup();
    popup->initWithResult(result);
    popup->autorelease();
    return popup;
}

// The result may be null, which delete accepts.
KwInvadeResultPopup::~KwInvadeResultPopup() { delete _result; }

bool KwInvadeResultPopup::initWithResult(KwLootResult* result)
{
    // Stored before the base init, so that the destructor frees the result even when that init
    // fails.
    _result = result;
    if (!KwPopupWindow::initWithStyle(POPUP_WINDOW_STYLE_NO_FRAME, KwUIManager::shared()->allocateTouchPriority())) return false;
    use("TP/YWYW.plist");
    auto sprite = [this](const char* frame, float x, float y) {
        engine::Sprite* s = engine::Sprite::createWithSpriteFrameName(frame);
        s->setPosition(x, y);
        addChild(s);
        return s;
    };
    // Anchored at the left edge, so that an amount starts right beside its icon and longer numbers
    // grow to the right.
    auto amount = [this](const std::string& text, float x, float y) {
        engine::LabelBMFont* l = engine::LabelBMFont::create(text, "Font/white_24.fnt");
        l->setAnchorPoint(engine::Point(0, 0.5f));
        l->setPosition(x, y);
        addChild(l);
        return l;
    };
    // Without a result the popup still opens and shows zeros.
    unsigned silver = result ? result->silver : 0;
    unsigned exploit = result ? result->exploit : 0;
    sprite("YWYW_zhugongweiwu.png", 240, 270);
    // The exploit amount appears only once its feature is unlocked; until then it is left out even
    // if the result holds some.
    if (KwUnlockManager::shared()->isUnlocked("zhangong")) {
        sprite("main_silver_coin.png", 185, 233);
        amount(VxFormat("+%d", static_cast<int>(silver)), 195, 233);
        sprite("main_icon_zhangong.png", 260, 233);
        amount(VxFormat("%d", static_cast<int>(exploit)), 271, 233);
    } else {
        // The silver line alone, in the middle.
        sprite("main_silver_coin.png", 220, 233);
        amount(VxFormat("+%d", static_cast<int>(silver)), 230, 233);
    }
    engine::LabelBMFont* hint = engine::LabelBMFont::create(KwStaticInfo::shared()->getTextByID(10012715),
                                                            "Font/white_information.fnt");
    hint->setPosition(240, 206);
    addChild(hint);
    engine::Sprite* glow = sprite("YWYW_light.png", 240, 130);
    // Fading out and in takes 0.7 + 1.3 = 2 seconds, the same as the rotation, so both start each
    // round together. At 120 degrees a round, the glow makes a full turn in 6 seconds.
    glow->runAction(engine::RepeatForever::create(engine::Spawn::create(
        engine::Sequence::create(engine::FadeOut::create(0.7f), engine::FadeIn::create(1.3f)),
        engine::RotateBy::create(2.0f, 120))));
    sprite("YWYW_icon_jieshidebanzhuan.png", 240, 130);

    VxButton* brag = VxButton::buttonWithSize(engine::Size(70, 28), touchPriority, this,
                                              KW_MENU_SELECTOR(KwInvadeResultPopup::_onClickFlauntBtn), 1.2f);
    engine::Sprite* face = engine::Sprite::createWithSpriteFrameName("YWYW_btn_yaowuyangwei.png");
    face->setAnchorPoint(engine::Point(0, 0));
    brag->addChild(face);
    brag->setPosition(240, 40);
    addChild(brag);
    return true;
}

void KwInvadeResultPopup::_onClickFlauntBtn(engine::Object*)
{
    // The id is copied out first, because the result goes away with this popup; the next popup
    // gets only the number, 0 when there is no result.
    unsigned report = _result ? _result->reportID : 0;
    // Replacing closes and releases this popup; it must outlive the rest of this handler.
    retain();
    KwUIManager::shared()->replacePopup(KwFlauntPopup::popupWithMsgID(report, FLAUNT_FROM_UI_INVADE_RESULT));
    VxStatistic::shared()->logEvent("ui_invade_flaunt");
    release();
}
