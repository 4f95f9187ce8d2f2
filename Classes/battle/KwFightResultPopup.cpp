/*
 * Builds the whole result screen once from a fight result it owns, and lets the player leave
 * through a close button that starts hidden. The content row is one of three: defeat, tower awards
 * or lucky cards. The first two drop the close button in at once; the cards hold it back until one
 * is picked and its chain of actions has run. An invade card then requests the enemy's city
 * instead, and that answer closes the popup. A repeated tower fight replaces this popup with a new
 * one, handing on the duty to restore the music muted here.
 */
#include "battle/KwFightResultPopup.h"

#include <cstdio>

#include "ActionComposite.h"
#include "ActionInstant.h"
#include "ActionInterval.h"
#include "Animate.h"
#include "Animation.h"
#include "Director.h"
#include "LabelBMFont.h"
#include "LabelTTF.h"
#include "Log.h"
#include "Sprite.h"
#include "SpriteFrameCache.h"
#include "VxButton.h"
#include "VxSound.h"
#include "VxStatistic.h"
#include "VxText.h"
#include "VxTouchableSpriteSimple.h"
#include "VxTouchableSpriteWithAnimation.h"
#include "battle/KwVSPopup.h"
#include "city/KwMainUI.h"
#include "data/KwAward.h"
#include "data/KwLootResult.h"
#include "data/KwMessageManager.h"
#include "data/KwPlayer.h"
#include "data/KwStaticFind.h"
#include "data/KwStaticInfo.h"
#include "data/KwStaticRecords.h"
#include "generals/KwWuJiangYingWindow.h"
#include "logic/KwAnswerPattern.h"
#include "logic/KwLogic.h"
#include "progression/KwTutorialManager.h"
#include "progression/KwUnlockManager.h"
#include "shell/KwDisplayHelper.h"
#include "shell/KwUIFactory.h"
#include "shell/KwUIManager.h"
#include "store/KwBuffPopup.h"

namespace {

// The three helpers differ only in the reference point they pass on: the middle (240), the left
// edge (0) or the right edge (480) of a layout 480 wide.
float C(float x) { return KwDisplayHelper::shared()->convertPositionX(x, 240); }
float L(float x) { return KwDisplayHelper::shared()->convertPositionX(x, 0); }
float R(float x) { return KwDisplayHelper::shared()->convertPositionX(x, 480); }

constexpr float kFadeIn = 1.2f;

bool isTower(FIGHT_TYPE type) { return type == FIGHT_TYPE_ATTACK_TOWER || type == FIGHT_TYPE_DEFENCE_TOWER; }

engine::LabelBMFont* formatted(const char* format, int value, const char* font = "Font/white_24.fnt")
{
    // An int takes at most 11 characters with its sign, so the formats used here, which add one
    // more character at most, fit with room to spare.
    char text[24];
    std::snprintf(text, sizeof text, format, value);
    return engine::LabelBMFont::create(text, font);
}

const char* text(unsigned id) { return KwStaticInfo::shared()->getTextByID(id); }

// The buff ratio of the item as a whole percentage; 0 for an item the table lacks.
int buffPercent(unsigned itemTypeID)
{
    const KwItem* item = kwItemRecord(itemTypeID);
    // A ratio of 0.25 gives 25; the cast drops any fraction of a percent.
    return item ? static_cast<int>(item->value * 100) : 0;
}

engine::Sprite* buffBadge(const char* frame, const char* arrow, unsigned itemTypeID, const engine::Color3B& colour)
{
    engine::Sprite* badge = engine::Sprite::createWithSpriteFrameName(frame);
    // Anchored at the middle of its left edge, so that the caller can line the badge up with the
    // end of a number.
    badge->setAnchorPoint(engine::Point(0, 0.5f));
    engine::LabelBMFont* percent = formatted("%d%%", buffPercent(itemTypeID));
    percent->setScale(0.75f);
    percent->setColor(colour);
    percent->setPosition(31, 12);
    badge->addChild(percent);
    engine::Sprite* up = KwUIFactory::makeSprite(arrow, 17, 12);
    up->setScale(0.9f);
    badge->addChild(up);
    return badge;
}

// A card face for an award of one of the kinds that have one, else null.
engine::Node* awardCard(const KwAward* award, bool lucky)
{
    if (!award) return nullptr;
    switch (award->cardType) {
    case 0: return KwUIFactory::makeGeneralCardNormal(static_cast<unsigned>(award->id), false, award->typeID, true);
    case 1:
        return KwUIFactory::makeEquipmentCardNormal(static_cast<unsigned>(award->id), EQUIPMENT_TYPE_WEAPON, true,
                                                    award->typeID, true);
    case 2:
        return KwUIFactory::makeEquipmentCardNormal(static_cast<unsigned>(award->id), EQUIPMENT_TYPE_ARMOR, true,
                                                    award->typeID, true);
    case 3: return KwUIFactory::makeItemCardNormal(award->typeID, true);
    // This kind and the next two have a face only as a lucky card. In the tower row they yield
    // null and are skipped.
    case 997: return lucky ? KwUIFactory::makeSilverAndGoldCardNormalByValue(2, static_cast<unsigned>(award->amount)) : nullptr;
    case 998: return lucky ? KwUIFactory::makeSilverAndGoldCardNormalByValue(1, static_cast<unsigned>(award->amount)) : nullptr;
    case KwFightResultPopup::INVADE_CARD: return lucky ? KwUIFactory::makeInvadeCardNormal() : nullptr;
    default: return nullptr;
    }
}

} // namespace

