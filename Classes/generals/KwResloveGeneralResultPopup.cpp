/*
 * Shows what decomposing generals gave: up to three soul bars, the silver, a caption and a button
 * that closes the popup. The factory builds the popup and hands it the result, which the
 * destructor later frees. Layout happens once, in init, from left to right along a running x, so a
 * kind that gave nothing leaves no gap.
 */
#include "generals/KwResloveGeneralResultPopup.h"

#include "LabelBMFont.h"
#include "Sprite.h"
#include "VxButton.h"
#include "VxText.h"
#include "data/KwDataTypes.h"
#include "data/KwResolveGeneralResult.h"
#include "data/KwStaticInfo.h"
#include "shell/KwUIFactory.h"
#include "shell/KwUIManager.h"

using engine::Point;

KwResloveGeneralResultPopup* KwResloveGeneralResultPopup::popupWithResult(KwResolveGeneralResult* result)
{
    KwResloveGeneralResultPopup* p = new KwResloveGeneralResultPopup();
    p->initWithResult(result);
    p->autorelease();
    return p;
}

KwResloveGeneralResultPopup::~KwResloveGeneralResultPopup() { delete _result; }

bool KwResloveGeneralResultPopup::isConsumeKeyBack() { return false; }

bool KwResloveGeneralResultPopup::initWithResult(KwResolveGeneralResult* result)
{
    // The result is taken over before the base init can fail, so the destructor frees it in either
    // case. Passing the result already held must not free it.
    if (_result != result) delete _result;
    _result = result;
    if (!KwPopup::init(KwUIManager::shared()->allocateTouchPriority())) return false;
    use("TP/FJJG.plist");
    engine::Sprite* background = engine::Sprite::createWithSpriteFrameName("FJJG_bg_01.png");
    background->setPosition(Point(240, 155));
    addChild(background);

    float x = 165;
    int shown = 0;
    for (SOUL_TYPE type : {SOUL_TYPE_HIGH, SOUL_TYPE_MIDDLE, SOUL_TYPE_LOW}) {
        // Without a result the iterator is only a placeholder; the null test on the next line
        // comes first, so it is never compared or read.
        auto found = result ? result->souls.find(type) : std::map<unsigned, unsigned>::const_iterator();
        if (!result || found == result->souls.end() || found->second == 0) continue;
        engine::Sprite* soul = KwUIFactory::makeSoulBarByValue(type, found->second);
        soul->setPosition(Point(x, 170));
        addChild(soul);
        x += 65;
        ++shown;
    }
    if (result && result->feikaValue != 0) {
        engine::Sprite* coin = engine::Sprite::createWithSpriteFrameName("main_silver_coin.png");
        // Two soul bars take x 165 and 230 and leave the silver at 295. Three fill the row, so the
        // silver drops to a second line at (165, 145).
        coin->setPosition(shown == 3 ? Point(165, 145) : Point(x, 170));
        addChild(coin);
        engine::LabelBMFont* amount = engine::LabelBMFont::create(
            VxStringFromInteger(static_cast<int>(result->feikaValue)), "Font/white_information.fnt");
        amount->setAnchorPoint(Point(0, 0.5f));
        amount->setPosition(Point(17, 6));
        coin->addChild(amount);
    }
    // The caption depends on souls alone: silver without souls gets the same text as an empty
    // result.
    engine::LabelBMFont* caption = engine::LabelBMFont::create(
        KwStaticInfo::shared()->getTextByID(shown > 0 ? 10015122 : 10015123), "Font/white_information.fnt");
    caption->setAnchorPoint(Point(0, 0.5f));
    caption->setPosition(Point(140, 200));
    addChild(caption);

    VxButton* ok = VxButton::buttonWithSpriteFrameName("main_btn_queding.png", touchPriority, this,
                                                       KW_MENU_SELECTOR(KwPopup::_onCloseClicked), 1.2f);
    ok->setPosition(Point(240, 110));
    addChild(ok);
    return true;
}
