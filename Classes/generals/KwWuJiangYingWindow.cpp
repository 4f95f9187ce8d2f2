/*
 * Shows the player's armed generals as a scrolling strip of slots, with the lord beside it and a
 * detail panel for whoever is selected. _selectedSlot ties the parts together: -1 stands for the
 * lord, 0 and up for a slot, and _drawSelectedGeneralInfo builds the panel from it. The fixed
 * scenery is built once at init, while onEnter registers the observers and draws the parts that
 * depend on the player's data. Each draw method removes its earlier node and builds a new one from
 * KwPlayer, so it can be called again at any time after init. Taps mostly open other windows or
 * popups, and changes to generals, equipment or groups come back as messages whose handlers
 * redraw.
 */
#include "generals/KwWuJiangYingWindow.h"

#include "LabelBMFont.h"
#include "Log.h"
#include "Sprite.h"
#include "VxButton.h"
#include "VxClippingNode.h"
#include "VxNodeUtils.h"
#include "VxResourceUse.h"
#include "VxScrollLayer.h"
#include "VxSound.h"
#include "VxText.h"
#include "VxTouchableSpriteSimple.h"
#include "bag/KwEquipmentInfoWindow.h"
#include "bag/KwSelectEquipmentPopup.h"
#include "city/KwLeadWindow.h"
#include "city/KwUIAttributesBar.h"
#include "city/KwUIElementBuff.h"
#include "city/KwUILeadBar.h"
#include "data/KwGeneralAttributes.h"
#include "data/KwMessageManager.h"
#include "data/KwPlayer.h"
#include "data/KwStaticFind.h"
#include "data/KwStaticInfo.h"
#include "data/KwStaticRecords.h"
#include "generals/KwGroupJiangPopup.h"
#include "generals/KwRandomSkillResetPopup.h"
#include "generals/KwSelectWuJiangPopup.h"
#include "generals/KwWuJiangInfoWindow.h"
#include "shell/KwDisplayHelper.h"
#include "shell/KwUIFactory.h"
#include "shell/KwUIManager.h"

namespace {

float cx(float x, float reference) { return KwDisplayHelper::shared()->convertPositionX(x, reference); }
float dist(float d) { return KwDisplayHelper::shared()->makeDIstance(d); }
bool isWide() { return KwDisplayHelper::shared()->isIphone5(); }

engine::Sprite* sprite(const char* frame) { return engine::Sprite::createWithSpriteFrameName(frame); }

// Stretches a bar across a wide screen.
void stretch(engine::Sprite* s)
{
    float width = s->getContentSize().width;
    // Scales the width only, so the bar keeps its height. A 480 wide bar for which dist gives 568
    // gets a factor of about 1.18. The width check keeps an empty sprite from causing a division
    // by zero.
    if (width > 0) s->setScaleX(dist(width) / width);
}

// The general whose id a sender carries as its tag, when the player still owns it.
KwGeneralAttributes* generalOfSender(engine::Object* sender)
{
    engine::Node* node = dynamic_cast<engine::Node*>(sender);
    // Ids start above 0 here, since 0 means "no general" throughout this window. The test also
    // stops a negative tag, such as the lord's -1, from turning into a huge unsigned id in the
    // cast below.
    if (!node || node->getTag() <= 0) return nullptr;
    return KwPlayer::shared()->getGeneralAttribute(static_cast<unsigned>(node->getTag()));
}

} // namespace

// The returned window is autoreleased, so the caller has to retain it or hand it to an owner
// before the pool drains. The result of the init is not checked because its single path returns
// true.
KwWuJiangYingWindow* KwWuJiangYingWindow::windowWithGeneralSlot(int slot)
{
    KwWuJiangYingWindow* w = new KwWuJiangYingWindow();
    w->initWithGeneralSlot(slot);
    w->autorelease();
    return w;
}

KwWuJiangYingWindow::~KwWuJiangYingWindow()
{
    // The sheet is use-counted, so the release must match the one useResource call in the init.
    // The flag keeps a window that never got that far from giving back a use it did not take.
    if (_resourceTaken) VxResourceUse::shared()->unuseResource(RESOURCE_SHEET);
}