KwFightResultPopup* KwFightResultPopup::popupWithResult(KwPlayer* left, KwPlayer* right, KwLootResult* result,
                                                        FIGHT_TYPE type)
{
    KwFightResultPopup* popup = new KwFightResultPopup();
    popup->initWithResult(left, right, result, type);
    // The caller gets no ownership: the popup has to be handed to something that retains it before
    // the autorelease pool is drained.
    popup->autorelease();
    return popup;
}

KwFightResultPopup::~KwFightResultPopup()
{
    // A popup dropped without closing (scene change, restart) still gives the music back.
    if (_restoresMusic && !_musicWasMuted) VxSound::shared()->setIsMusicMute(false);
    // Owned since initWithResult, which keeps either the record passed in or the empty one made in
    // its place.
    delete _result;
}

bool KwFightResultPopup::initWithResult(KwPlayer* left, KwPlayer* right, KwLootResult* result, FIGHT_TYPE type)
{
    using namespace engine;
    int priority = KwUIManager::shared()->allocateTouchPriority();
    KwPopup::init(priority);
    setIsAutoAdjustWideScreen(false);

    VxSound* sound = VxSound::shared();
    // The earlier state is read before muting, because closing restores that state: a player who
    // had the music off must not get it switched on.
    _musicWasMuted = sound->isMusicMute();
    if (!_musicWasMuted) sound->setIsMusicMute(true);
    _restoresMusic = true;

    // A result being delivered on the bus is taken over here, so that the poster keeps it.
    if (result) KwAnswerPattern::takePostedRecord(result);
    // An empty record stands in for a null result, so the drawing code and the handlers can use
    // _result without checking it.
    _result = result ? result : new KwLootResult(nullptr);
    _fightType = type;
    _leftPlayer = left;
    _rightPlayer = right;
    _hintSprite = nullptr;

    // Only the folder depends on the screen; the frame names used below are the same for both
    // sets.
    bool wide = KwDisplayHelper::shared()->isIphone5();
    use(wide ? "TP-iphone5/ZT.plist" : "TP/ZT.plist");
    use(wide ? "TP-iphone5/VS_BG.plist" : "TP/VS_BG.plist");

    Sprite* background = KwUIFactory::makeSprite("VS_BG.png", 0, 0);
    background->setScale(1.332f);
    background->setAnchorPoint(Point(0, 0));
    addChild(background, 0);

    bool won = _result->won;
    const char* banner = type == FIGHT_TYPE_ATTACK_TOWER    ? (won ? "ZTJG_icon_gongjishengli.png" : "ZTJG_icon_gongjishibai.png")
                         : type == FIGHT_TYPE_DEFENCE_TOWER ? (won ? "ZTJG_icon_fangyushengli.png" : "ZTJG_icon_fangyushibai.png")
                                                            : (won ? "ZTJG_icon_shengli.png" : "ZTJG_icon_shibai.png");
    _banner = KwUIFactory::makeSprite(banner, C(240), 266);
    addChild(_banner, 2);

    // Name bars.
    Sprite* leftBar = KwUIFactory::makeSprite("main_bar_tongyong_01.png", L(0), 232);
    // Both bars use one picture; the left one is its mirror image.
    leftBar->setFlipX(true);
    leftBar->setAnchorPoint(Point(0, 0));
    addChild(leftBar, 2);
    Sprite* rightBar = KwUIFactory::makeSprite("main_bar_tongyong_01.png", R(480), 232);
    rightBar->setAnchorPoint(Point(1, 0));
    addChild(rightBar, 2);
    // For a tower fight both bars sit 50 further out, at -50 and R(530). Icons, names and levels
    // are children of the bars and move with them.
    if (isTower(type)) {
        leftBar->setPositionX(-50);
        rightBar->setPositionX(R(530));
    }
    Sprite* leftIcon = KwUIFactory::makeSprite("main_icon_level.png", 122, 37);
    leftIcon->setAnchorPoint(Point(0, 0));
    leftBar->addChild(leftIcon, 2);
    // Either player may be null; the bar then shows an empty name and level 0.
    LabelTTF* leftName = LabelTTF::create(left ? left->nickname : "", "Arial", 12);
    leftName->setAnchorPoint(Point(1, 0));
    leftName->setPosition(153, 16);
    leftName->setColor(Color3B(0, 0, 0));
    leftBar->addChild(leftName, 2);
    LabelBMFont* leftLevel = formatted("%d", left ? static_cast<int>(left->level) : 0);
    leftLevel->setAnchorPoint(Point(0, 0));
    leftLevel->setPosition(leftIcon->getPositionX() + 30, leftIcon->getPositionY());
    leftBar->addChild(leftLevel, 2);
    Sprite* rightIcon = KwUIFactory::makeSprite("main_icon_level.png", 20, leftIcon->getPositionY());
    rightIcon->setAnchorPoint(Point(0, 0));
    rightBar->addChild(rightIcon, 2);
    LabelTTF* rightName = LabelTTF::create(right ? right->nickname : "", "Arial", 12);
    rightName->setAnchorPoint(Point(0, 0));
    rightName->setPosition(21, leftName->getPositionY());
    rightName->setColor(Color3B(0, 0, 0));
    rightBar->addChild(rightName, 2);
    LabelBMFont* rightLevel = formatted("%d", right ? static_cast<int>(right->level) : 0);
    rightLevel->setAnchorPoint(Point(0, 0));
    rightLevel->setPosition(rightIcon->getPositionX() + 30, leftIcon->getPositionY());
    rightBar->addChild(rightLevel, 2);

    // Totals.
    addChild(KwUIFactory::makeSprite("lbl_zonggongji.png", C(40), 218), 2);
    addChild(KwUIFactory::makeSprite("lbl_zongfangyu.png", C(330), 218), 2);
    Sprite* atkLabel = KwUIFactory::makeTotalAtkByValue(static_cast<int>(_result->totalAttack), 0);
    // Anchored on the left, so a longer number grows to the right and the caption before it stays
    // clear.
    atkLabel->setAnchorPoint(Point(0, 0.5f));
    atkLabel->setPosition(C(68), 218);
    addChild(atkLabel, 2);
    Sprite* defLabel = KwUIFactory::makeTotalDefByValue(static_cast<int>(_result->totalDefense), 0);
    defLabel->setAnchorPoint(Point(0, 0.5f));
    defLabel->setPosition(C(358), 218);
    addChild(defLabel, 2);

    if (_result->attackerBuff != 0) {
        _atkBuffBadge = buffBadge("main_icon_buff_01.png", "main_icon_jiagongji_01.png", _result->attackerBuff,
                                  Color3B(255, 0, 0));
        // The badge follows the right end of the number, however many digits it has: a label at x
        // 100 that is 60 wide puts it at 100 + 60 - 16 = 144. Taking the height from the defence
        // label is fine, as both labels stand at 218.
        _atkBuffBadge->setPosition(atkLabel->getPositionX() + atkLabel->getContentSize().width - 16,
                                   defLabel->getPositionY() + 1);
        addChild(_atkBuffBadge, 2);
    }
    if (_result->defenderBuff != 0) {
        _defBuffBadge = buffBadge("main_icon_buff_02.png", "main_icon_jiafangyu_01.png", _result->defenderBuff,
                                  Color3B(0, 0, 255));
        _defBuffBadge->setPosition(defLabel->getPositionX() + defLabel->getContentSize().width - 16,
                                   defLabel->getPositionY() + 1);
        addChild(_defBuffBadge, 2);
    }
    if (_result->qingLongBuff != 0) {
        _qingLongBadge = KwUIFactory::makeSprite("main_icon_buff_05.png", C(39), 189);
        // The negative z-order draws this backing behind the badge that holds it.
        _qingLongBadge->addChild(KwUIFactory::makeSprite("main_icon_buffbg_01.png", 14, 14), -2);
        addChild(_qingLongBadge, 2);
    }
    if (_result->zhuQueBuff != 0) {
        _zhuQueBadge = KwUIFactory::makeSprite("main_icon_buff_07.png", C(85), 189);
        _zhuQueBadge->addChild(KwUIFactory::makeSprite("main_icon_buffbg_01.png", 14, 14), -2);
        addChild(_zhuQueBadge, 2);
    }

    // Must exist before the content is drawn, since the defeat and tower rows drop it in while
    // they are being built. It waits hidden at height 327, and _dropCloseButton brings it down by
    // 84 to 243.
    _closeButton = KwUIFactory::makeEdgeCloseButton(priority, this, KW_MENU_SELECTOR(KwPopup::_onCloseClicked));
    _closeButton->setPosition(R(446), 327);
    _closeButton->setVisible(false);
    addChild(_closeButton, 10);

    _drawResultContentNode();
    _drawGeneralsInfoNode();
    _isShowGeneralsInfo(false);

    if (!won) VxStatistic::shared()->logEvent("ui_fightresult_arrive");
    return true;
}

