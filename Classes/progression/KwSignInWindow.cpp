/*
 * Shows a seven-day sign-in board, with a slot for each day and a detail panel for the selected
 * one. Opening it sends a request; the success message then redraws the board from the records in
 * KwPlayer. If a record is marked as just taken, its card flies to the bag first, and
 * _onCardAnimaEnd shows the award dialog and redraws everything. While _animating is set, closing,
 * selecting a day and going to the bag are ignored. The slots and the detail panel are thrown away
 * and rebuilt on each redraw, so pointers to their children must not be kept.
 */
#include "progression/KwSignInWindow.h"

#include <string>

#include "Engine.h"
#include "VxButton.h"
#include "VxTouchableSpriteSimple.h"
#include "bag/KwBagWindow.h"
#include "data/KwMessageManager.h"
#include "data/KwPlayer.h"
#include "data/KwPlayerRecords.h"
#include "data/KwStaticFind.h"
#include "data/KwStaticInfo.h"
#include "data/KwStaticRecords.h"
#include "logic/KwLogic.h"
#include "shell/KwDialog.h"
#include "shell/KwDisplayHelper.h"
#include "shell/KwUIFactory.h"
#include "shell/KwUIManager.h"

namespace {

// Index 0 is day 1. The first six slots form a ring and the seventh stands in its middle. The
// slots, the glow and the start of the card's flight use these same points.
const engine::Point kSlots[] = {{135, 244}, {211, 194}, {211, 112}, {135, 69}, {53, 112}, {53, 194}, {132, 153}};
const char* const kDayPictures[] = {"QD_yinbi.png",       "QD_shengjidan.png", "QD_juexingfu.png", "QD_zhuangbei.png",
                                    "QD_jianghunbao.png", "QD_wujiangbao.png", "QD_yuanbao.png"};
const engine::Color3B kRed(200, 7, 0);

// Null means the player has no record for that day, which the callers treat as an award not yet
// received. The record belongs to the player and must not be freed here.
KwSignAwardAttributes* recordOf(unsigned day)
{
    const std::map<unsigned, KwSignAwardAttributes*>& records = KwPlayer::shared()->signAwards;
    auto found = records.find(day);
    return found != records.end() ? found->second : nullptr;
}

engine::LabelBMFont* fontLabel(const std::string& text, const char* font, float x, float y)
{
    engine::LabelBMFont* label = engine::LabelBMFont::create(text, font);
    label->setPosition(x, y);
    return label;
}

// The item's picture, or null when the tables name none.
engine::Sprite* itemPicture(unsigned typeID)
{
    // The name may be null or empty, and both count as no picture, so callers have to test the
    // result.
    const char* frame = KwStaticInfo::shared()->getItemAvatarImgName(typeID);
    if (!frame || !*frame) return nullptr;
    return engine::Sprite::createWithSpriteFrameName(frame);
}

// The name text of an item record, or null when the table lacks the item.
const char* itemName(unsigned typeID)
{
    const KwItem* item = kwItemRecord(typeID);
    return item ? KwStaticInfo::shared()->getTextByID(item->name) : nullptr;
}

// Also used for the number of signs, not just for days.
std::string daysText(unsigned days)
{
    char text[16];
    snprintf(text, sizeof text, "%u", days);
    return text;
}

} // namespace

engine::Point KwSignInWindow::slotPosition(unsigned day)
{
    // Days count from 1. Anything outside 1 to 7, such as 0 or 8, gives a default point instead of
    // reading past the table.
    return day >= 1 && day <= 7 ? kSlots[day - 1] : engine::Point();
}

KwSignInWindow* KwSignInWindow::create()
{
    KwSignInWindow* window = new KwSignInWindow();
    if (!window->init()) {
        // A window that failed to initialise has not been handed to autorelease yet, so it is
        // deleted directly.
        delete window;
        return nullptr;
    }
    window->autorelease();
    return window;
}