bool KwWuJiangYingWindow::initWithGeneralSlot(int slot)
{
    setIsAutoAdjustWideScreen(false);
    KwWindow::init(KwUIManager::shared()->allocateTouchPriority(), false);
    _slot = slot;
    // The selection starts at the requested slot and then moves with taps and messages. A negative
    // slot, or one that holds no general, makes the panel show the lord when onEnter draws it.
    _selectedSlot = slot;
    use(isWide() ? "TP-iphone5/WJY.plist" : "TP/WJY.plist");
    use("TP/GM_AVATARS.plist");
    VxResourceUse::shared()->useResource(RESOURCE_SHEET);
    _resourceTaken = true;

    engine::Sprite* details = sprite("WJY_bar_xiangqing.png");
    details->setAnchorPoint(engine::Point(0.5f, 0));
    details->setPosition(cx(240, 240), 0);
    stretch(details);
    addChild(details);
    engine::Sprite* band = sprite("WJY_bar_wujiang.png");
    band->setAnchorPoint(engine::Point(0.5f, 0));
    band->setPosition(cx(240, 240), 149);
    stretch(band);
    addChild(band);

    _attackBar = KwUIAttributesBar::createWithType(KwUIAttributesBar::TYPE_ATTACK);
    _attackBar->setPosition(140, 280);
    addChild(_attackBar);
    _defenceBar = KwUIAttributesBar::createWithType(KwUIAttributesBar::TYPE_DEFENSE);
    _defenceBar->setPosition(240, 280);
    addChild(_defenceBar);
    // The second argument tells the two buff elements apart, 0 beside the attack bar and 1 beside
    // the defence bar. Each sits 10 to the right of its bar's position and 14 below it.
    KwUIElementBuff* attackBuff = KwUIElementBuff::create(touchPriority, 0, 1, 1, false, true);
    attackBuff->setPosition(150, 266);
    addChild(attackBuff);
    KwUIElementBuff* defenceBuff = KwUIElementBuff::create(touchPriority, 1, 1, 1, false, true);
    defenceBuff->setPosition(250, 266);
    addChild(defenceBuff);

    // Both shades use z-order 5, which puts them above the slot strip at 4 and below the lord's
    // area at 6. Cards therefore slide under the shades at the ends of the strip, and the lord
    // stays uncovered. Keep the three values in this order.
    engine::Sprite* leftShade = sprite("WJY_mask_02.png");
    leftShade->setAnchorPoint(engine::Point(0, 0));
    leftShade->setPosition(cx(69, 0), 160);
    addChild(leftShade, 5);
    engine::Sprite* rightShade = sprite("WJY_mask_01.png");
    rightShade->setAnchorPoint(engine::Point(1, 0));
    rightShade->setPosition(cx(480, 480), 160);
    addChild(rightShade, 5);

    // Placed relative to the attack bar, so the bar must exist and have its position first. With
    // the bar at (140, 280) the button goes to (100, 268).
    _makeGroupButton(engine::Point(_attackBar->getPositionX() - 40, _attackBar->getPositionY() - 12),
                     VxAnchorOfKind(3));
    return true;
}

// Observers go in before the first draw, and each registration here has its counterpart in onExit.
// Since the draw methods replace their old nodes, entering again refreshes the window instead of
// stacking a second copy on it.
void KwWuJiangYingWindow::onEnter()
{
    KwWindow::onEnter();
    KwMessageManager* bus = KwMessageManager::shared();
    bus->registerObserver(MESSAGE_GENERAL_SHANGZHEN_SUCCESS, this,
                          KW_MESSAGE_SELECTOR(KwWuJiangYingWindow::_onGeneralShangZhenSuccess));
    bus->registerObserver(MESSAGE_GENERAL_QIANGHUA_SUCCESS, this,
                          KW_MESSAGE_SELECTOR(KwWuJiangYingWindow::_onGeneralQiangHuaSuccess));
    bus->registerObserver(MESSAGE_EQUIPMENT_SHANGZHEN_SUCCESS, this,
                          KW_MESSAGE_SELECTOR(KwWuJiangYingWindow::_onEquipmentShangZhenSuccess));
    bus->registerObserver(MESSAGE_EQUIPMENT_QIANGHUA_SUCCESS, this,
                          KW_MESSAGE_SELECTOR(KwWuJiangYingWindow::_onEquipmentQiangHuaSuccess));
    bus->registerObserver(MESSAGE_EQUIPMENT_XIEXIA_SUCCESS, this,
                          KW_MESSAGE_SELECTOR(KwWuJiangYingWindow::_onEquipmentXieXiaSuccess));
    bus->registerObserver(MESSAGE_RANDOM_SKILL_RESET_SUCCESS, this,
                          KW_MESSAGE_SELECTOR(KwWuJiangYingWindow::_drawSelectedGeneralInfo));
    bus->registerObserver(MESSAGE_RANDOM_SKILL_RESET_SUCCESS, this,
                          KW_MESSAGE_SELECTOR(KwWuJiangYingWindow::_onGeneralResetRandomSkillSuccess));
    bus->registerObserver(MESSAGE_GROUP_JIANG_CHANGED, this,
                          KW_MESSAGE_SELECTOR(KwWuJiangYingWindow::onGroupJiangChangeMessage));
    // Balanced by popMusic in onExit. A push without its pop would leave this window's track on
    // the music stack.
    VxSound::shared()->pushMusic(MUSIC, 0);
    _drawPlayerAvatar();
    _drawGeneralSlot();
    _drawGeneralSlotStatus();
    _drawSelectedGeneralInfo();
    // Posted last, when the slots and the panel already exist, so an observer that looks up a slot
    // through getSlotArea can find it.
    bus->postMessage(MESSAGE_TUTORIAL_GENERAL_CAMP_OPENED, nullptr);
}