void KwFightResultPopup::_fadeIn(engine::Node* node, engine::Node* parent, int z)
{
    // Made transparent before the fade starts, or the node could show at full strength first. The
    // fade takes kFadeIn seconds for every node sent through here, so the whole content appears
    // together.
    node->setOpacity(0);
    node->runAction(engine::FadeIn::create(kFadeIn));
    parent->addChild(node, z);
}

void KwFightResultPopup::_drawResultContentNode()
{
    // The node comes first because the rows hang their parts on it. It joins the popup only in
    // _drawBottomPanel, which therefore has to be called last. Tower fights have no gains row; a
    // tower win names its silver in the awards text instead.
    _contentNode = engine::Node::create();
    const bool tower = isTower(_fightType);
    if (!tower) _drawGainsRow();
    _makeFormationButton();
    if (!_result->won) _drawDefeatRow(tower);
    else if (tower) _drawTowerAwardsRow();
    else _drawLuckyCardsRow();
    _drawBottomPanel();
}

void KwFightResultPopup::_drawGainsRow()
{
    using namespace engine;
    // Exploit shows only after a win and once its feature is unlocked. The other three columns
    // then move left to make room for it.
    bool withExploit = _result->won && KwUnlockManager::shared()->isUnlocked("zhangong");
    float xs[3] = {C(175), C(228), C(282)};
    if (withExploit) {
        xs[0] = C(151);
        xs[1] = C(201);
        xs[2] = C(253);
    }
    Sprite* staminaIcon = KwUIFactory::makeSprite("main_physical.png", xs[0], 145);
    Sprite* expIcon = KwUIFactory::makeSprite("main_exp.png", xs[1], 145);
    Sprite* silverIcon = KwUIFactory::makeSprite("main_silver_coin.png", xs[2], 145);
    LabelBMFont* stamina = formatted("-%d", static_cast<int>(_result->pointCost));
    stamina->setAnchorPoint(Point(0, 0.5f));
    stamina->setPosition(xs[0] + 15, 145);
    LabelBMFont* exp = formatted("+%d", static_cast<int>(_result->exp));
    exp->setAnchorPoint(Point(0, 0.5f));
    exp->setPosition(xs[1] + 16, 145);
    // No fixed plus sign here, unlike experience; a negative amount would bring its own minus.
    LabelBMFont* silver = formatted("%d", static_cast<int>(_result->silver));
    silver->setAnchorPoint(Point(0, 0.5f));
    silver->setPosition(xs[2] + 11, 145);
    if (withExploit) {
        // The fourth column starts from the measured end of the silver amount, since that text
        // varies in width. A label at x 264 that is 50 wide puts the icon at 264 + 50 + 24 = 338
        // and the exploit text at 352.
        float x = silver->getPositionX() + silver->getContentSize().width + 24;
        Sprite* exploitIcon = KwUIFactory::makeSprite("main_icon_zhangong.png", x, 145);
        LabelBMFont* exploit = formatted("+%d", static_cast<int>(_result->exploit));
        exploit->setAnchorPoint(Point(0, 0.5f));
        exploit->setPosition(x + 14, 145);
        _fadeIn(exploitIcon, _contentNode);
        _fadeIn(exploit, _contentNode);
    }
    _fadeIn(staminaIcon, _contentNode);
    _fadeIn(expIcon, _contentNode);
    _fadeIn(stamina, _contentNode);
    _fadeIn(exp, _contentNode);
    _fadeIn(silver, _contentNode);
    _fadeIn(silverIcon, _contentNode);
}

