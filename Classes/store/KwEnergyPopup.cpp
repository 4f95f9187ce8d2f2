/*
 * Sets up the item shortage popup for one of two point kinds, PVE or PVP, with that kind's items,
 * a points bar, a countdown and the number of uses left. initWithType fixes the kind in
 * _energyType and fills the layout, and the later updates pick the player's fields by that kind.
 * The countdown text is written by updateCountDown on the tick messages received between onEnter
 * and onExit, while the uses left are refreshed by updateRemainTimes.
 */
#include "store/KwEnergyPopup.h"

#include "LabelBMFont.h"
#include "LabelTTF.h"
#include "Sprite.h"
#include "VxText.h"
#include "VxTime.h"
#include "city/KwUIEnergyBar.h"
#include "data/KwMessageManager.h"
#include "data/KwPlayer.h"
#include "data/KwStaticInfo.h"
#include "shell/KwUIManager.h"

// Both lists hold four ids, so the fixed 4 in the layout fits either one. A longer or shorter list
// needs that number changed.
const unsigned KwEnergyPopup::PVE_ITEMS[4] = {505001, 505002, 505003, 505004};
const unsigned KwEnergyPopup::PVP_ITEMS[4] = {507001, 507002, 507003, 507004};

// Base classes are constructed before members, so _ownLayout has no contents yet at this call;
// initWithType assigns them.
KwEnergyPopup::KwEnergyPopup() : KwItemShortagePopup(_ownLayout) {}