bool KwSignInWindow::init()
{
    if (!KwWindow::init(KwUIManager::shared()->allocateTouchPriority(), false)) return false;
    use(KwDisplayHelper::shared()->isIphone5() ? "TP-iphone5/QD.plist" : "TP/QD.plist");
    KwPlayer* player = KwPlayer::shared();

    engine::Sprite* background = engine::Sprite::createWithSpriteFrameName("QD_bg_qiandaojiangli_nor.png");
    // Anchored at the middle of its lower edge, the background stands on the bottom of the window
    // whatever its height.
    background->setAnchorPoint(engine::Point(0.5f, 0));
    background->setPosition(240, 0);
    addChild(background);

    engine::LabelBMFont* seven = fontLabel("7", "Font/white_qiandao.fnt", 393, 247);
    seven->setColor(kRed);
    addChild(seven);
    // Left empty because the number of signs is filled in when the server's answer is handled.
    _signCountLabel = fontLabel("", "Font/white_qiandao.fnt", 374, 247);
    _signCountLabel->setColor(kRed);
    addChild(_signCountLabel);
    const unsigned left = player->signRemainSec;
    // Full days are counted and capped at 9, so the label keeps one digit: 200000 seconds read 2,
    // and 863999 or more read 9.
    _daysLeftLabel = fontLabel(daysText(left > 863999 ? 9 : left / 86400), "Font/white_qiandao.fnt", 382, 262);
    _daysLeftLabel->setColor(kRed);
    addChild(_daysLeftLabel);

    // The slots and the detail panel do not exist until the answer to this request is handled in
    // _onGetSignInfoSueccess.
    KwLogic::shared()->getSignInInfoStart();

    _bagButton = VxButton::buttonWithSpriteFrameName("QD_btn_qubaoguoshouhuo_nor.png", getTouchPriority(), this,
                                                     KW_MENU_SELECTOR(KwSignInWindow::_goBag), 1.2f);
    _bagButton->setPosition(360, 49);
    engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName("QD_icon_baoguo_nor.png");
    icon->setPosition(31, 29);
    // Tagged so that _onCardAnimaEnd can find the icon and make it bounce when the card arrives.
    _bagButton->addChild(icon, 0, BAG_ICON_TAG);
    addChild(_bagButton, 38);
    return true;
}

void KwSignInWindow::onEnter()
{
    KwWindow::onEnter();
    // The window listens only between onEnter and onExit. The message, target and selector given
    // here must match those in onExit, or the observer would stay registered.
    KwMessageManager::shared()->registerObserver(MESSAGE_GET_SIGN_INFO_SUCCESS, this,
                                                 KW_MESSAGE_SELECTOR(KwSignInWindow::_onGetSignInfoSueccess));
}

void KwSignInWindow::onExit()
{
    // Unregistered before the base class leaves, so that a late answer does not call a window that
    // is gone.
    KwMessageManager::shared()->unregisterObserver(MESSAGE_GET_SIGN_INFO_SUCCESS, this,
                                                   KW_MESSAGE_SELECTOR(KwSignInWindow::_onGetSignInfoSueccess));
    KwWindow::onExit();
}

void KwSignInWindow::closeWindow()
{
    // Closing during the flight would end the card's action before _onCardAnimaEnd could show the
    // award.
    if (_animating) return;
    KwWindow::closeWindow();
}

void KwSignInWindow::_onGetSignInfoSueccess(void*)
{
    // The list comes first because it sets both _selectedDay and _animating, which the last line
    // of this method reads.
    _drawSignAwardList();
    KwPlayer* player = KwPlayer::shared();
    const unsigned left = player->signRemainSec;
    // Zero is handled apart because subtracting 1 from an unsigned 0 would wrap to a huge number.
    // Taking one second off makes an exact day count as the one before: 172800 seconds read 1, and
    // 172801 read 2.
    _daysLeftLabel->setString(daysText(left == 0 ? 0 : (left - 1) / 86400));
    _signCountLabel->setString(daysText(player->signTimes));
    // During a flight the details wait for _onCardAnimaEnd, which draws them once the card has
    // landed.
    if (!_animating) _drawAwardDetails(_selectedDay);
}

