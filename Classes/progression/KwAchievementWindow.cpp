/*
 * Shows the exploit ladder: a horizontal track with one award per step and the player's avatar
 * standing where their points put them. init() builds only the fixed frame and an empty scroll
 * layer. onEnter() subscribes to the refresh message and asks for fresh data, and the handler then
 * draws the subject, the points and the ladder from what KwPlayer holds. Each later answer redraws
 * these parts, so their nodes must not be kept by others between refreshes. Buttons open the
 * ranking and the tips popup.
 */
#include "progression/KwAchievementWindow.h"

#include <string>

#include "Engine.h"
#include "VxButton.h"
#include "VxScrollLayer.h"
#include "VxTouchableSpriteSimple.h"
#include "city/KwMainUI.h"
#include "data/KwMessageManager.h"
#include "data/KwPlayer.h"
#include "data/KwPlayerRecords.h"
#include "data/KwStaticFind.h"
#include "data/KwStaticInfo.h"
#include "data/KwStaticRecords.h"
#include "logic/KwLogic.h"
#include "progression/KwAchievementTipsPopup.h"
#include "progression/KwExploitRankListPopup.h"
#include "shell/KwDisplayHelper.h"
#include "shell/KwUIFactory.h"
#include "shell/KwUIManager.h"
#include "VxStatistic.h"

namespace {

// A background stretched across a wide screen.
engine::Sprite* stretched(const char* frame, float x, float y)
{
    engine::Sprite* sprite = KwUIFactory::makeSprite(frame, x, y);
    const float width = sprite->getContentSize().width;
    // Only the width is scaled, the height stays. If makeDIstance turned 480 into 568, the scale
    // would be 568 / 480, about 1.18. The check above the division keeps an empty sprite from
    // dividing by zero.
    if (width > 0) sprite->setScaleX(KwDisplayHelper::shared()->makeDIstance(width) / width);
    return sprite;
}

// The name text of the award's general, equipment or item record.
const char* awardName(const KwExploitAward* award)
{
    KwStaticInfo* tables = KwStaticInfo::shared();
    unsigned textID = 0;
    // The card type picks the table to search: 0 the generals, 1 and 2 (weapon and armor) the
    // equipment, 3 the items. With an unknown type or a missing record the text id stays 0.
    switch (award->cardType) {
    case 0:
        if (const KwGeneral* general = kwFindRecord(tables->generals(), award->typeID)) textID = general->name;
        break;
    case 1:
    case 2:
        if (const KwEquipment* equipment = kwFindRecord(tables->equipments(), award->typeID)) textID = equipment->name;
        break;
    case 3:
        if (const KwItem* item = kwItemRecord(award->typeID)) textID = item->name;
        break;
    default: break;
    }
    return tables->getTextByID(textID);
}

void greyCard(engine::Node* card, bool item)
{
    const engine::Color3B grey(130, 130, 130);
    // Only direct children are tinted. An item card has all its sprites greyed; the other cards go
    // by tag, 701 to 708 for sprites and 709 and 710 for bitmap labels, so these ranges must match
    // the tags the card's children carry. The casts pass over children of another class.
    for (engine::Node* child : card->getChildren()) {
        if (item) {
            if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) sprite->setColor(grey);
            continue;
        }
        const int tag = child->getTag();
        if (tag >= 701 && tag <= 708) {
            if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) sprite->setColor(grey);
        } else if (tag == 709 || tag == 710) {
            if (auto* label = dynamic_cast<engine::LabelBMFont*>(child)) label->setColor(grey);
        }
    }
}

} // namespace

KwAchievementWindow* KwAchievementWindow::create()
{
    KwAchievementWindow* window = new KwAchievementWindow();
    // A window that fails to build is deleted here, before autorelease, so it is not released a
    // second time; callers must expect null.
    if (!window->init()) {
        delete window;
        return nullptr;
    }
    window->autorelease();
    return window;
}

