/*
 * Shows the star or quality upgrade window, either as a rules page with no general picked or as a
 * page for one general with costs and actions. To pick, this window closes and the selection popup
 * opens; a tap there opens a fresh window for the chosen ID. Pill and quality upgrades only start
 * a request in KwLogic, and the outcome comes back as a message to the observers that onEnter
 * registers. The static record looked up once in init decides whether costs and upgrade buttons
 * are drawn. Each new window broadcasts a close message while it is being built, which closes
 * older ones.
 */
#include "generals/KwUpgradeCandidatePopup.h"

#include "LabelBMFont.h"
#include "Sprite.h"
#include "VxButton.h"
#include "VxText.h"
#include "VxTouchableSpriteSimple.h"
#include "city/KwMainUI.h"
#include "data/KwMessageManager.h"
#include "data/KwPlayer.h"
#include "data/KwStaticInfo.h"
#include "data/KwStaticRecords.h"
#include "generals/KwGeneralDegradationPopup.h"
#include "generals/KwGeneralUpgradeResultPopup.h"
#include "generals/KwSelectWuJiangPopup.h"
#include "logic/KwLogic.h"
#include "progression/KwTutorialManager.h"
#include "shell/KwDialog.h"
#include "shell/KwUIFactory.h"
#include "shell/KwUIManager.h"

using engine::LabelBMFont;
using engine::Point;
using engine::Sprite;

namespace {

Sprite* placeSprite(engine::Node* parent, const char* frame, float x, float y, int z = 0)
{
    Sprite* sprite = Sprite::createWithSpriteFrameName(frame);
    sprite->setPosition(Point(x, y));
    parent->addChild(sprite, z);
    return sprite;
}

// Centred by default. An anchor of (0, 0.5) makes x the left edge, which keeps texts of different
// length aligned in a column.
LabelBMFont* placeLabel(engine::Node* parent, const std::string& text, const char* font, float x, float y,
                        Point anchor = Point(0.5f, 0.5f), int z = 0)
{
    LabelBMFont* label = LabelBMFont::create(text, font);
    label->setAnchorPoint(anchor);
    label->setPosition(Point(x, y));
    parent->addChild(label, z);
    return label;
}

const char* text(unsigned id) { return KwStaticInfo::shared()->getTextByID(id); }

std::string number(unsigned value) { return VxStringFromInteger(static_cast<int>(value)); }

} // namespace

KwUpgradeCandidatePopup* KwUpgradeCandidatePopup::popupWithType(UPGRADE_POPUP_TYPE type)
{
    // ID 0 stands for no general: init then skips the lookup and leaves _staticGeneral null.
    return popupWithTypeAndGeneralID(type, 0);
}

KwUpgradeCandidatePopup* KwUpgradeCandidatePopup::popupWithTypeAndGeneralID(UPGRADE_POPUP_TYPE type,
                                                                            unsigned generalID)
{
    KwUpgradeCandidatePopup* w = new KwUpgradeCandidatePopup();
    w->initWithTypeAndGeneralID(type, generalID);
    w->autorelease();
    return w;
}

KwUpgradeCandidatePopup::~KwUpgradeCandidatePopup() = default;