void KwSignInWindow::_drawSignAwardList()
{
    // Dropping the old node also removes the glow, which hangs on it rather than on a slot. The
    // new node must be in place before the loop, since making a highlighted slot adds a glow to
    // it.
    if (_slots) _slots->removeFromParentAndCleanup(true);
    _slots = engine::Node::create();
    addChild(_slots);
    const unsigned signs = KwPlayer::shared()->signTimes;
    for (unsigned d = 1; d <= 7; ++d) {
        KwSignAwardAttributes* record = recordOf(d);
        AWARD_NODE_TYPE look = record && record->isSigned ? AWARD_NODE_TYPE_RECEIVED : AWARD_NODE_TYPE_NOT_RECEIVED;
        // Clearing justTaken in the player's own record makes the flight run once, even if the
        // list is redrawn meanwhile. The slot is highlighted during the flight; the redraw at its
        // end finds isSigned set and stamps it as received.
        if (record && record->justTaken) {
            look = AWARD_NODE_TYPE_HIGHLIGHTED;
            _animating = true;
            _playCardAnima(record->typeID, kSlots[d - 1]);
            record->justTaken = false;
            record->isSigned = true;
            _selectedDay = d;
        }
        // Highlights the next day to sign: with two signs and no flight, that is day 3. If day 3
        // was just taken, _animating was set on its turn, so day 4 has to wait for the redraw
        // after the flight. After seven signs no day qualifies and the selection stays as it was.
        if (d == signs + 1 && !_animating && signs != 7) {
            _selectedDay = d;
            look = AWARD_NODE_TYPE_HIGHLIGHTED;
        }
        _looks[d - 1] = look;
        engine::Node* slot = _makeAwardItemNodeWithTypeAndSignsID(look, d);
        slot->setPosition(kSlots[d - 1]);
        _slots->addChild(slot, 5, DAY_TAG_BASE + static_cast<int>(d));
        VxTouchableSpriteSimple* area = VxTouchableSpriteSimple::touchableLayerWithSize(
            engine::Size(55, 55), getTouchPriority(), this, KW_MENU_SELECTOR(KwSignInWindow::_onSignItemSelected));
        // The touch area carries the bare day number, which _onSignItemSelected reads back, while
        // the slot itself is tagged with DAY_TAG_BASE added.
        area->setTag(static_cast<int>(d));
        slot->addChild(area);
    }
}

engine::Node* KwSignInWindow::_makeAwardItemNodeWithTypeAndSignsID(AWARD_NODE_TYPE look, unsigned day)
{
    engine::Node* node = engine::Node::create();
    node->addChild(engine::Sprite::createWithSpriteFrameName(day == 7 ? "QD_bar_dajiangxiacilingquyuankuang_nor.png"
                                                                      : "QD_bar_xiacilingquyuankuang_nor.png"),
                   2);
    // The remainder keeps the index within the seven pictures: day 1 gives 0 and day 7 gives 6.
    engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(kDayPictures[(day - 1) % 7]);
    picture->setScale(0.87f);
    node->addChild(picture, 3, PICTURE_TAG);
    if (look == AWARD_NODE_TYPE_HIGHLIGHTED && _slots) {
        engine::Sprite* glow = engine::Sprite::createWithSpriteFrameName("QD_bg_dajiangfaguangtexiao_nor.png");
        // The glow is added to the list node, so it needs the slot's full position, raised by 12.
        // At order 3 it lies behind the slots, which stand at 5.
        glow->setPosition(kSlots[(day - 1) % 7].x, kSlots[(day - 1) % 7].y + 12);
        _slots->addChild(glow, 3, GLOW_TAG);
    } else if (look == AWARD_NODE_TYPE_NOT_RECEIVED) {
        // A day not yet received keeps its picture, but in grey; the highlighted day gets neither
        // the grey nor the stamp.
        picture->setGreyScale(true);
    } else if (look == AWARD_NODE_TYPE_RECEIVED) {
        node->addChild(engine::Sprite::createWithSpriteFrameName("QD_lbl_yilingqu_01.png"), 4, STAMP_TAG);
    }
    return node;
}