// Mirrors onEnter entry by entry. The bus is given a bare this pointer and a selector, so a new
// observer added in onEnter needs the same message and selector pair removed here.
void KwWuJiangYingWindow::onExit()
{
    KwWindow::onExit();
    KwMessageManager* bus = KwMessageManager::shared();
    bus->unregisterObserver(MESSAGE_GENERAL_SHANGZHEN_SUCCESS, this,
                            KW_MESSAGE_SELECTOR(KwWuJiangYingWindow::_onGeneralShangZhenSuccess));
    bus->unregisterObserver(MESSAGE_GENERAL_QIANGHUA_SUCCESS, this,
                            KW_MESSAGE_SELECTOR(KwWuJiangYingWindow::_onGeneralQiangHuaSuccess));
    bus->unregisterObserver(MESSAGE_EQUIPMENT_SHANGZHEN_SUCCESS, this,
                            KW_MESSAGE_SELECTOR(KwWuJiangYingWindow::_onEquipmentShangZhenSuccess));
    bus->unregisterObserver(MESSAGE_EQUIPMENT_QIANGHUA_SUCCESS, this,
                            KW_MESSAGE_SELECTOR(KwWuJiangYingWindow::_onEquipmentQiangHuaSuccess));
    bus->unregisterObserver(MESSAGE_EQUIPMENT_XIEXIA_SUCCESS, this,
                            KW_MESSAGE_SELECTOR(KwWuJiangYingWindow::_onEquipmentXieXiaSuccess));
    bus->unregisterObserver(MESSAGE_RANDOM_SKILL_RESET_SUCCESS, this,
                            KW_MESSAGE_SELECTOR(KwWuJiangYingWindow::_drawSelectedGeneralInfo));
    bus->unregisterObserver(MESSAGE_RANDOM_SKILL_RESET_SUCCESS, this,
                            KW_MESSAGE_SELECTOR(KwWuJiangYingWindow::_onGeneralResetRandomSkillSuccess));
    bus->unregisterObserver(MESSAGE_GROUP_JIANG_CHANGED, this,
                            KW_MESSAGE_SELECTOR(KwWuJiangYingWindow::onGroupJiangChangeMessage));
    VxSound::shared()->popMusic();
}

void KwWuJiangYingWindow::closeWindow()
{
    // Closing may drop the last reference to this window. The guard holds one until the method
    // returns, so the object outlives the base call and the message posted after it.
    engine::RetainGuard keep(this);
    KwWindow::closeWindow();
    KwMessageManager::shared()->postMessage(MESSAGE_TUTORIAL_GENERAL_CAMP_CLOSED, nullptr);
}

// ---------------------------------------------------------------- drawing

unsigned KwWuJiangYingWindow::_openSlotCount() const
{
    unsigned level = KwPlayer::shared()->level;
    const KwPlayerLevel* row = level >= 1 ? kwPlayerLevelRow(level) : nullptr;
    return row ? row->generalColumn : 0;
}

// Fills the lord's attack and defence without the generals' share, plus the part of each that
// comes from training. Callers show the two parts separately by subtracting: a total of 500 with
// 120 from training is drawn as 380 and 120. The effect is cut to a whole number by the cast.
void KwWuJiangYingWindow::_lordValues(int& atk, int& def, int& atkTraining, int& defTraining) const
{
    KwPlayer* player = KwPlayer::shared();
    player->getAttackAndDefenseWithoutGenerals(atk, def);
    // A training level without a record adds nothing.
    const KwPracticeLevel* atkLevel = KwStaticInfo::shared()->getPracticeLevelInfo(player->atkLevel);
    const KwPracticeLevel* defLevel = KwStaticInfo::shared()->getPracticeLevelInfo(player->defLevel);
    atkTraining = atkLevel ? static_cast<int>(atkLevel->effect) : 0;
    defTraining = defLevel ? static_cast<int>(defLevel->effect) : 0;
}

// Finds a slot's area by its tag, which _drawGeneralSlot sets to the slot index. Gives null before
// the first draw, for a negative slot and for a slot that is not open. The area dies with the next
// _drawGeneralSlot, so look it up again rather than storing it.
engine::Node* KwWuJiangYingWindow::getSlotArea(int slot) const
{
    return _slotStrip && slot >= 0 ? _slotStrip->_internalNode->getChildByTag(slot) : nullptr;
}

// Called from onEnter but not from the message handlers, so the lord's picture and figures here
// stay as they are until the window is entered again. The lord's figures in the detail panel are
// computed anew on each panel draw.
void KwWuJiangYingWindow::_drawPlayerAvatar()
{
    if (_lordArea) _lordArea->removeFromParentAndCleanup(true);
    _lordArea = VxTouchableSpriteSimple::touchableLayerWithSize(engine::Size(150, 180), touchPriority, this,
                                                                KW_MENU_SELECTOR(KwWuJiangYingWindow::_selectGeneral));
    // -1 is the value by which _selectGeneral recognises the lord, as the slots share the same
    // handler and carry tags from 0 up.
    _lordArea->setTag(-1);
    VxClippingNode* clip = VxClippingNode::clippingNodeWithSize(engine::Size(150, 180));
    clip->setAnchorPoint(engine::Point(0, 0));
    engine::Sprite* avatar = KwPlayer::shared()->getBigAvatarSprite();
    avatar->setAnchorPoint(engine::Point(0, 0));
    avatar->setScale(0.7f);
    // The negative offset pushes the picture past the clip's lower left corner, so its leftmost 9
    // and lowest 60 units are cut away and the upper part fills the 150 by 180 area.
    avatar->setPosition(-9, -60);
    clip->addChild(avatar);
    _lordArea->addChild(clip);
    int atk = 0, def = 0, atkTraining = 0, defTraining = 0;
    _lordValues(atk, def, atkTraining, defTraining);
    engine::Sprite* atkLabel =
        KwUIFactory::makeGeneralAttributeByValue(PRACTICE_TYPE_ATTACK, atk - atkTraining, atkTraining, false);
    atkLabel->setPosition(23, 30);
    _lordArea->addChild(atkLabel, 1);
    engine::Sprite* defLabel =
        KwUIFactory::makeGeneralAttributeByValue(PRACTICE_TYPE_DEFENCE, def - defTraining, defTraining, false);
    defLabel->setPosition(43, 12);
    _lordArea->addChild(defLabel, 1);
    _lordArea->setAnchorPoint(engine::Point(0, 0));
    _lordArea->setPosition(0, 161);
    addChild(_lordArea, 6);
}