// Sets up the state, then the parts common to all four types, then the part for the given type.
// The general and type must be stored before the switch, because the drawing methods it calls read
// them from the members.
bool KwUpgradeCandidatePopup::initWithTypeAndGeneralID(UPGRADE_POPUP_TYPE type, unsigned generalID)
{
    if (!KwWindow::init(KwUIManager::shared()->allocateTouchPriority(), false)) return false;
    // Every upgrade window still open closes itself; this one does not listen yet.
    KwMessageManager::shared()->postMessage(MESSAGE_UPGRADE_CANDIDATE_CLOSE, nullptr);
    // The inherited close button is hidden and made deaf to touches, since the window adds its own
    // control at the right edge.
    if (_closeButton) {
        _closeButton->setVisible(false);
        _closeButton->setTouchEnabled(false);
    }

    use("TP/ZSHX.plist");
    _type = type;
    _generalID = generalID;
    _soulBar = nullptr;
    KwGeneralAttributes* owned = generalID ? KwPlayer::shared()->getGeneralAttribute(generalID) : nullptr;
    // Stays null for ID 0 and for a general the player does not hold. The methods below take it as
    // the sign that there is something to upgrade.
    _staticGeneral = owned ? owned->general : nullptr;

    Sprite* background = Sprite::createWithSpriteFrameName("main_window_bg.png");
    background->setAnchorPoint(Point(0.5f, 0));
    background->setPosition(Point(240, 0));
    addChild(background, 0);

    KwUIFactory::addRightEdgeCloseButton(this, touchPriority, KW_MENU_SELECTOR(KwUpgradeCandidatePopup::_onCloseControl),
                                         10, engine::Size(30, 50));

    // Rules page and general's page of the same upgrade share a title, so the four types fold into
    // two here.
    bool star = type == UPGRADE_POPUP_TYPE_STAR_RULES || type == UPGRADE_POPUP_TYPE_STAR;
    placeSprite(this, star ? "ZSHX_icon_shengxing_01.png" : "ZSHX_icon_shengpin_01.png", 240, 270);
    placeSprite(this, "ZSHX_bg_01.png", 317, 135);

    switch (type) {
    // The rules page has no general yet; its large picture is a touch area that leads to the
    // selection popup.
    case UPGRADE_POPUP_TYPE_STAR_RULES: {
        VxTouchableSpriteSimple* target = VxTouchableSpriteSimple::touchableLayerWithSpriteFrameName(
            "ZSHX_btn_xuanzewujiang.png", touchPriority, this,
            KW_MENU_SELECTOR(KwUpgradeCandidatePopup::_openSelectCardPopup));
        target->setPosition(Point(89, 150));
        addChild(target);
        placeSprite(this, "ZSHX_bg_star_rule.png", 320, 160);
        break;
    }
    case UPGRADE_POPUP_TYPE_QUALITY_RULES: {
        placeSprite(this, "ZSHX_bg_02.png", 315, 180);
        VxTouchableSpriteSimple* target = VxTouchableSpriteSimple::touchableLayerWithSpriteFrameName(
            "ZSHX_btn_xuanzewujiang_shengpin.png", touchPriority, this,
            KW_MENU_SELECTOR(KwUpgradeCandidatePopup::_openSelectCardPopup));
        target->setPosition(Point(89, 150));
        addChild(target);
        placeSprite(this, "ZSHX_bg_quality_rule.png", 320, 180);
        placeSprite(this, "ZSHX_bg_yongyoujianghun.png", 320, 60);
        // Opens the decomposition window, where generals can be turned into souls. The quality
        // page of a picked general has the same button, slightly lower.
        VxButton* souls = VxButton::buttonWithSpriteFrameName(
            "ZSHX_btn_huodejianghun.png", touchPriority, this,
            KW_MENU_SELECTOR(KwUpgradeCandidatePopup::_onDieGeneralBtnClick), 1.2f);
        souls->setPosition(Point(318, 110));
        addChild(souls);
        break;
    }
    case UPGRADE_POPUP_TYPE_STAR:
    case UPGRADE_POPUP_TYPE_QUALITY: {
        // A general the player does not hold shows the empty card, and no cost or action.
        engine::Node* card = KwUIFactory::makeGeneralBigCardNode(_staticGeneral ? generalID : 0, false);
        card->setPosition(Point(89, 150));
        addChild(card);
        VxButton* change = VxButton::buttonWithSpriteFrameName(
            "btn_tihuan.png", touchPriority, this, KW_MENU_SELECTOR(KwUpgradeCandidatePopup::_openSelectCardPopup),
            1.2f);
        change->setPosition(Point(90, 29));
        addChild(change);
        if (type == UPGRADE_POPUP_TYPE_STAR) _drawStarContent();
        else _drawQualityContent();
        break;
    }
    }
    return true;
}