void KwFightResultPopup::_makeFormationButton()
{
    // Only built here. _drawBottomPanel attaches it after the panel, so that the panel does not
    // cover it.
    _formationButton = VxButton::buttonWithSize(engine::Size(70, 70), getTouchPriority(), this,
                                                KW_MENU_SELECTOR(KwFightResultPopup::_clickFormationBtn), 1.2f);
    _formationButton->setPosition(C(235), 190);
    engine::Sprite* formationImage = KwUIFactory::makeSprite("ZTJG_btn_zhenrongduibi.png", 0, 0);
    formationImage->setAnchorPoint(engine::Point(0, 0));
    _fadeIn(formationImage, _formationButton);
}

// The caller passes an x already converted for the screen; the height is the same for every button
// of the row.
VxButton* KwFightResultPopup::_addRowButton(const char* image, engine::SelMenuHandler handler, float x)
{
    VxButton* b = VxButton::buttonWithSize(engine::Size(100, 35), getTouchPriority(), this, handler, 1.2f);
    b->setPosition(x, 65);
    engine::Sprite* picture = KwUIFactory::makeSprite(image, 0, 0);
    picture->setAnchorPoint(engine::Point(0, 0));
    _fadeIn(picture, b);
    _contentNode->addChild(b);
    return b;
}