// Rebuilds the whole strip: one touchable area per open slot, followed by the lock. Highlights
// start hidden and the replace and upgrade buttons are gone, because those are put on by
// _selectGeneral and belong to the old areas.
void KwWuJiangYingWindow::_drawGeneralSlot()
{
    if (_slotStrip) _slotStrip->removeFromParentAndCleanup(true);
    _slotStrip = VxScrollLayer::horizontalScrollLayerWithSize(engine::Size(dist(480) - 86, 160), touchPriority,
                                                              sprite("bg_roll_horizontal.png"), true, true);
    KwPlayer* player = KwPlayer::shared();
    unsigned n = _openSlotCount();
    engine::Rect stripRect;
    for (unsigned i = 0; i < n; ++i) {
        VxTouchableSpriteSimple* area = VxTouchableSpriteSimple::touchableLayerWithSize(
            engine::Size(95, 100), touchPriority, this, KW_MENU_SELECTOR(KwWuJiangYingWindow::_selectGeneral));
        area->setTag(static_cast<int>(i));
        // Slots sit 100 apart, so slot 0 is at x 72 and slot 2 at 272.
        area->setPosition(72 + 100.0f * static_cast<float>(i), 63);
        engine::Sprite* highlight = sprite("KP_icon_xuanzhong.png");
        highlight->setPosition(highlight->getContentSize().width / 2 + 16, highlight->getContentSize().height / 2);
        highlight->setVisible(false);
        area->addChild(highlight, 1, HIGHLIGHT_TAG);
        KwGeneralAttributes* general = player->getArmedGeneralAttributeBySlot(i);
        // An open slot without a general still gets a card, made for id 0, and stays tappable.
        // Tapping it leads to the popup for choosing a general.
        engine::Sprite* card = KwUIFactory::makeGeneralCardNormal(general ? general->id : 0, true, 0, true);
        card->setPosition(95.0f / 2, 100.0f / 2);
        area->addChild(card, 2);
        _slotStrip->_internalNode->addChild(area, 0, static_cast<int>(i));
    }
    engine::Sprite* lock = sprite("KP_icon_wujiangka_lock.png");
    // The lock takes the place after the last open slot. With 3 slots it is at 387, against 372
    // for a fourth slot, and the content width below becomes 472. Its tag of -2 cannot collide
    // with a slot index.
    lock->setPosition(87 + 100.0f * static_cast<float>(n), 58);
    _slotStrip->_internalNode->addChild(lock, 0, -2);
    _slotStrip->_internalNode->setContentSize(engine::Size(172 + 100.0f * static_cast<float>(n), 280));
    // The x value is the middle of the space that remains right of the first 86 units. Where
    // dist(480) is 480 the strip is 394 wide and 86 + 197 gives 283; where it is 568 the strip is
    // 482 wide and 86 + 241 gives 327. Change the 86 in the width and the 283 together.
    _slotStrip->setPosition((dist(480) - 480) / 2 + 283, 238);
    addChild(_slotStrip, 4);
    // The slots' taps count only inside the strip.
    stripRect = _slotStrip->getRect();
    for (engine::Node* child : _slotStrip->_internalNode->getChildren()) {
        if (VxTouchableSpriteSimple* area = dynamic_cast<VxTouchableSpriteSimple*>(child)) area->validTouchRect = stripRect;
    }
    _slotStrip->calculateScrollBar();
    // Comes last, since the content and its size must be in place before an offset is put back.
    // Without a saved position it does nothing.
    _restoreScrollPos();
}

void KwWuJiangYingWindow::_drawGeneralSlotStatus()
{
    if (_slotStatus) _slotStatus->removeFromParentAndCleanup(true);
    KwPlayer* player = KwPlayer::shared();
    _slotStatus = engine::Node::create();
    _slotStatus->setPosition(cx(300, 480), 260);
    engine::Sprite* picture = sprite("WJY_lbl_shangzhenwujiang.png");
    picture->setAnchorPoint(engine::Point(0, 0));
    _slotStatus->addChild(picture);
    float width = picture->getContentSize().width;
    engine::LabelBMFont* count = engine::LabelBMFont::create(
        VxFormat("%u/%u", player->getArmedGeneralsCount(), _openSlotCount()), "Font/yellow_24.fnt");
    count->setAnchorPoint(engine::Point(0, 0.5f));
    count->setPosition(width / 2 + 20, 30);
    picture->addChild(count);
    unsigned next = KwStaticInfo::shared()->getPlayerUnlockGeneralSlotLevel(player->level);
    // A level that is not above the player's own means there is no further unlock to announce, and
    // the label shows question marks instead.
    engine::LabelBMFont* level = engine::LabelBMFont::create(next > player->level ? VxFormat("Lv:%u", next) : "Lv:???",
                                                             "Font/white_24.fnt");
    level->setAnchorPoint(engine::Point(1, 0.5f));
    level->setScale(0.85f);
    level->setColor(engine::Color3B(255, 0, 0));
    level->setPosition(width / 2 - 30, 15);
    picture->addChild(level);
    addChild(_slotStatus);
}