// Draws two ways to raise a star, by using up other generals in the upper half and by pills in the
// lower half. Backgrounds and headings are drawn even without a general, so the page keeps its
// shape.
void KwUpgradeCandidatePopup::_drawStarContent()
{
    placeSprite(this, "ZSHX_bg_02.png", 316, 181);
    placeSprite(this, "ZSHX_bg_02.png", 316, 86);
    placeLabel(this, text(10015129), "Font/white_information.fnt", 210, 213);
    placeLabel(this, text(10015130), "Font/white_information.fnt", 210, 121);
    if (!_staticGeneral) return;

    const Point left(0, 0.5f);
    // At 3 stars the card way is replaced by a text and gets no button; the pill way below is
    // offered at this star too.
    if (_staticGeneral->star == 3) {
        placeLabel(this, text(10015109), "Font/brown_information.fnt", 210, 190, left);
    } else {
        placeLabel(this, text(10015102), "Font/brown_information.fnt", 210, 190, left);
        // Needed amount and star are separate labels laid over the sentence at fixed positions,
        // with a high z so that they stay above it.
        placeLabel(this, number(_staticGeneral->upgradeStarGeneralNeed), "Font/white_24.fnt", 265, 190,
                   Point(0.5f, 0.5f), 1234);
        placeLabel(this, number(_staticGeneral->star), "Font/yellow_24.fnt", 290, 190, Point(0.5f, 0.5f), 1234);
        VxButton* byCards = VxButton::buttonWithSpriteFrameName(
            "ZSHX_btn_kapaishengxing.png", touchPriority, this,
            KW_MENU_SELECTOR(KwUpgradeCandidatePopup::_onUpgradeStarByCard), 1.2f);
        byCards->setPosition(Point(316, 160));
        addChild(byCards);
    }
    placeLabel(this, text(10015103), "Font/brown_information.fnt", 210, 94, left);
    // The left number is the pills needed and the right one the pills in the bag. Both are read as
    // the page is drawn and stay fixed afterwards; the button works whatever they say, and the
    // check is left to the request.
    placeLabel(this, number(_staticGeneral->upgradeStarItemNeed), "Font/white_24.fnt", 275, 94, Point(0.5f, 0.5f),
               1234);
    placeLabel(this, number(KwPlayer::shared()->getItemCountInBag(STAR_PILL_ITEM)), "Font/white_24.fnt", 395, 94,
               Point(0.5f, 0.5f), 1234);
    VxButton* byPill = VxButton::buttonWithSpriteFrameName(
        "ZSHX_btn_danyaoshengxing.png", touchPriority, this,
        KW_MENU_SELECTOR(KwUpgradeCandidatePopup::_onUpgradeStarByPillBtnClick), 1.2f);
    byPill->setPosition(Point(316, 65));
    addChild(byPill);
}