// Returns null if the set-up fails, after deleting the unfinished popup. On success the popup is
// autoreleased, so the caller must add it to the scene or retain it to keep it.
KwEnergyPopup* KwEnergyPopup::createWithType(unsigned popupType, unsigned energyType)
{
    KwEnergyPopup* popup = new KwEnergyPopup();
    if (!popup->initWithType(popupType, energyType)) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

bool KwEnergyPopup::initWithType(unsigned popupType, unsigned energyType)
{
    if (!initWithStyle(POPUP_WINDOW_STYLE_PLAIN, KwUIManager::shared()->allocateTouchPriority())) return false;
    const bool pve = energyType == KwUIEnergyBar::ENERGY_PVE;
    _popupType = popupType;
    // Any type other than ENERGY_PVE is stored as ENERGY_PVP, so the comparisons in the other
    // methods deal with two values only.
    _energyType = pve ? KwUIEnergyBar::ENERGY_PVE : KwUIEnergyBar::ENERGY_PVP;
    _selected = 0;
    // The values go to the fields of Layout by position, so their order must follow the struct. Of
    // the two questions the 元宝 one comes before the 银币 one, and each needs its %u for the price.
    _ownLayout = Layout{pve ? PVE_ITEMS : PVP_ITEMS,
                        4,
                        70,
                        pve ? "main_energy.png" : "main_physical.png",
                        engine::Point(5, -5),
                        engine::Point(40, -5),
                        engine::Point(16, -5),
                        2.0f,
                        150,
                        engine::Point(30, 30),
                        engine::Point(30, 30),
                        150,
                        engine::Point(-40, -40),
                        100,
                        engine::Point(200, 65),
                        "主公，您确定要用%u元宝购买这个道具么？",
                        "主公，您确定要用%u银币购买这个道具么？",
                        pve ? "ui_lack_pve_use" : "ui_lack_pvp_use",
                        pve ? "ui_lack_pve_buy" : "ui_lack_pvp_buy"};

    engine::Sprite* bar = engine::Sprite::createWithSpriteFrameName("main_bar_popup.png");
    bar->setPosition(240, 110);
    addChild(bar);
    KwUIEnergyBar* points = KwUIEnergyBar::create(getTouchPriority(), _energyType, true, true, false);
    points->setPosition(160, 260);
    addChild(points);
    // Stays empty until the first tick message reaches updateCountDown.
    _countDownLabel = engine::LabelTTF::create("", "Arial", 10);
    _countDownLabel->setHorizontalAlignment(engine::TextAlignment::LEFT);
    _countDownLabel->setAnchorPoint(engine::Point(0, 0.5f));
    _countDownLabel->setColor(engine::Color3B(0, 0, 0));
    _countDownLabel->setPosition(220, 257);
    addChild(_countDownLabel);
    _remainTimesLabel = engine::LabelTTF::create("", "Arial", 12);
    _remainTimesLabel->setColor(engine::Color3B(0, 0, 0));
    KwStaticInfo* info = KwStaticInfo::shared();
    // The text id depends on the reason and the kind together: a lack of PVE points shows
    // 10012903, while a PVE popup opened from the bar shows 10012906.
    if (popupType == ENERGY_POPUP_TYPE_LACK) {
        engine::LabelBMFont* line =
            engine::LabelBMFont::create(info->getTextByID(pve ? 10012903 : 10012904), "Font/whit_information.fnt");
        line->setPosition(190, 239);
        addChild(line);
        _remainTimesLabel->setPosition(350, 239);
        addChild(_remainTimesLabel);
    } else if (popupType == ENERGY_POPUP_TYPE_BAR) {
        engine::LabelTTF* line = engine::LabelTTF::create(info->getTextByID(pve ? 10012906 : 10012907), "Arial", 12);
        line->setColor(engine::Color3B(0, 0, 0));
        line->setPosition(190, 239);
        addChild(line);
        _remainTimesLabel->setPosition(325, 239);
        addChild(_remainTimesLabel);
    }
    // Needs _energyType and _remainTimesLabel, so it comes after both are set.
    updateRemainTimes();
    return true;
}

void KwEnergyPopup::onEnter()
{
    KwItemShortagePopup::onEnter();
    KwMessageManager::shared()->registerObserver(MESSAGE_COUNTDOWN_TICK, this,
                                                 KW_MESSAGE_SELECTOR(KwEnergyPopup::updateCountDown));
}

void KwEnergyPopup::onExit()
{
    KwMessageManager::shared()->unregisterObserver(MESSAGE_COUNTDOWN_TICK, this,
                                                   KW_MESSAGE_SELECTOR(KwEnergyPopup::updateCountDown));
    KwItemShortagePopup::onExit();
}

// Reads the player's counter on each call and keeps no copy, so a new call to updateRemainTimes is
// enough to show a changed count.
int KwEnergyPopup::_usesLeft() const
{
    KwPlayer* player = KwPlayer::shared();
    return static_cast<int>(_energyType == KwUIEnergyBar::ENERGY_PVE ? player->pveTimes : player->pvpTimes);
}

// Opens nothing itself; it posts a message chosen by kind and leaves the reaction to the
// observers.
void KwEnergyPopup::onLackEnergy(engine::Object*)
{
    KwMessageManager::shared()->postMessage(
        _energyType == KwUIEnergyBar::ENERGY_PVE ? MESSAGE_LACK_PVE_TIMES : MESSAGE_LACK_PVP_TIMES, nullptr);
}

// The text is fetched anew each time because the replacement uses up the @1 placeholder. With 3
// uses left, @1 becomes 3.
void KwEnergyPopup::updateRemainTimes()
{
    std::string text = KwStaticInfo::shared()->getTextByID(10012911);
    VxStringReplace(text, "@1", VxStringFromInteger(_usesLeft()));
    _remainTimesLabel->setString(text);
}

// With a maximum of 10, the label shows at 9 points and is hidden at 10 or 12. The text is still
// written while hidden, so it is current when the label shows again.
void KwEnergyPopup::updateCountDown(void*)
{
    KwPlayer* player = KwPlayer::shared();
    const bool pve = _energyType == KwUIEnergyBar::ENERGY_PVE;
    const unsigned points = pve ? player->pvePoint : player->pvpPoint;
    const unsigned maximum = pve ? player->getMaxPVEPoints() : player->getMaxPVPPoints();
    // Nothing to count down at (or, after an item, above) the maximum.
    _countDownLabel->setVisible(points < maximum);
    const unsigned next = pve ? player->pveRemainSec : player->pvpRemainSec;
    const unsigned full = pve ? player->getPVEPointsCountDownToFull() : player->getPVPPointsCountDownToFull();
    std::string nextText = VxSecondsConvertToTime(static_cast<int>(next));
    std::string fullText = VxSecondsConvertToTime(static_cast<int>(full));
    _countDownLabel->setString(VxFormat("%s后恢复1点, %s后回满", nextText.c_str(), fullText.c_str()));
}