// Turns the selection into a general's id. The result is 0 for the lord and for an empty slot, and
// the callers that open windows take 0 as nothing to open.
unsigned KwWuJiangYingWindow::_selectedGeneralID() const
{
    if (_selectedSlot < 0) return 0;
    KwGeneralAttributes* general = KwPlayer::shared()->getArmedGeneralAttributeBySlot(static_cast<unsigned>(_selectedSlot));
    return general ? general->id : 0;
}

// Rebuilds the detail panel for _selectedSlot, so set that field before calling. It can also
// change the field, resetting it to -1 when the slot holds no general. The unused parameter gives
// it the shape of a message handler, which lets onEnter register it directly.
void KwWuJiangYingWindow::_drawSelectedGeneralInfo(void*)
{
    if (_infoPanel) _infoPanel->removeFromParentAndCleanup(true);
    KwPlayer* player = KwPlayer::shared();
    _infoPanel = engine::Node::create();
    // A slot that holds no general (emptied by a group switch, or beyond the list) shows the lord.
    KwGeneralAttributes* general = nullptr;
    if (_selectedSlot >= 0) {
        general = player->getArmedGeneralAttributeBySlot(static_cast<unsigned>(_selectedSlot));
        if (!general) _selectedSlot = -1;
    }
    // Puts a node at a position inside the panel. Since everything goes through here, removing
    // _infoPanel clears the lot, and the wide-screen shift at the end moves it all at once.
    auto place = [this](engine::Node* node, float x, float y) {
        node->setPosition(x, y);
        _infoPanel->addChild(node);
        return node;
    };
    if (!general) {
        place(sprite("WJY_tishi.png"), 20, 75);
        VxTouchableSpriteSimple* lord = VxTouchableSpriteSimple::touchableLayerWithSize(
            engine::Size(120, 190), touchPriority, this, KW_MENU_SELECTOR(KwWuJiangYingWindow::_openLeadWindow));
        engine::Sprite* avatar = player->getBigAvatarSprite();
        avatar->setAnchorPoint(engine::Point(0, 0));
        avatar->setScale(0.57f);
        lord->addChild(avatar);
        place(lord, 161, 102);
        place(KwUILeadBar::create(touchPriority), 62, 136);
        int atk = 0, def = 0, atkTraining = 0, defTraining = 0;
        _lordValues(atk, def, atkTraining, defTraining);
        place(KwUIFactory::makeGeneralAttributeByValue(PRACTICE_TYPE_ATTACK, atk - atkTraining, atkTraining, false), 62,
              40);
        place(KwUIFactory::makeGeneralAttributeByValue(PRACTICE_TYPE_DEFENCE, def - defTraining, defTraining, false), 82,
              23);
        place(sprite("WJY_tishi02.png"), 360, 85);
    } else {
        const KwGeneral* type = general->general;
        // The equipment areas and the reset button carry the general's id rather than a pointer.
        // Their handlers look the id up again through generalOfSender, so a general that is gone
        // by then yields null and not a stale object.
        int tag = static_cast<int>(general->id);
        place(sprite("WJY_tishi03.png"), 20, 75);
        std::string figure = (type ? type->figure : std::string()) + ".png";
        VxTouchableSpriteSimple* picture = VxTouchableSpriteSimple::touchableLayerWithSpriteFrameName(
            figure.c_str(), touchPriority, this, KW_MENU_SELECTOR(KwWuJiangYingWindow::_openGeneralInfoWindowForDetail));
        picture->setScale(0.9f);
        picture->setTag(tag);
        place(picture, 150, 75);
        int atk = 0, def = 0;
        float atkRatio = 0, defRatio = 0;
        player->getArmedGeneralTotalAttackAndDefense(general->id, atk, def, atkRatio, defRatio);
        // The ratio is shown as a whole percentage: 0.25 becomes 25, and 0.125 becomes 12 because
        // the cast drops the rest.
        place(KwUIFactory::makeGeneralAttributeByValue(PRACTICE_TYPE_ATTACK, atk, static_cast<int>(atkRatio * 100), true),
              70, 50);
        place(KwUIFactory::makeGeneralAttributeByValue(PRACTICE_TYPE_DEFENCE, def, static_cast<int>(defRatio * 100), true),
              90, 30);

        VxTouchableSpriteSimple* weapon = VxTouchableSpriteSimple::touchableLayerWithSize(
            engine::Size(60, 64), touchPriority, this, KW_MENU_SELECTOR(KwWuJiangYingWindow::_openWeaponEquipmentInfoWindow));
        weapon->isSwallow = true;
        weapon->setTag(tag);
        engine::Node* weaponCard =
            KwUIFactory::makeEquipmentLittleCard(general->weaponID, EQUIPMENT_TYPE_WEAPON, 0, true, true, false);
        weaponCard->setPosition(30, 32);
        weapon->addChild(weaponCard);
        place(weapon, 70, 120);
        VxTouchableSpriteSimple* armour = VxTouchableSpriteSimple::touchableLayerWithSize(
            engine::Size(60, 64), touchPriority, this, KW_MENU_SELECTOR(KwWuJiangYingWindow::_openArmorEquipmentInfoWindow));
        armour->isSwallow = true;
        armour->setTag(tag);
        engine::Node* armourCard =
            KwUIFactory::makeEquipmentLittleCard(general->armorID, EQUIPMENT_TYPE_ARMOR, 0, true, true, false);
        armourCard->setPosition(30, 32);
        armour->addChild(armourCard);
        place(armour, 220, 70);
        // Draws an icon with the equipment's bonus to its right. It is called just for equipment
        // ids other than 0, so an empty weapon or armour place shows its card without a number.
        auto bonus = [&](const char* icon, float x, float y, unsigned value) {
            place(sprite(icon), x, y);
            engine::LabelBMFont* label = engine::LabelBMFont::create(VxFormat("+%d", static_cast<int>(value)), "Font/white_24.fnt");
            label->setAnchorPoint(engine::Point(0, 0.5f));
            label->setScale(0.8f);
            place(label, x + 9, y);
        };
        if (general->weaponID != 0) {
            bonus("icon_wujianggongji_nor.png", 58, 82, player->getWeaponAttack(general->weaponID, general));
        }
        if (general->armorID != 0) {
            bonus("icon_wujiangfangyu_nor.png", 208.5f, 31, player->getArmorDefense(general->armorID, general));
        }

        // The skill row starts at x0 with the random skill, the lead skill follows 35 further on
        // and the normal skills after that. On a normal screen this gives 280, 315, then 350, 385
        // and so on.
        float x0 = isWide() ? 290 : 280;
        bool hasList = type && !type->skills.empty();
        if (general->randomSkillTypeID != 0) {
            place(KwUIFactory::makeGeneralSkillBar(general, general->randomSkillTypeID, GENERAL_SKILL_BAR_STATUS_RANDOM, false),
                  x0, 98);
            VxButton* reset = VxButton::buttonWithSpriteFrameName(
                "WJY_btn_genghuan.png", touchPriority, this, KW_MENU_SELECTOR(KwWuJiangYingWindow::_onResetRandomSkillClick),
                1.2f);
            reset->setTag(tag);
            // A general without a random skill but with a skill list gets a notice picture in this
            // place. One without a list gets nothing here and is covered by the check at the end
            // of the branch.
            place(reset, x0, 40);
        } else if (hasList) {
            place(sprite("WJY_tishi05.png"), x0, 84);
        }
        float x = x0 + 35;
        if (type && type->masterSkill != 0) {
            place(KwUIFactory::makeGeneralSkillBar(general, type->masterSkill, GENERAL_SKILL_BAR_STATUS_LEAD, false), x, 85);
        }
        if (type) {
            for (unsigned skill : KwWuJiangInfoWindow::normalSkillsOf(*type)) {
                // The step comes before the drawing, so the first normal skill lands at x0 + 70
                // whether or not there is a lead skill. Without one, its place stays free.
                x += 35;
                // Skills that are not active are still drawn, in the inactive style, so the row
                // shows the general's full set of normal skills.
                GENERAL_SKILL_BAR_STATUS status = player->isGeneralNormalSkillActive(general, skill)
                                                      ? GENERAL_SKILL_BAR_STATUS_NORMAL
                                                      : GENERAL_SKILL_BAR_STATUS_INACTIVE;
                place(KwUIFactory::makeGeneralSkillBar(general, skill, status, false), x, 85);
            }
        }
        if (!type || (type->masterSkill == 0 && type->skills.empty())) place(sprite("WJY_tishi04.png"), 362, 85);
    }
    if (isWide()) _infoPanel->setPositionX(38);
    addChild(_infoPanel);
}