// Draws the soul cost and the upgrade button for the general's present quality. The player's own
// soul amounts are not drawn here but by _drawSoulBar when the window enters.
void KwUpgradeCandidatePopup::_drawQualityContent()
{
    placeSprite(this, "ZSHX_bg_02.png", 315, 180);
    placeSprite(this, "ZSHX_bg_yongyoujianghun.png", 320, 60);
    placeLabel(this, text(10015110), "Font/white_information.fnt", 220, 200, Point(0, 1));
    VxButton* souls = VxButton::buttonWithSpriteFrameName(
        "ZSHX_btn_huodejianghun.png", touchPriority, this,
        KW_MENU_SELECTOR(KwUpgradeCandidatePopup::_onDieGeneralBtnClick), 1.2f);
    souls->setPosition(Point(318, 105));
    addChild(souls);
    // The button for gaining souls is added before this point on purpose of layout: it needs no
    // general, while cost and upgrade do.
    if (!_staticGeneral) return;

    // This cannot be null here: _staticGeneral is set only when the same lookup succeeded earlier
    // in the init that is calling this method.
    const KwGeneralAttributes* owned = KwPlayer::shared()->getGeneralAttribute(_generalID);
    // A quality without a cost entry reads as item 0 and amount 0 (the high soul with 0).
    KwGeneral::QualityNeed need(0, 0);
    auto found = _staticGeneral->qualityUpgradeNeeds.find(owned->quality);
    if (found != _staticGeneral->qualityUpgradeNeeds.end()) need = found->second;
    // The entry is a pair of soul type ID and amount. The ID is not the enum value, so it is
    // translated before the bar can be made.
    SOUL_TYPE soul = static_cast<SOUL_TYPE>(KwStaticInfo::shared()->getGeneralSoulTypeBySoulTypeID(need.first));
    Sprite* cost = KwUIFactory::makeSoulBarByValue(soul, need.second);
    cost->setPosition(Point(290, 160));
    addChild(cost);
    VxButton* raise = VxButton::buttonWithSpriteFrameName(
        "ZSHX_btn_kapianshengpin.png", touchPriority, this,
        KW_MENU_SELECTOR(KwUpgradeCandidatePopup::_onUpgradeQualityBtnClick), 1.2f);
    raise->setPosition(Point(380, 160));
    addChild(raise);
}

// Listening starts only now, after init has sent its close message, so the window does not close
// itself. Each registration has its counterpart in onExit with the same message and selector; one
// added here must be added there too.
void KwUpgradeCandidatePopup::onEnter()
{
    KwWindow::onEnter();
    KwMessageManager* bus = KwMessageManager::shared();
    bus->registerObserver(MESSAGE_UPGRADE_QUALITY_SUCCESS, this,
                          KW_MESSAGE_SELECTOR(KwUpgradeCandidatePopup::_onUpgradeQualitySuccess));
    bus->registerObserver(MESSAGE_UPGRADE_QUALITY_LACK_SOUL, this,
                          KW_MESSAGE_SELECTOR(KwUpgradeCandidatePopup::_onUpgradeQualityLackSoul));
    bus->registerObserver(MESSAGE_UPGRADE_STAR_BY_PILL_SUCCESS, this,
                          KW_MESSAGE_SELECTOR(KwUpgradeCandidatePopup::_onUpgradeStarByPillSuccess));
    bus->registerObserver(MESSAGE_UPGRADE_CANDIDATE_CLOSE, this,
                          KW_MESSAGE_SELECTOR(KwUpgradeCandidatePopup::_onCloseMessage));
    bus->registerObserver(MESSAGE_RESTORE_QUALITY_SUCCESS, this,
                          KW_MESSAGE_SELECTOR(KwUpgradeCandidatePopup::RestoreQualitySuccess));
    // The amounts are read on entering and not in init, so a window that enters again shows what
    // the player holds at that moment.
    if (_type == UPGRADE_POPUP_TYPE_QUALITY_RULES || _type == UPGRADE_POPUP_TYPE_QUALITY) _drawSoulBar();
}

