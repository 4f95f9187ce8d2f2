/*
 * Parks the notice's plate just above y 320, slides it into view, and handles its two buttons. The
 * bag button opens the item list and closes the popup at once. The later button first sends the
 * plate back up and closes only when that slide has ended, through _onSlideOutEnd. Both paths
 * finish in closePopup. The plate is not kept in a field but found again by its tag.
 */
#include "store/KwGiftPackDialogPopup.h"

#include <string>

#include "Engine.h"
#include "VxButton.h"
#include "VxSound.h"
#include "bag/KwBagWindow.h"
#include "data/KwStaticInfo.h"
#include "data/KwStaticRecords.h"
#include "shell/KwUIManager.h"

KwGiftPackDialogPopup* KwGiftPackDialogPopup::dialogLayerWithGiftPacksInfo(const KwItem* item)
{
    KwGiftPackDialogPopup* w = new KwGiftPackDialogPopup();
    w->initWithGiftPacksInfo(item);
    w->autorelease();
    return w;
}

bool KwGiftPackDialogPopup::initWithGiftPacksInfo(const KwItem* item)
{
    use("TP/SJ.plist");
    const int priority = KwUIManager::getReservedTouchPriorityHigh(1);
    if (!init(priority)) return false;
    setTouchEnabled(true);
    isSwallow = true;
    _item = item;

    engine::Sprite* plate = engine::Sprite::createWithSpriteFrameName("SJ_bg_giftpacks.png");
    const float height = plate->getContentSize().height;
    // Placed by its centre, the plate starts with its lower edge at y 320: a height of 200 gives a
    // centre of 420.
    plate->setPosition(240, height / 2 + 320);
    addChild(plate, 8, PLATE_TAG);
    // A null item leaves out the picture and level, but the plate and both buttons are still
    // built, so the notice can be dismissed.
    if (item) {
        engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(KwStaticInfo::shared()->getItemAvatarImgName(item->id));
        picture->setPosition(52, 64);
        plate->addChild(picture);
        engine::LabelBMFont* level = engine::LabelBMFont::create(std::to_string(item->unlockedLevel), "Font/yellow_24.fnt");
        level->setScale(1.1f);
        level->setPosition(197, 78);
        plate->addChild(level);
    } else {
        engine::log("KwGiftPackDialogPopup: no gift pack to show");
    }
    struct Placed {
        const char* frame;
        float x;
        engine::SelMenuHandler handler;
    };
    const Placed buttons[] = {
        {"btn_dakaibaoguo.png", 233, KW_MENU_SELECTOR(KwGiftPackDialogPopup::_onGiftPacksDialogShouldGoBag)},
        {"btn_xianbuqu.png", 136, KW_MENU_SELECTOR(KwGiftPackDialogPopup::_onGiftPacksDialogDoNothing)},
    };
    for (const Placed& placed : buttons) {
        VxButton* button = VxButton::buttonWithSpriteFrameName(placed.frame, priority, this, placed.handler, 1.2f);
        button->isSwallow = true;
        button->setPosition(placed.x, 38);
        plate->addChild(button);
    }
    // A plate 200 high moves down 150, from centre 420 to 270, so its top 50 units stay above y
    // 320.
    plate->runAction(engine::MoveBy::create(SLIDE_SECONDS, engine::Point(0, -(height - 50))));
    return true;
}

void KwGiftPackDialogPopup::closePopup()
{
    // The plate slides for 0.7 s, during which another popup may come to the front: it
    // removes itself, never the front one.
    VxSound::shared()->playEffect(CLOSE_SOUND);
    KwUIManager::shared()->closePopup(this);
}

void KwGiftPackDialogPopup::_onGiftPacksDialogShouldGoBag(engine::Object*)
{
    KwUIManager::shared()->pushWindow(KwBagWindow::windowWithItemListType(ITEM_LIST_TYPE_ITEM));
    closePopup();
}

void KwGiftPackDialogPopup::_onGiftPacksDialogDoNothing(engine::Object*)
{
    engine::Node* plate = getPlate();
    // Without a plate there is no slide whose end could close the popup, so it closes directly.
    if (!plate) {
        closePopup();
        return;
    }
    const float height = plate->getContentSize().height;
    // The way up is 40 longer than the way in: for height 200 it is 190, which puts the lower edge
    // at 360. The close call comes second in the sequence, because closing first would cut the
    // slide off.
    plate->runAction(engine::Sequence::create(
        engine::MoveBy::create(SLIDE_SECONDS, engine::Point(0, height - 10)),
        engine::CallFunc::create(this, KW_CALLFUNC_SELECTOR(KwGiftPackDialogPopup::_onSlideOutEnd))));
}

void KwGiftPackDialogPopup::_onSlideOutEnd() { closePopup(); }