// Draws the day's award options and below them either how many signs are missing or a received
// mark. A day the table lacks has no title and no options but still gets that lower part.
void KwSignInWindow::_drawAwardDetails(unsigned day)
{
    if (_detail) _detail->removeFromParentAndCleanup(true);
    _detail = engine::Node::create();
    addChild(_detail);
    KwStaticInfo* tables = KwStaticInfo::shared();
    const KwSign* sign = tables->getSignInfoBySignID(day);
    KwSignAwardAttributes* record = recordOf(day);
    if (sign) _detail->addChild(fontLabel(tables->getTextByID(sign->title), "Font/white_qiandao.fnt", 358, 213));

    const std::size_t n = sign ? sign->awards.size() : 0;
    bool matched = false;
    // Runs from the last option to the first, so that at k 0 it is known whether another one
    // matched. Of three options with a match at index 1, only that one is ticked; with no match at
    // all, index 0 gets the tick. Testing before decrementing also makes an empty list end at once
    // without the unsigned index wrapping.
    for (std::size_t k = n; k-- > 0;) {
        const KwSignAward& option = sign->awards[k];
        // The options stand 53 points apart, at x 304, 357, 410 and so on.
        const float x = 304 + 53.0f * k;
        // Without a record all options are drawn bright, as any of them may still come. With one,
        // the ticked option stays bright and the others are dimmed.
        bool plain = !record;
        if (record) {
            const bool same = option.typeID == record->typeID && option.amount == record->amount;
            // A record that matches no option ticks the first one.
            if (same || (k == 0 && !matched)) {
                plain = true;
                matched = true;
                engine::Sprite* tick = engine::Sprite::createWithSpriteFrameName("QD_icon_duigou_nor.png");
                tick->setPosition(x, 117);
                _detail->addChild(tick, 5, TICK_TAG_BASE + static_cast<int>(k));
            }
        }
        if (engine::Sprite* picture = itemPicture(option.typeID)) {
            picture->setPosition(x, 175);
            picture->setScale(0.54f);
            // An opacity of 153 out of 255 is 60 percent.
            if (!plain) picture->setOpacity(153);
            _detail->addChild(picture, 3);
        }
        engine::Sprite* tag = engine::Sprite::createWithSpriteFrameName(plain ? "QD_lbl_wupinbiaoqian_01.png"
                                                                             : "QD_lbl_wupinbiaoqian_02.png");
        tag->setPosition(x, 160);
        _detail->addChild(tag, 2, OPTION_TAG_BASE + static_cast<int>(k));
        if (const char* name = itemName(option.typeID)) {
            engine::LabelBMFont* label = fontLabel(name, "Font/white_cardname_24.fnt", x, 145);
            label->setScale(0.7f);
            _detail->addChild(label, 4);
        }
        char amount[24];
        snprintf(amount, sizeof amount, "× %d", static_cast<int>(option.amount));
        engine::LabelBMFont* count = fontLabel(amount, "Font/white_information.fnt", x, 133);
        count->setScale(0.85f);
        _detail->addChild(count, 4);
    }

    if (!record) {
        engine::Sprite* condition = engine::Sprite::createWithSpriteFrameName("QD_lbl_lingqutiaojian_nor.png");
        condition->setPosition(360, 92);
        _detail->addChild(condition, 5, CONDITION_TAG);
        char needed[16];
        // Shows how many signs are still needed: day 5 with two signs done gives 3. Both values
        // become signed before the subtraction, so it cannot wrap as an unsigned one would.
        snprintf(needed, sizeof needed, "%d", static_cast<int>(day) - static_cast<int>(KwPlayer::shared()->signTimes));
        engine::LabelBMFont* label = fontLabel(needed, "Font/white_information.fnt", 319, 86);
        label->setColor(kRed);
        _detail->addChild(label, 6, NEEDED_TAG);
    } else {
        engine::Sprite* received = engine::Sprite::createWithSpriteFrameName("QD_lbl_yilingqu_02.png");
        received->setPosition(370, 89);
        _detail->addChild(received, 5, RECEIVED_TAG);
    }
}

// Flies the award card from its slot to the middle of the screen and on to the bag. The caller
// sets _animating beforehand, and _onCardAnimaEnd clears it.
void KwSignInWindow::_playCardAnima(unsigned itemTypeID, const engine::Point& from)
{
    engine::Node* card = KwUIFactory::makeItemCardNormal(itemTypeID, true);
    card->setPosition(from);
    // The card waits hidden for a second at a tenth of its size, then appears and grows on its way
    // to the middle.
    card->setVisible(false);
    card->setScale(0.1f);
    // Order 100 keeps the card above the bag button, which stands at 38.
    addChild(card, 100, CARD_TAG);
    const float bagX = KwDisplayHelper::shared()->convertPositionX(360, 240) - 32;
    // The steps last 2.71 s in all, counting the first second of waiting. The last flight turns
    // the card 1800 degrees, which is five full turns. The callback comes before RemoveSelf, so
    // the card still exists while it runs.
    card->runAction(engine::Sequence::create(
        {engine::DelayTime::create(1.0f), engine::Show::create(),
         engine::Spawn::create(engine::ScaleTo::create(0.44f, 1.0f), engine::MoveTo::create(0.44f, engine::Point(240, 150))),
         engine::DelayTime::create(0.05f), engine::ScaleTo::create(0.17f, 1.2f), engine::ScaleTo::create(0.15f, 1.0f),
         engine::ScaleTo::create(0.13f, 1.1f), engine::ScaleTo::create(0.12f, 1.0f), engine::DelayTime::create(0.2f),
         engine::Spawn::create(engine::ScaleTo::create(0.45f, 0.15f), engine::MoveTo::create(0.45f, engine::Point(bagX, 63)),
                               engine::RotateBy::create(0.45f, 1800)),
         engine::CallFuncN::create(this, KW_CALLFUNCN_SELECTOR(KwSignInWindow::_onCardAnimaEnd)),
         engine::RemoveSelf::create()}));
}