void KwUpgradeCandidatePopup::onExit()
{
    KwMessageManager* bus = KwMessageManager::shared();
    bus->unregisterObserver(MESSAGE_UPGRADE_QUALITY_SUCCESS, this,
                            KW_MESSAGE_SELECTOR(KwUpgradeCandidatePopup::_onUpgradeQualitySuccess));
    bus->unregisterObserver(MESSAGE_UPGRADE_QUALITY_LACK_SOUL, this,
                            KW_MESSAGE_SELECTOR(KwUpgradeCandidatePopup::_onUpgradeQualityLackSoul));
    bus->unregisterObserver(MESSAGE_UPGRADE_STAR_BY_PILL_SUCCESS, this,
                            KW_MESSAGE_SELECTOR(KwUpgradeCandidatePopup::_onUpgradeStarByPillSuccess));
    bus->unregisterObserver(MESSAGE_UPGRADE_CANDIDATE_CLOSE, this,
                            KW_MESSAGE_SELECTOR(KwUpgradeCandidatePopup::_onCloseMessage));
    bus->unregisterObserver(MESSAGE_RESTORE_QUALITY_SUCCESS, this,
                            KW_MESSAGE_SELECTOR(KwUpgradeCandidatePopup::RestoreQualitySuccess));
    KwWindow::onExit();
}

// Draws the three soul amounts the player holds under one container node, so that a redraw can
// drop the old set with a single removal.
void KwUpgradeCandidatePopup::_drawSoulBar()
{
    if (_soulBar) _soulBar->removeFromParentAndCleanup(true);
    _soulBar = engine::Node::create();
    KwPlayer* player = KwPlayer::shared();
    const struct {
        SOUL_TYPE type;
        // Horizontal centre of the bar; the three stand 60 apart, which is why they are scaled
        // down a little.
        float x;
    } places[] = {{SOUL_TYPE_HIGH, 295}, {SOUL_TYPE_MIDDLE, 355}, {SOUL_TYPE_LOW, 415}};
    for (const auto& place : places) {
        Sprite* bar = KwUIFactory::makeSoulBarByValue(place.type, player->getSoulAmountWithSoulType(place.type));
        bar->setScale(0.85f);
        bar->setPosition(Point(place.x, 60));
        _soulBar->addChild(bar);
    }
    addChild(_soulBar);
}

// Tells the tutorial first and closes afterwards. The guard covers both steps, since either may
// lead to the window losing its last reference.
void KwUpgradeCandidatePopup::closeWindow()
{
    engine::RetainGuard keep(this);
    KwMessageManager::shared()->postMessage(MESSAGE_TUTORIAL_UPGRADE_CANDIDATE_CLOSED, nullptr);
    KwWindow::closeWindow();
}

void KwUpgradeCandidatePopup::_onCloseControl(engine::Object*) { closeWindow(); }

// Reached when another upgrade window is built. That window sends the message from its init, so
// this one closes before the new one is pushed.
void KwUpgradeCandidatePopup::_onCloseMessage(void*) { closeWindow(); }

// Leaves for the selection popup. The current general is passed along so that the list leaves it
// out; from a rules page the ID is 0 and nobody is left out.
void KwUpgradeCandidatePopup::_openSelectCardPopup(engine::Object*)
{
    engine::RetainGuard keep(this);
    SELECT_GENERAL_POPUP_TYPE kind =
        (_type == UPGRADE_POPUP_TYPE_STAR_RULES || _type == UPGRADE_POPUP_TYPE_STAR)
            ? SELECT_GENERAL_POPUP_TYPE_UPGRADE_STAR
            : SELECT_GENERAL_POPUP_TYPE_UPGRADE_QUALITY;
    // The ID is copied before the window closes, and the popup is pushed after it, so that the
    // selection does not open on top of this window.
    unsigned generalID = _generalID;
    closeWindow();
    KwUIManager::shared()->pushPopupAtFront(KwSelectWuJiangPopup::popupWithType(kind, generalID));
}

// Hands over to the degradation window, which gets the general to be raised but no general
// selected yet. This window closes first and is not there to return to.
void KwUpgradeCandidatePopup::_onUpgradeStarByCard(engine::Object*)
{
    engine::RetainGuard keep(this);
    unsigned generalID = _generalID;
    closeWindow();
    KwUIManager::shared()->pushWindow(
        KwGeneralDegradationPopup::popupWithoutSelectedGeneral(generalID, DEGRADATION_POPUP_TYPE_UPGRADE_STAR));
}