void KwWuJiangYingWindow::_makeGroupButton(const engine::Point& position, const engine::Point& anchor)
{
    // The frame number is the group index plus one, so group 0 uses K_btn_d1.png. The picture is
    // fixed at creation, which is why a group change replaces the button.
    std::string frame = VxFormat("K_btn_d%d.png", KwPlayer::shared()->getUsingGroup() + 1);
    _groupButton = VxButton::buttonWithSpriteFrameName(frame.c_str(), touchPriority, this,
                                                       KW_MENU_SELECTOR(KwWuJiangYingWindow::changeJiangGroup), 1.0f);
    _groupButton->setScale(0.8f);
    _groupButton->setAnchorPoint(anchor);
    _groupButton->setPosition(position);
    addChild(_groupButton);
}

// ---------------------------------------------------------------- taps

void KwWuJiangYingWindow::_selectGeneral(engine::Object* sender)
{
    engine::Node* node = dynamic_cast<engine::Node*>(sender);
    if (!node) return;
    int t = node->getTag();
    engine::log("here, select general");
    // The marks of the earlier selection go first, before _selectedSlot changes, as that field is
    // the way to find them. This also keeps a second tap on the same slot from adding another pair
    // of buttons.
    if (_selectedSlot != -1) {
        if (engine::Node* area = getSlotArea(_selectedSlot)) {
            if (engine::Node* highlight = area->getChildByTag(HIGHLIGHT_TAG)) highlight->setVisible(false);
            area->removeChildByTag(REPLACE_TAG, true);
            area->removeChildByTag(UPGRADE_TAG, true);
        }
    }
    if (t == -1) {
        _selectedSlot = -1;
        _drawSelectedGeneralInfo();
        return;
    }
    KwPlayer* player = KwPlayer::shared();
    KwGeneralAttributes* general = t >= 0 ? player->getArmedGeneralAttributeBySlot(static_cast<unsigned>(t)) : nullptr;
    if (!general) {
        _openSelectGeneralPopup(t);
        return;
    }
    KwMessageManager::shared()->postMessage(MESSAGE_TUTORIAL_GENERAL_CLICKED, nullptr);
    // Compared before _selectedSlot is overwritten, so the general's sound plays on a change of
    // selection and not when the same slot is tapped again.
    if (t != _selectedSlot && general->general) {
        VxSound::shared()->playEffect(KwStaticInfo::getGeneralSoundName(general->general->sound.c_str()));
    }
    _selectedSlot = t;
    engine::Node* area = getSlotArea(t);
    if (area) {
        if (engine::Node* highlight = area->getChildByTag(HIGHLIGHT_TAG)) highlight->setVisible(true);
    }
    // This rebuilds the info panel but not the strip, so the area found above is still valid when
    // the buttons are added to it.
    _drawSelectedGeneralInfo();
    if (!area) return;
    VxTouchableSpriteSimple* replace = VxTouchableSpriteSimple::touchableLayerWithSpriteFrameName(
        "WJY_btn_tihuan.png", touchPriority, this, KW_MENU_SELECTOR(KwWuJiangYingWindow::_onReplaceGeneralClick));
    replace->isSwallow = true;
    replace->setPosition(45, 70);
    area->addChild(replace, 100, REPLACE_TAG);
    VxTouchableSpriteSimple* upgrade = VxTouchableSpriteSimple::touchableLayerWithSpriteFrameName(
        "WJY_btn_shengji.png", touchPriority, this, KW_MENU_SELECTOR(KwWuJiangYingWindow::_openGeneralInfoWindowForUpgrade));
    upgrade->isSwallow = true;
    upgrade->setPosition(80, 20);
    area->addChild(upgrade, 100, UPGRADE_TAG);
}