void KwFightResultPopup::_drawDefeatRow(bool tower)
{
    engine::LabelBMFont* lost = engine::LabelBMFont::create(text(10012713), "Font/white_information.fnt");
    // Without the gains row, which stands at height 145, a tower fight has space to put the text
    // higher.
    lost->setPosition(C(240), tower ? 125 : 103);
    _fadeIn(lost, _contentNode);
    if (!tower) {
        _buffButton = _addRowButton("ZTJG_btn_tigaozhanli.png", KW_MENU_SELECTOR(KwFightResultPopup::_openBuffPopup), C(240));
    } else {
        // Three buttons share the tower row: the formation at 130, the new fight in the middle at
        // 240 and the buff at 350.
        _fightAgainButton =
            _addRowButton("btn_zaicitiaozhan.png", KW_MENU_SELECTOR(KwFightResultPopup::_onFightAgainBtnClick), C(240));
        _buffButton = _addRowButton(_fightType == FIGHT_TYPE_ATTACK_TOWER ? "btn_yonggongjifu.png" : "btn_yongfangshoufu.png",
                                    KW_MENU_SELECTOR(KwFightResultPopup::_openBuffPopup), C(350));
        _embattleButton =
            _addRowButton("btn_tiaozhengzhenrong.png", KW_MENU_SELECTOR(KwFightResultPopup::_onEmbattleBtnClick), C(130));
    }
    // A defeat has no card to pick, so the player may leave straight away.
    _dropCloseButton();
}

void KwFightResultPopup::_drawTowerAwardsRow()
{
    using namespace engine;
    std::string money = text(10014501);
    VxStringReplace(money, "@1", VxStringFromInteger(static_cast<int>(_result->silver)));
    LabelBMFont* line = LabelBMFont::create(money, "Font/white_information.fnt");
    line->setPosition(C(240), 145);
    _contentNode->addChild(line, 5);
    bool none = _result->awards.empty();
    LabelBMFont* second = LabelBMFont::create(text(none ? 10014606 : 10014502), "Font/white_information.fnt");
    // With awards this line goes below the cards, which stand at height 88; without them it moves
    // up into their space.
    second->setPosition(C(240), none ? 80 : 18);
    _fadeIn(second, _contentNode, 5);
    _dropCloseButton();
    // Stays empty after a tower win: the award cards below go directly into _contentNode, and they
    // take no touches.
    _luckyCardsNode = Node::create();
    _contentNode->addChild(_luckyCardsNode);
    // From a middle of 240, three awards have a half spread of 123 * 2 / 2 = 123 and stand at 117,
    // 240 and 363. For two, the integer division gives 61, so they stand at 179 and 302. The test
    // for zero matters because n is unsigned and n - 1 would wrap around.
    std::size_t n = _result->awards.size();
    // Centred on the middle line: the first card half the row's spread to the left, truncated.
    float first = n ? static_cast<float>(static_cast<int>(C(240) - static_cast<float>(123 * (n - 1) / 2))) : 0;
    for (std::size_t i = 0; i < n; ++i) {
        const KwAward* award = _result->awards[i];
        Node* card = awardCard(award, false);
        if (!card) continue; // a kind without a card
        // Placed by its index in the list, so an award skipped above leaves its place empty and
        // the others do not close up.
        card->setPosition(first + 123 * static_cast<float>(i), 88);
        Sprite* badge = KwUIFactory::makeSprite("main_number_small_bg.png", 30, 30);
        // The high z-orders keep the badge above the card's own parts, and the count above the
        // badge.
        card->addChild(badge, 101);
        char amount[10];
        std::snprintf(amount, sizeof amount, "%u", static_cast<unsigned>(award->amount));
        LabelBMFont* count = LabelBMFont::create(amount, "Font/yellow_24.fnt");
        count->setScale(0.8f);
        count->setPosition(badge->getPosition());
        card->addChild(count, 102);
        _contentNode->addChild(card, 5);
    }
}