// Shows the award in a dialog and gives the board back to the player. The award is read through
// _selectedDay, which still names the day just signed; the redraw at the end may move it to the
// next day.
void KwSignInWindow::_onCardAnimaEnd(engine::Node*)
{
    engine::Node* body = engine::Node::create();
    engine::LabelBMFont* caption = engine::LabelBMFont::create("本次签到获得", "Font/white_qiandao.fnt");
    caption->setScale(0.7f);
    caption->setAnchorPoint(engine::Point(0, 0.5f));
    caption->setPosition(159, 165);
    // The day's record may have been replaced meanwhile: then the caption shows alone.
    if (KwSignAwardAttributes* record = recordOf(_selectedDay)) {
        engine::Sprite* picture = itemPicture(record->typeID);
        // Holds the x at which the next piece starts. With left-edge anchors that is position plus
        // scaled width plus a gap: a caption 200 wide at 159 gives 159 + 140 + 3 = 302. Without a
        // picture the amount follows the caption directly.
        float after = caption->getPositionX() + caption->getContentSize().width * caption->getScale() + 3;
        if (picture) {
            picture->setScale(0.55f);
            picture->setAnchorPoint(engine::Point(0, 0.5f));
            picture->setPosition(after, 166);
            body->addChild(picture);
            after = picture->getPositionX() + picture->getContentSize().width * picture->getScale() + 1;
        }
        body->addChild(caption);
        char amount[24];
        snprintf(amount, sizeof amount, "×%d", static_cast<int>(record->amount));
        engine::LabelBMFont* count = engine::LabelBMFont::create(amount, "Font/white_qiandao.fnt");
        count->setScale(0.6f);
        count->setAnchorPoint(engine::Point(0, 0.5f));
        count->setPosition(after, 165);
        body->addChild(count);
    } else {
        body->addChild(caption);
    }
    engine::Sprite* background = engine::Sprite::createWithSpriteFrameName("QD_bg_gongxini_nor.png");
    background->setPosition(240, 203);
    body->addChild(background);
    // The button's handler does nothing because the award is already in the player's records; the
    // dialog merely reports it.
    KwUIManager::shared()->pushDialog(KwDialog::dialogWithNode(body, "main_btn_queding.png", this,
                                                               KW_MENU_SELECTOR(VxLayer::doNothing), nullptr, nullptr,
                                                               nullptr));
    if (engine::Node* icon = _bagButton->getChildByTag(BAG_ICON_TAG))
        icon->runAction(engine::Sequence::create(engine::ScaleTo::create(0.22f, 1.2f), engine::ScaleTo::create(0.21f, 1.0f)));
    // The flag has to be cleared before the redraw, as the list does not highlight the next day
    // while it is set. After signing day 3, the board now selects day 4 and the panel shows its
    // options.
    _animating = false;
    _drawSignAwardList();
    _drawAwardDetails(_selectedDay);
}

void KwSignInWindow::_onSignItemSelected(engine::Object* area)
{
    if (_animating) return;
    engine::Node* node = dynamic_cast<engine::Node*>(area);
    // Only the tags 1 to 7 given to the touch areas are accepted, so _selectedDay cannot be set
    // outside the board from here.
    if (!node || node->getTag() < 1 || node->getTag() > 7) return;
    _selectedDay = static_cast<unsigned>(node->getTag());
    _drawAwardDetails(_selectedDay);
}

void KwSignInWindow::_goBag(engine::Object*)
{
    // Leaving during the flight would remove the window before the award dialog is shown.
    if (_animating) return;
    // The bag takes this window's place; what lies under it (the notice board's road, a shop) stays.
    KwUIManager::shared()->replaceTopWindow(KwBagWindow::windowWithItemListType(ITEM_LIST_TYPE_ITEM));
}