void KwWuJiangYingWindow::_openSelectGeneralPopup(int slot)
{
    // Rejects the lord's -1, which the cast below would turn into a huge slot number.
    if (slot < 0) return;
    // A successful choice redraws the strip from scratch, so the offset is stored before leaving.
    // The other methods that call _saveScrollPos do so for the same reason.
    _saveScrollPos();
    KwUIManager::shared()->pushPopupAtBack(KwSelectWuJiangPopup::popupWithGeneralSlot(static_cast<unsigned>(slot)));
}

void KwWuJiangYingWindow::_onReplaceGeneralClick(engine::Object*)
{
    _openSelectGeneralPopup(_selectedSlot);
}

// Shares its steps with _openGeneralInfoWindowForDetail and differs in the last argument, false
// here and true there. Both go by the current selection and ignore the sender's tag.
void KwWuJiangYingWindow::_openGeneralInfoWindowForUpgrade(engine::Object*)
{
    unsigned id = _selectedGeneralID();
    if (id == 0) return;
    _saveScrollPos();
    int slot = static_cast<int>(KwPlayer::shared()->getGeneralArmedPosition(id));
    KwUIManager::shared()->pushWindow(KwWuJiangInfoWindow::windowWithGeneralID(id, slot, false));
}

void KwWuJiangYingWindow::_openGeneralInfoWindowForDetail(engine::Object*)
{
    unsigned id = _selectedGeneralID();
    if (id == 0) return;
    _saveScrollPos();
    int slot = static_cast<int>(KwPlayer::shared()->getGeneralArmedPosition(id));
    KwUIManager::shared()->pushWindow(KwWuJiangInfoWindow::windowWithGeneralID(id, slot, true));
}

// Common path for both equipment areas. Any kind other than weapon is treated as armour. An empty
// place opens the popup for choosing equipment, a filled one the info window for that item.
void KwWuJiangYingWindow::_openEquipment(engine::Object* sender, unsigned kind)
{
    // A general that left the player since the panel was drawn opens nothing.
    KwGeneralAttributes* general = generalOfSender(sender);
    if (!general) return;
    unsigned equipment = kind == EQUIPMENT_TYPE_WEAPON ? general->weaponID : general->armorID;
    if (equipment == 0) {
        // The popup methods save the scroll position themselves, which is why this branch returns
        // without doing it.
        if (kind == EQUIPMENT_TYPE_WEAPON) _openSelectWeaponPopup(general->id);
        else _openSelectArmorPopup(general->id);
        return;
    }
    _saveScrollPos();
    KwUIManager::shared()->pushWindow(
        KwEquipmentInfoWindow::windowWithEquipmentId(equipment, static_cast<EQUIPMENT_TYPE>(kind), general->id));
}