void KwFightResultPopup::_drawLuckyCardsRow()
{
    using namespace engine;
    _hintSprite = KwUIFactory::makeSprite("ZTJG_lbl_shuoming_01.png", C(240), 18);
    std::vector<SpriteFrame*> frames;
    for (const char* name : {"ZTJG_lbl_shuoming_01.png", "ZTJG_lbl_shuoming_02.png"})
        if (SpriteFrame* f = SpriteFrameCache::shared()->spriteFrameByName(name)) frames.push_back(f);
    // The blinking needs both frames. If the cache lacks one, the hint stays a still picture.
    if (frames.size() == 2)
        _hintSprite->runAction(RepeatForever::create(Animate::create(Animation::createWithSpriteFrames(frames, 0.2f))));
    _contentNode->addChild(_hintSprite);
    _luckyCardsNode = Node::create();
    _contentNode->addChild(_luckyCardsNode);
    // The three cards are laid face down and hold no award yet; awards are dealt when one is
    // touched. Their tags run on from FIRST_CARD_TAG, which is how the touch handler tells the
    // picked card from the others.
    for (int i = 0; i < 3; ++i) {
        VxTouchableSpriteSimple* card = VxTouchableSpriteSimple::touchableLayerWithSpriteFrameName(
            "KP_bg_zhongpaibeimian.png", getTouchPriority(), this, KW_MENU_SELECTOR(KwFightResultPopup::_clickLuckCard));
        card->setPosition(C(116) + 123 * static_cast<float>(i), 88);
        card->setTag(FIRST_CARD_TAG + i);
        _luckyCardsNode->addChild(card);
    }
}

void KwFightResultPopup::_drawBottomPanel()
{
    _bottomPanel = KwUIFactory::makeSprite("ZTJG_bg.png", C(240), 0);
    _bottomPanel->setAnchorPoint(engine::Point(0.5f, 0));
    float width = _bottomPanel->getContentSize().width;
    // Stretches the panel from its own width to the converted one. The test keeps a picture
    // without a width from causing a division by zero.
    if (width > 0) _bottomPanel->setScaleX(KwDisplayHelper::shared()->makeDIstance(width) / width);
    // The content shares z-order 0 with the background and is added after it, so it is drawn on
    // top.
    addChild(_contentNode, 0);
    _contentNode->addChild(_bottomPanel);
    _contentNode->addChild(_formationButton);
}

void KwFightResultPopup::_dropCloseButton()
{
    // Visibility doubles as the mark that the button has dropped. Without this test a second call
    // would move it another 84 down.
    if (!_closeButton || _closeButton->isVisible()) return;
    _closeButton->setVisible(true);
    _closeButton->runAction(engine::MoveBy::create(0.3f, engine::Point(0, -84)));
}

// Tied to the close button, so it turns true only when the player may leave: not before a lucky
// card has been picked, nor while the city request is still open.
bool KwFightResultPopup::isConsumeKeyBack() { return _closeButton && _closeButton->isVisible(); }

void KwFightResultPopup::onEnter()
{
    // The three observers added here are the three that onExit takes off; a new one has to go into
    // both.
    KwPopup::onEnter();
    KwMessageManager* bus = KwMessageManager::shared();
    bus->registerObserver(MESSAGE_REFRESH_CITY_INFO_SUCCESS, this,
                          KW_MESSAGE_SELECTOR(KwFightResultPopup::_onRefreshEnemyCityInfoSuccesss));
    bus->registerObserver(MESSAGE_FIGHT_TOWER_SUCCESS, this, KW_MESSAGE_SELECTOR(KwFightResultPopup::_onFightTowerSuccess));
    bus->registerObserver(MESSAGE_LOADING_END, this, KW_MESSAGE_SELECTOR(KwFightResultPopup::_onCityRequestEnded));
}

void KwFightResultPopup::onExit()
{
    KwMessageManager* bus = KwMessageManager::shared();
    bus->unregisterObserver(MESSAGE_REFRESH_CITY_INFO_SUCCESS, this,
                            KW_MESSAGE_SELECTOR(KwFightResultPopup::_onRefreshEnemyCityInfoSuccesss));
    bus->unregisterObserver(MESSAGE_FIGHT_TOWER_SUCCESS, this,
                            KW_MESSAGE_SELECTOR(KwFightResultPopup::_onFightTowerSuccess));
    bus->unregisterObserver(MESSAGE_LOADING_END, this, KW_MESSAGE_SELECTOR(KwFightResultPopup::_onCityRequestEnded));
    KwPopup::onExit();
}

// --- lucky cards