std::string KwAchievementWindow::cutAtCharacter(const std::string& text, std::size_t limit)
{
    // The limit counts bytes, not characters. A text of exactly that size is returned whole, so
    // text[limit] below is always a valid index.
    if (text.size() <= limit) return text;
    // With limit 4 and two characters of three bytes each, text[4] is a continuation byte, and so
    // the end steps back to 3, the first byte of the second character. The result is the first
    // character alone, never a broken one.
    std::size_t end = limit;
    // Step back over continuation bytes so that the cut falls before a character's first byte.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

bool KwAchievementWindow::init()
{
    setIsAutoAdjustWideScreen(false);
    // The ZG_ frames below are looked up by name, so their sheet is requested before any sprite is
    // made.
    use("TP/ZG.plist");
    if (!KwWindow::init(KwUIManager::shared()->allocateTouchPriority(), false)) return false;
    KwDisplayHelper* display = KwDisplayHelper::shared();

    engine::Sprite* ground = stretched("ZG_bg.png", display->convertPositionX(240, 240), 0);
    ground->setAnchorPoint(engine::Point(0.5f, 0));
    addChild(ground, 0);
    addChild(stretched("ZG_bg_02.png", display->convertPositionX(241, 240), 152), 0);

    engine::Sprite* bar = engine::Sprite::createWithSpriteFrameName("main_scrollbar.png");
    bar->setVisible(false);
    // The layer stays empty until _drawScrollLayer fills it. It is as wide as the stretched
    // screen, 480 units before widening.
    _scroll = VxScrollLayer::horizontalScrollLayerWithSize(engine::Size(display->makeDIstance(480), 206),
                                                           getTouchPriority(), bar, true, true);
    _scroll->setAnchorPoint(engine::Point(0, 0));
    _scroll->setPosition(0, 49);
    addChild(_scroll, 0);

    // These pieces share the z order of _scroll and are added after it, so they are drawn over the
    // ladder and cover its edges while it scrolls.
    addChild(KwUIFactory::makeSprite("ZG_bg_message.png", display->convertPositionX(240, 240), 25), 0);
    addChild(stretched("ZG_bg_03.png", display->convertPositionX(240, 240), 245), 0);
    engine::Sprite* flipped = stretched("ZG_bg_03.png", 240, 59);
    flipped->setFlipY(true);
    addChild(flipped, 0);

    VxButton* rank = VxButton::buttonWithSize(engine::Size(77, 35), getTouchPriority(), this,
                                              KW_MENU_SELECTOR(KwAchievementWindow::_openExploitRankListPopup), 1.2f);
    engine::Sprite* rankPicture = engine::Sprite::createWithSpriteFrameName("ZG_btn_paihangbang.png");
    rankPicture->setAnchorPoint(engine::Point(0, 0));
    rank->addChild(rankPicture);
    rank->setPosition(398, 278);
    addChild(rank, 0);

    addChild(KwUIFactory::makeSprite("ZG_words_01.png", 54, 274), 0);
    addChild(KwUIFactory::makeSprite("ZG_words_02.png", 251, 274), 0);
    addChild(KwUIFactory::makeSprite("main_bar_zhangong.png", 320, 274), 0);
    return true;
}

void KwAchievementWindow::onEnter()
{
    KwWindow::onEnter();
    // The observer is registered before the request starts, so the answer cannot come in unheard.
    KwMessageManager::shared()->registerObserver(
        MESSAGE_REFRESH_EXPLOIT_INFO_SUCCESS, this, KW_MESSAGE_SELECTOR(KwAchievementWindow::_onRefreshExploitInfoSuccesss));
    KwLogic::shared()->refreshExploitInfoStart();
    KwMessageManager::shared()->postMessage(MESSAGE_TUTORIAL_ACHIEVEMENT_OPENED, nullptr);
}

void KwAchievementWindow::onExit()
{
    // This mirrors the registration in onEnter() with the same message, target and selector.
    // Without it the manager would keep a pointer to a window that may be gone.
    KwMessageManager::shared()->unregisterObserver(
        MESSAGE_REFRESH_EXPLOIT_INFO_SUCCESS, this, KW_MESSAGE_SELECTOR(KwAchievementWindow::_onRefreshExploitInfoSuccesss));
    KwWindow::onExit();
}

void KwAchievementWindow::_onRefreshExploitInfoSuccesss(void*)
{
    _drawThemeAndExpoitLbl();
    _drawScrollLayer();
}

void KwAchievementWindow::_drawThemeAndExpoitLbl()
{
    KwPlayer* player = KwPlayer::shared();
    // Each answer makes both labels anew, so the earlier ones are removed first; otherwise the old
    // and new text would lie on top of each other.
    if (_subjectLabel) _subjectLabel->removeFromParentAndCleanup(true);
    _subjectLabel = engine::LabelTTF::create(cutAtCharacter(player->exploitSubject, SUBJECT_LIMIT), "Arial", 13);
    _subjectLabel->setAnchorPoint(engine::Point(0, 0.5f));
    _subjectLabel->setPosition(86, 274);
    addChild(_subjectLabel, 0);
    if (_exploitLabel) _exploitLabel->removeFromParentAndCleanup(true);
    char text[16];
    // Sixteen bytes are enough: the longest int takes 11 characters and the closing zero.
    snprintf(text, sizeof text, "%d", static_cast<int>(player->exploit));
    _exploitLabel = engine::LabelBMFont::create(text, "Font/white_24.fnt");
    _exploitLabel->setAnchorPoint(engine::Point(0.5f, 0.5f));
    _exploitLabel->setPosition(324, 274);
    addChild(_exploitLabel, 0);
}

engine::Node* KwAchievementWindow::_makeAwardItemNode(const KwExploitAward* award)
{
    // The node's origin is the award's point on the track. The flag stands above it; the plate,
    // the card and the name line hang below at negative y, so _drawScrollLayer has only to place
    // the node.
    const unsigned points = KwPlayer::shared()->exploit;
    engine::Node* node = engine::Node::create();
    // Reaching the threshold exactly counts as reached: 500 points against 500 shows the second
    // flag, 499 the first. The tap area below uses the same rule.
    node->addChild(KwUIFactory::makeSprite(points < award->exploit ? "ZG_flag_01.png" : "ZG_flag_02.png", 7, 27), 0, FLAG_TAG);
    engine::Sprite* pointer = KwUIFactory::makeSprite("ZG_icon_triangle_02.png", 0, 0);
    pointer->setAnchorPoint(engine::Point(0.5f, 1));
    node->addChild(pointer);
    node->addChild(KwUIFactory::makeSprite("ZG_bg_01.png", 0, -19));
    char text[100];
    snprintf(text, sizeof text, "%d", static_cast<int>(award->exploit));
    engine::LabelBMFont* threshold = engine::LabelBMFont::create(text, "Font/white_24.fnt");
    threshold->setPosition(0, -19);
    node->addChild(threshold);

    engine::Node* card = nullptr;
    switch (award->cardType) {
    case 0: card = KwUIFactory::makeGeneralCardNormal(0, true, award->typeID, false, true, true); break;
    case 1: card = KwUIFactory::makeEquipmentCardNormal(0, EQUIPMENT_TYPE_WEAPON, true, award->typeID, false); break;
    case 2: card = KwUIFactory::makeEquipmentCardNormal(0, EQUIPMENT_TYPE_ARMOR, true, award->typeID, false); break;
    case 3: card = KwUIFactory::makeItemCardNormal(award->typeID, false); break;
    default: break; // an unknown kind shows its flag, plate and line without a card
    }
    if (card) {
        card->setPosition(0, -75);
        node->addChild(card, 0, CARD_TAG);
    }
    snprintf(text, sizeof text, "%s ×%d", awardName(award), static_cast<int>(award->amount));
    engine::LabelTTF* line = engine::LabelTTF::create(text, "Arial", 12);
    line->setPosition(0, -128);
    node->addChild(line, 0, LINE_TAG);

    // The tap area exists only for an award that is reached and not yet marked; other cards do not
    // react.
    if (!award->marked && award->exploit <= points) {
        VxTouchableSpriteSimple* tap = VxTouchableSpriteSimple::touchableLayerWithSize(
            engine::Size(90, 90), getTouchPriority(), this, KW_MENU_SELECTOR(KwAchievementWindow::_onCardReceivedSoonClick));
        tap->setPosition(0, -75);
        node->addChild(tap, 0, TAP_TAG);
    }
    if (award->marked) {
        node->addChild(KwUIFactory::makeSprite("ZG_icon_03.png", -8, -50), 0, RECEIVED_MARK_TAG);
        // The card is null for an unknown kind, which still gets its mark. Item cards are greyed
        // in their own way, hence the second argument.
        if (card) greyCard(card, award->cardType == 3);
    }
    return node;
}

void KwAchievementWindow::_drawScrollLayer()
{
    engine::Node* content = _scroll->_internalNode;
    // A later answer draws the ladder afresh rather than over the earlier one.
    content->removeAllChildrenWithCleanup(true);
    KwPlayer* player = KwPlayer::shared();
    const std::vector<KwExploitAward*>& awards = player->exploitAwards;
    const unsigned n = static_cast<unsigned>(awards.size());
    const engine::Point origin(TRACK_X, TRACK_Y);

    engine::Sprite* track = engine::Sprite::createWithSpriteFrameName("ZG_progress.png");
    const float width = track->getContentSize().width;
    // One award takes a tenth of the track picture. Step and length are cut to whole units
    // separately, so they can drift apart: with a picture 333 wide and 10 awards the step is 33
    // and the length 333, which puts the last award at 330, 3 short of the end.
    const float step = static_cast<float>(static_cast<int>(width * 0.1f));
    const float length = static_cast<float>(static_cast<int>(width * n * 0.1f));
    track->setScaleX(n * 0.1f);
    track->setAnchorPoint(engine::Point(0, 0.5f));
    track->setPosition(origin);
    content->addChild(track, 1, TRACK_TAG);
    engine::Sprite* start = KwUIFactory::makeSprite("ZG_icon_triangle_01.png", origin.x, origin.y - 9);
    start->setAnchorPoint(engine::Point(0.5f, 1));
    content->addChild(start);
    engine::Sprite* leftCap = KwUIFactory::makeSprite("ZG_bg_04.png", origin.x + 0.5f, origin.y - 0.4f);
    // The left cap is anchored at its right edge and the right cap at its left, each pushed half a
    // unit into the track so that no gap shows at the joints.
    leftCap->setAnchorPoint(engine::Point(1, 0.5f));
    content->addChild(leftCap, 2);
    engine::Sprite* rightCap = KwUIFactory::makeSprite("ZG_bg_05.png", origin.x + length - 0.5f, origin.y);
    rightCap->setAnchorPoint(engine::Point(0, 0.5f));
    content->addChild(rightCap, 2, END_CAP_TAG);

    VxButton* more = VxButton::buttonWithSpriteFrameName("ZG_btn_huodegengduo.png", getTouchPriority(), this,
                                                         KW_MENU_SELECTOR(KwAchievementWindow::_openAchievementTipsPopup),
                                                         1.2f);
    more->setPosition(33, 72);
    content->addChild(more, 3);

    const unsigned points = player->exploit;
    int reached = -1; // the first award whose threshold is at least the points
    for (unsigned i = 0; i < n; ++i) {
        engine::Node* card = _makeAwardItemNode(awards[i]);
        // The first award stands one full step from the origin, leaving the stretch before it for
        // a player with fewer points than the first threshold.
        card->setPosition(origin.x + step * (i + 1), origin.y - 9);
        content->addChild(card, 2, AWARD_TAG_BASE + static_cast<int>(i));
        // The last award gets two lights, at z orders 0 and 1, so both stay behind its card at 2.
        if (i + 1 == n) {
            content->addChild(KwUIFactory::makeSprite("ZG_cardbg_light_02.png", card->getPositionX(), card->getPositionY() - 42), 0);
            content->addChild(KwUIFactory::makeSprite("ZG_card_light.png", card->getPositionX(), card->getPositionY() - 75), 1);
        }
        // The search takes the awards in the order the list holds them, and nothing here sorts it;
        // the ladder reads correctly when thresholds rise from left to right.
        if (reached < 0 && awards[i]->exploit >= points) reached = static_cast<int>(i);
    }

    float base = 0;
    float share = 0;
    unsigned animation = 0;
    // No threshold is at or above the points, or there are no awards at all: the avatar stands at
    // the end of the track, with animation 3 instead of 0.
    if (reached < 0) {
        base = static_cast<float>(static_cast<int>(origin.x + length));
        animation = 3;
    } else {
        const unsigned c = static_cast<unsigned>(reached);
        const unsigned threshold = awards[c]->exploit;
        // An exact hit puts the avatar at that award's own step, and share stays 0.
        if (threshold == points) {
            base = static_cast<float>(static_cast<int>(origin.x + step * (c + 1)));
        } else if (c > 0) {
            // Every award before c has a threshold below the points, and this one lies above them,
            // so neither unsigned difference can wrap and the divisor is not zero. With thresholds
            // 100 and 300 and 150 points, c is 1, base is one step from the origin and share is 50
            // / 200 = 0.25.
            const unsigned before = awards[c - 1]->exploit;
            base = static_cast<float>(static_cast<int>(origin.x + step * c));
            share = static_cast<float>(points - before) / static_cast<float>(threshold - before);
        } else {
            // Below the first threshold the share counts from zero: 40 points of 100 put the
            // avatar 0.4 of a step along.
            base = static_cast<float>(static_cast<int>(origin.x));
            share = static_cast<float>(points) / static_cast<float>(threshold);
        }
    }
    // The 7 added here equals the offset of the flag within an award node, so on an exact hit the
    // avatar stands in line with that flag.
    const float avatarX = step * share + base + 7;
    // Both the avatar and its animation may be missing. The arrow and the points are placed from
    // avatarX, not from the sprite, so they appear either way.
    if (engine::Sprite* avatar = player->getAvatarSprite()) {
        avatar->setScale(0.6f);
        avatar->setAnchorPoint(engine::Point(0.5f, 0));
        avatar->setPosition(avatarX, origin.y - 8);
        if (engine::Animation* walk = player->getAvatarAnimation(animation))
            avatar->runAction(engine::RepeatForever::create(engine::Animate::create(walk)));
        content->addChild(avatar, 3, AVATAR_TAG);
    }
    // The arrow sits left of the avatar and the number left of the arrow. Both are anchored at
    // their right edge, so a longer number grows away from the avatar instead of into it.
    engine::Sprite* arrow = KwUIFactory::makeSprite("ZG_forward.png", avatarX - 10, origin.y);
    arrow->setAnchorPoint(engine::Point(1, 0.5f));
    content->addChild(arrow, 3, ARROW_TAG);
    char text[16];
    snprintf(text, sizeof text, "%d", static_cast<int>(points));
    engine::LabelBMFont* label = engine::LabelBMFont::create(text, "Font/white_24.fnt");
    label->setScale(0.8f);
    label->setAnchorPoint(engine::Point(1, 0.5f));
    label->setPosition(arrow->getPositionX() - 14, origin.y);
    content->addChild(label, 3, TRACK_POINTS_TAG);
    // The size has to be set before calculateScrollBar() runs. It grows by a tenth of the picture
    // for each award, with 108 more as room around the track.
    content->setContentSize(engine::Size(width * 0.1f * n + 108, 208));
    _scroll->calculateScrollBar();
}

void KwAchievementWindow::_openExploitRankListPopup(engine::Object*)
{
    KwUIManager::shared()->pushPopupAtFront(KwExploitRankListPopup::popup());
}

void KwAchievementWindow::_openAchievementTipsPopup(engine::Object*)
{
    VxStatistic::shared()->logEvent("ui_exploit_knowmore");
    KwUIManager::shared()->pushPopupAtFront(KwAchievementTipsPopup::popup());
}

void KwAchievementWindow::_onCardReceivedSoonClick(engine::Object*)
{
    KwMainUI::shared()->showNotice(SOON_TEXT, true, false);
}