void KwWuJiangYingWindow::_openWeaponEquipmentInfoWindow(engine::Object* sender)
{
    engine::log("here, open weapon info win");
    _openEquipment(sender, EQUIPMENT_TYPE_WEAPON);
}

void KwWuJiangYingWindow::_openArmorEquipmentInfoWindow(engine::Object* sender)
{
    engine::log("here, open armor info win");
    _openEquipment(sender, EQUIPMENT_TYPE_ARMOR);
}

void KwWuJiangYingWindow::_openSelectWeaponPopup(unsigned generalID)
{
    if (generalID == 0) return;
    _saveScrollPos();
    KwUIManager::shared()->pushPopupAtBack(
        KwSelectEquipmentPopup::popupWithGeneralAndEquipmentType(generalID, EQUIPMENT_TYPE_WEAPON));
}

void KwWuJiangYingWindow::_openSelectArmorPopup(unsigned generalID)
{
    if (generalID == 0) return;
    _saveScrollPos();
    KwUIManager::shared()->pushPopupAtBack(
        KwSelectEquipmentPopup::popupWithGeneralAndEquipmentType(generalID, EQUIPMENT_TYPE_ARMOR));
}

void KwWuJiangYingWindow::_onResetRandomSkillClick(engine::Object* sender)
{
    KwGeneralAttributes* general = generalOfSender(sender);
    if (!general) return;
    KwUIManager::shared()->pushPopupAtFront(KwRandomSkillResetPopup::popupWithGeneralID(general->id));
}

void KwWuJiangYingWindow::_openLeadWindow(engine::Object*)
{
    KwUIManager::shared()->pushWindow(KwLeadWindow::create());
}

void KwWuJiangYingWindow::changeJiangGroup(engine::Object* sender)
{
    // Puts back the 0.8 that _makeGroupButton gives the button, so it has its normal size when the
    // new window opens.
    if (engine::Node* node = dynamic_cast<engine::Node*>(sender)) node->setScale(0.8f);
    KwUIManager::shared()->pushWindow(KwGroupJiangPopup::create());
}

// Stores the horizontal offset alone, as the strip scrolls sideways. Saving again before a redraw
// overwrites the earlier value.
void KwWuJiangYingWindow::_saveScrollPos()
{
    if (!_slotStrip) return;
    _savedStripX = _slotStrip->getContentOffset().x;
    _positionPending = true;
}

void KwWuJiangYingWindow::_restoreScrollPos()
{
    if (!_positionPending || !_slotStrip) return;
    _slotStrip->setContentOffset(engine::Point(_savedStripX, _slotStrip->getContentOffset().y));
    // A saved position is used once. A later redraw with no new save before it leaves the fresh
    // strip at its starting offset.
    _positionPending = false;
}

// ---------------------------------------------------------------- messages

void KwWuJiangYingWindow::_onGeneralShangZhenSuccess(void* object)
{
    unsigned id = KwMessageIntFromObject(object);
    _drawGeneralSlot();
    _drawGeneralSlotStatus();
    _selectedSlot = static_cast<int>(KwPlayer::shared()->getGeneralArmedPosition(id));
    _drawSelectedGeneralInfo();
}

// Leaves the status line alone, since that depends on the number of armed generals and the
// player's level. The equipment handlers below do the same.
void KwWuJiangYingWindow::_onGeneralQiangHuaSuccess(void*)
{
    _drawGeneralSlot();
    _drawSelectedGeneralInfo();
}

void KwWuJiangYingWindow::_onEquipmentShangZhenSuccess(void*)
{
    _drawGeneralSlot();
    _drawSelectedGeneralInfo();
}

void KwWuJiangYingWindow::_onEquipmentQiangHuaSuccess(void*)
{
    _drawGeneralSlot();
    _drawSelectedGeneralInfo();
}

void KwWuJiangYingWindow::_onEquipmentXieXiaSuccess(void*)
{
    _drawGeneralSlot();
    _drawSelectedGeneralInfo();
}

void KwWuJiangYingWindow::_onGeneralResetRandomSkillSuccess(void*)
{
    _drawGeneralSlot();
    _drawSelectedGeneralInfo();
}

// A switch of group can change every slot, the count and the totals, so all of these are
// refreshed. If the selected slot is empty in the new group, the panel draw moves the selection to
// the lord.
void KwWuJiangYingWindow::onGroupJiangChangeMessage(void*)
{
    _drawGeneralSlot();
    _drawGeneralSlotStatus();
    _drawSelectedGeneralInfo();
    _attackBar->refresh();
    _defenceBar->refresh();
    // Position and anchor are copied before the old button is removed, because the removal may
    // free it. The new button then appears in the same spot with the frame of the group now in
    // use.
    engine::Point position = _groupButton ? _groupButton->getPosition() : engine::Point();
    engine::Point anchor = _groupButton ? _groupButton->getAnchorPoint() : VxAnchorOfKind(3);
    if (_groupButton) _groupButton->removeFromParentAndCleanup(true);
    _makeGroupButton(position, anchor);
}