void KwFightResultPopup::_clickLuckCard(engine::Object* sender)
{
    using namespace engine;
    // A touch counts only while the content is shown, not while it is hidden.
    if (!_contentNode || !_contentNode->isVisible()) return;
    auto* card = dynamic_cast<VxTouchableSpriteSimple*>(sender);
    // _pickedCard is also the lock: once it is set, no further touch can choose again.
    if (!card || _pickedCard) return;
    if (_hintSprite) {
        // The blinking repeats forever, so it is stopped before the hint fades out.
        _hintSprite->stopAllActions();
        _hintSprite->runAction(FadeOut::create(1.3f));
    }
    // The choice does not affect the prize: whichever card is touched shows _result->award. The
    // other cards take the awards list in child order, so with the middle one picked, the left
    // gets the first entry and the right the second.
    _pickedCard = card;
    const Size& size = card->getContentSize();
    card->addChild(KwUIFactory::makeSprite("ZTJG_icon_xuanzhong.png", size.width / 2, size.height / 2));
    _setLuckyCardImage(_result->award, card);
    std::size_t k = 0;
    for (Node* child : _luckyCardsNode->getChildren()) {
        auto* other = dynamic_cast<VxTouchableSpriteSimple*>(child);
        if (!other) continue;
        // Comes before the tag test, so that the picked card stops taking touches as well.
        other->setTouchEnabled(false);
        if (other->getTag() == card->getTag()) continue;
        // Fewer other awards than cards: the card keeps its back.
        _setLuckyCardImage(k < _result->awards.size() ? _result->awards[k] : nullptr, other);
        // Counts only the cards that were not picked, so no entry of the list is lost on the
        // picked one.
        ++k;
    }
    // The card turns from 180 to 90 degrees, gets its face while it is edge-on and cannot be seen
    // changing, then turns on to 0. The other cards start after 0.2 + 0.2 + 0.5 = 0.9 seconds and
    // need 0.8. The closing step comes 1.4 seconds after their start, at 2.3, so they have
    // finished by then.
    card->runAction(Sequence::create(
        OrbitCamera::create(0.2f, 0, 1, 180, -90, 0, 0),
        CallFuncN::create(this, KW_CALLFUNCN_SELECTOR(KwFightResultPopup::_setCardTurnOver)),
        OrbitCamera::create(0.2f, 0, 1, 90, -90, 0, 0), DelayTime::create(0.5f),
        CallFunc::create(this, KW_CALLFUNC_SELECTOR(KwFightResultPopup::_onLuckyCardActionEnd)), DelayTime::create(1.4f),
        CallFunc::create(this, KW_CALLFUNC_SELECTOR(KwFightResultPopup::_refreshEnemyCityInfo))));
}

void KwFightResultPopup::_setLuckyCardImage(const KwAward* award, engine::Node* card)
{
    if (!card) return;
    engine::Node* face = awardCard(award, true);
    if (!face) return;
    const engine::Size& size = card->getContentSize();
    face->setPosition(size.width / 2, size.height / 2);
    // The face lies hidden on the card under FACE_TAG until _setCardTurnOver shows it halfway
    // through the turn.
    face->setVisible(false);
    card->addChild(face, 0, FACE_TAG);
}

void KwFightResultPopup::_setCardTurnOver(engine::Node* card)
{
    if (!card) return;
    // A card that was given no face still turns, but goes on showing its back.
    if (engine::Node* face = card->getChildByTag(FACE_TAG)) face->setVisible(true);
}

void KwFightResultPopup::_onLuckyCardActionEnd()
{
    using namespace engine;
    if (!_luckyCardsNode) return;
    for (Node* card : _luckyCardsNode->getChildren()) {
        // The picked card has already been turned by its own sequence.
        if (card == _pickedCard) continue;
        card->runAction(Sequence::create(
            OrbitCamera::create(0.4f, 0, 1, 180, -90, 0, 0),
            CallFuncN::create(this, KW_CALLFUNCN_SELECTOR(KwFightResultPopup::_setCardTurnOver)),
            OrbitCamera::create(0.4f, 0, 1, 90, -90, 0, 0)));
    }
}

void KwFightResultPopup::_refreshEnemyCityInfo()
{
    // What is called or posted below may lead to this popup being closed. The extra reference
    // keeps it alive to the end of the method, and autorelease puts off giving it back until the
    // pool is drained.
    retain();
    if (_result->award && _result->award->cardType == INVADE_CARD) {
        int origin = _fightType == FIGHT_TYPE_COUNTERATTACK ? 3 : _fightType == FIGHT_TYPE_REVENGE ? 5 : 2;
        // Set before the request starts, so that an end of the busy state reported from within the
        // call is already recognised.
        _awaitingCity = true;
        KwLogic::shared()->battleFieldRefreshCityInformationStart(_result->opponentID, origin);
        VxStatistic::shared()->logEvent("ui_invade_arrive");
    } else {
        // With no award, or one of another kind, there is no city to wait for and the player may
        // leave.
        _dropCloseButton();
    }
    KwMessageManager::shared()->postMessage(MESSAGE_TUTORIAL_REFRESH_ENEMY_CITY, nullptr);
    autorelease();
}

void KwFightResultPopup::_onCityRequestEnded(void*)
{
    // The city answer ends the busy state first and then, on success, brings 168.
    if (!_awaitingCity) return;
    // The end of the busy state does not tell success from refusal. Noting the frame and checking
    // on a later one gives the success message time to clear _awaitingCity first.
    _cityEndFrame = engine::Director::shared()->getFrameCount();
    schedule(KW_SCHEDULE_SELECTOR(KwFightResultPopup::_checkCityRequestRefused), 0);
}