// Asks before using pills on a general with a random skill. Without one the upgrade starts
// directly, and a general the player no longer holds makes the tap do nothing.
void KwUpgradeCandidatePopup::_onUpgradeStarByPillBtnClick(engine::Object*)
{
    const KwGeneralAttributes* owned = KwPlayer::shared()->getGeneralAttribute(_generalID);
    if (!owned) return;
    if (owned->randomSkillTypeID == 0) {
        _onUpgradeStarByPill(nullptr);
        return;
    }
    // Yes runs the same method as the direct way above; no is bound to an empty handler, so
    // nothing is started.
    KwUIManager::shared()->pushDialog(KwDialog::dialogWithText(
        text(10015124), KwDialog::YES_FRAME, this, KW_MENU_SELECTOR(KwUpgradeCandidatePopup::_onUpgradeStarByPill),
        KwDialog::NO_FRAME, this, KW_MENU_SELECTOR(VxLayer::doNothing)));
}

// Starts the request and leaves the window open. Success arrives as
// MESSAGE_UPGRADE_STAR_BY_PILL_SUCCESS, and the request is told whether a tutorial is running.
void KwUpgradeCandidatePopup::_onUpgradeStarByPill(engine::Object*)
{
    KwTutorialManager::shared()->hideTutorial();
    KwLogic::shared()->upgradeGeneralStarUsePillStart(_generalID, KwTutorialManager::shared()->isInTutorial());
}

// The answer comes as one of two messages: success replaces this window with the result popup,
// while too few souls only shows a notice and leaves the window open for another try.
void KwUpgradeCandidatePopup::_onUpgradeQualityBtnClick(engine::Object*)
{
    if (!_staticGeneral) return;
    KwLogic::shared()->upgradeGeneralQualityStart(_generalID);
}

// Unlike the card upgrade, this does not close the window first; the decomposition window is
// pushed while it is still open.
void KwUpgradeCandidatePopup::_onDieGeneralBtnClick(engine::Object*)
{
    KwUIManager::shared()->pushWindow(KwGeneralDegradationPopup::popup(DEGRADATION_POPUP_TYPE_DECOMPOSE));
}

// Goes through the manager's popPopup instead of closeWindow. The result pointer is a local taken
// from the message, and no member is touched after the pop.
void KwUpgradeCandidatePopup::_onUpgradeStarByPillSuccess(void* object)
{
    KwUpgradeGeneralResult* result = static_cast<KwUpgradeGeneralResult*>(object);
    KwUIManager::shared()->popPopup();
    KwUIManager::shared()->pushPopupAtFront(
        KwGeneralUpgradeResultPopup::popupWithTypeAndResult(UPGRADE_RESULT_POPUP_TYPE_STAR, result));
}

void KwUpgradeCandidatePopup::_onUpgradeQualitySuccess(void* object)
{
    engine::RetainGuard keep(this);
    // The cast is unchecked, so whoever posts this message must send a KwUpgradeGeneralResult. The
    // pointer is then passed on to the result popup.
    KwUpgradeGeneralResult* result = static_cast<KwUpgradeGeneralResult*>(object);
    closeWindow();
    KwUIManager::shared()->pushPopupAtFront(
        KwGeneralUpgradeResultPopup::popupWithTypeAndResult(UPGRADE_RESULT_POPUP_TYPE_QUALITY, result));
}

void KwUpgradeCandidatePopup::_onUpgradeQualityLackSoul(void*)
{
    KwMainUI::shared()->showNotice(10015111u, true, false);
}

void KwUpgradeCandidatePopup::RestoreQualitySuccess(void*)
{
    // The new window's 314 closes this one inside this very delivery.
    engine::RetainGuard keep(this);
    KwUIManager::shared()->pushWindow(KwUpgradeCandidatePopup::popupWithType(UPGRADE_POPUP_TYPE_STAR_RULES));
}