void KwFightResultPopup::_checkCityRequestRefused(float)
{
    // Looked at on a later frame than the one the busy state ended in.
    if (engine::Director::shared()->getFrameCount() == _cityEndFrame) return;
    // Unscheduled before the flag is looked at, so the check ends here whether the city was
    // reached or not.
    unschedule(KW_SCHEDULE_SELECTOR(KwFightResultPopup::_checkCityRequestRefused));
    if (!_awaitingCity) return;
    _awaitingCity = false;
    engine::log("fight result: the city could not be visited, the close button drops in");
    // The button was held back for the city. Without this a refused request would leave the player
    // on a screen with no close button.
    _dropCloseButton();
}

void KwFightResultPopup::_onRefreshEnemyCityInfoSuccesss(void*)
{
    // Clearing the flag first keeps a check that is already scheduled from treating this success
    // as a refusal.
    _awaitingCity = false;
    closePopup();
}

// --- closing and the other buttons

void KwFightResultPopup::closePopup()
{
    // Holds the popup through the steps below, which still read its members while it may be
    // removed from its lists.
    retain();
    if (_restoresMusic && !_musicWasMuted) VxSound::shared()->setIsMusicMute(false);
    // The music is given back once only. Left set, this flag would let the destructor, which may
    // run later, lift a mute that another popup has set meanwhile.
    _restoresMusic = false;
    KwMessageManager::shared()->postMessage(MESSAGE_TUTORIAL_FIGHT_RESULT_CLOSED, nullptr);
    if (isTower(_fightType)) {
        _closeTowerFight();
    } else {
        const KwAward* award = _result->award;
        // After a raid the main UI's _openTaoFa is called as well, but not during the tutorial,
        // not without an award, and not for an invade card, which leads to the enemy's city
        // instead.
        if (_fightType == FIGHT_TYPE_RAID && !KwTutorialManager::shared()->isInTutorial() && award &&
            award->cardType != INVADE_CARD)
            KwMainUI::shared()->_openTaoFa();
        KwPopup::closePopup();
    }
    autorelease();
}

// Only sends the request, with 1 for an attack and 2 for a defence. This popup stays open until
// _onFightTowerSuccess receives the new result.
void KwFightResultPopup::_onFightAgainBtnClick(engine::Object*)
{
    if (_fightType == FIGHT_TYPE_ATTACK_TOWER) KwLogic::shared()->fightTowerStart(1, false);
    else if (_fightType == FIGHT_TYPE_DEFENCE_TOWER) KwLogic::shared()->fightTowerStart(2, false);
}

void KwFightResultPopup::_onFightTowerSuccess(void* object)
{
    if (!isTower(_fightType) || !object) return;
    auto* result = static_cast<KwLootResult*>(object);
    // The popup closes itself in the next step, yet _fightType and _musicWasMuted are still read
    // after that.
    retain();
    // Calls the base class on purpose: this class's own closePopup would give the music back, post
    // the tutorial message and run _closeTowerFight, although the tower fight goes on.
    KwPopup::closePopup();
    KwPlayer* self = KwPlayer::shared();
    // The attacker goes on the left. In an attack that is the player, in a defence the opponent
    // named by the result.
    KwPlayer* attacker = _fightType == FIGHT_TYPE_ATTACK_TOWER ? self : result->opponent;
    KwPlayer* defender = _fightType == FIGHT_TYPE_ATTACK_TOWER ? result->opponent : self;
    KwFightResultPopup* next = popupWithResult(attacker, defender, result, _fightType);
    // The music was muted by this popup: the next one restores what was before.
    next->_musicWasMuted = _musicWasMuted;
    // This popup gives up its duty, or its destructor would unmute the music under the new one. If
    // music was playing at first, the new popup found it muted, was then given false for the
    // earlier state, and so switches it on again when it closes.
    _restoresMusic = false;
    KwUIManager* ui = KwUIManager::shared();
    // The battle popup is pushed second and so comes in front: the fight is seen before its
    // outcome.
    ui->pushPopupAtFront(next);
    ui->pushPopupAtFront(KwVSPopup::popupWithEnemy(attacker, defender, result));
    autorelease();
}

void KwFightResultPopup::_openBuffPopup(engine::Object*)
{
    // This popup stays open behind the buff popup, so the player returns to the same result.
    KwUIManager::shared()->pushPopupAtFront(KwBuffPopup::create());
    VxStatistic::shared()->logEvent("ui_fightresult_buff_arrive");
}

void KwFightResultPopup::_onEmbattleBtnClick(engine::Object*)
{
    retain();
    // Uses this class's own closePopup, so the music and the end of the tower fight are dealt with
    // before the new window is pushed.
    closePopup();
    KwUIManager::shared()->pushWindow(KwWuJiangYingWindow::windowWithGeneralSlot(-1));
    autorelease();
}
