/*
 * Shows a fixed row of three chests with their counts and keys, and sends the request to open one.
 * init builds the parts that stay, and _updateValues fills in the counts and key lines, first from
 * init and later on messages. A tap stores the chest id, then either goes straight to KwLogic or
 * asks first when the missing keys would be paid for with money of kind 2. Refusals come back as
 * messages and end as notices.
 */
#include "bag/KwChestWindow.h"

#include <string>

#include "Engine.h"
#include "VxButton.h"
#include "VxText.h"
#include "city/KwMainUI.h"
#include "city/KwUICoinBar.h"
#include "data/KwMessageManager.h"
#include "data/KwPlayer.h"
#include "data/KwStaticFind.h"
#include "data/KwStaticInfo.h"
#include "data/KwStaticRecords.h"
#include "logic/KwLogic.h"
#include "shell/KwDialog.h"
#include "shell/KwDisplayHelper.h"
#include "shell/KwUIManager.h"

namespace {

float convertX(float x) { return KwDisplayHelper::shared()->convertPositionX(x, 240); }

const char* textOf(unsigned id) { return KwStaticInfo::shared()->getTextByID(id); }

} // namespace

// Before C++17 a static constexpr array that is indexed at run time needs this definition outside
// the class, or linking fails.
constexpr unsigned KwChestWindow::CHEST_LIST[3];

// A failed init gives null. The object is deleted directly because it has not been handed to the
// autorelease pool yet.
KwChestWindow* KwChestWindow::create()
{
    KwChestWindow* w = new KwChestWindow();
    if (!w->init()) {
        delete w;
        return nullptr;
    }
    w->autorelease();
    return w;
}

// Treats an absent id and a null entry alike: both are logged and give null, and the callers then
// leave that chest out.
const KwChest* KwChestWindow::chestRecord(unsigned chestID)
{
    const auto& chests = KwStaticInfo::shared()->chests();
    auto it = chests.find(chestID);
    if (it == chests.end() || !it->second) {
        engine::log("KwChestWindow: chest %u is not in the tables", chestID);
        return nullptr;
    }
    return it->second;
}

// Takes the first entry of the chest's key list and ignores further ones. When it returns false
// the outputs are untouched, so callers set them to 0 beforehand.
bool KwChestWindow::keyOf(const KwChest* chest, unsigned& key, unsigned& need)
{
    if (!chest || chest->keyItems.empty()) return false;
    key = chest->keyItems.begin()->first;
    need = chest->keyItems.begin()->second;
    return true;
}

bool KwChestWindow::init()
{
    // Taken first, since the base init, the coin bars and the buttons all receive it.
    _priority = KwUIManager::shared()->allocateTouchPriority();
    if (!KwWindow::init(_priority, false)) return false;
    use("TP/CHEST.plist");
    _pendingChest = 0;

    engine::Sprite* plate = engine::Sprite::createWithSpriteFrameName("CJ_bg02.png");
    plate->setPosition(convertX(205), 260);
    engine::LabelBMFont* title = engine::LabelBMFont::create(textOf(TITLE_TEXT), "Font/red_information.fnt");
    title->setPosition(178, 11);
    plate->addChild(title);
    addChild(plate);

    KwUICoinBar* gold = KwUICoinBar::create(_priority, KwUICoinBar::COIN_GOLD, false, false, false);
    gold->setPosition(convertX(435), 255);
    addChild(gold);
    KwUICoinBar* silver = KwUICoinBar::create(_priority, KwUICoinBar::COIN_SILVER, false, false, false);
    silver->setPosition(convertX(435), 235);
    addChild(silver);

    // The bound is the length of CHEST_LIST and has to change with it, here and in _updateValues.
    for (unsigned i = 0; i < 3; ++i) {
        const KwChest* chest = chestRecord(CHEST_LIST[i]);
        if (!chest) continue;
        // The offset comes from the index, so a chest without a record leaves its column empty
        // instead of moving the others. It is added after the conversion, which keeps the columns
        // 160 apart.
        const float o = 160.0f * i;
        const float x = convertX(80) + o;
        const int tag = static_cast<int>(chest->id);
        VxButton* picture = VxButton::buttonWithSpriteFrameName((chest->figure + ".png").c_str(), _priority, this,
                                                                KW_MENU_SELECTOR(KwChestWindow::_onOpenChestClick), 1.2f);
        // The picture and the open button carry the same tag and the same handler, so tapping
        // either opens the chest.
        picture->setTag(tag);
        picture->setPosition(x, 150);
        addChild(picture);
        engine::Sprite* back = engine::Sprite::createWithSpriteFrameName("CJ_bg03.png");
        back->setPosition(x, 90);
        back->setScaleY(1.2f);
        addChild(back);
        engine::LabelTTF* name = engine::LabelTTF::create(textOf(chest->name), "Arial", 12);
        name->setPosition(x, 108);
        addChild(name);
        engine::LabelTTF* tips =
            engine::LabelTTF::create(textOf(chest->tips), "Arial", 12, engine::Size(130, 36), engine::TextAlignment::CENTER);
        tips->setPosition(x, 80);
        addChild(tips);
        engine::Sprite* badge = engine::Sprite::createWithSpriteFrameName("number_bg.png");
        badge->setPosition(convertX(115) + o, 180);
        addChild(badge);
        engine::LabelBMFont* count = engine::LabelBMFont::create("0", "Font/white_24.fnt");
        count->setPosition(convertX(115) + o, 180);
        // Children are told apart by tag: the chest id on buttons, ten times that id on count
        // labels, and a hundred times the key's id on key lines. _updateValues finds this label by
        // the same formula and replaces the "0".
        addChild(count, 1, tag * 10);
        VxButton* open = VxButton::buttonWithSpriteFrameName("btn_kaibaoxiang.png", _priority, this,
                                                             KW_MENU_SELECTOR(KwChestWindow::_onOpenChestClick), 1.2f);
        open->setTag(tag);
        open->setPosition(x, 42.4f);
        addChild(open);
    }
    // Has to come after the loop, because it writes into the count labels made there.
    _updateValues(nullptr);
    return true;
}

// The observers registered here must match those removed in onExit, one for one.
void KwChestWindow::onEnter()
{
    KwWindow::onEnter();
    KwMessageManager* bus = KwMessageManager::shared();
    bus->registerObserver(MESSAGE_UPDATE_CHEST, this, KW_MESSAGE_SELECTOR(KwChestWindow::_updateValues));
    bus->registerObserver(MESSAGE_CHEST_NOT_EXISTS, this, KW_MESSAGE_SELECTOR(KwChestWindow::_onChestNotExists));
    bus->registerObserver(MESSAGE_CHEST_IS_LOCKED, this, KW_MESSAGE_SELECTOR(KwChestWindow::_onChestIsLocked));
}

void KwChestWindow::onExit()
{
    KwWindow::onExit();
    KwMessageManager* bus = KwMessageManager::shared();
    bus->unregisterObserver(MESSAGE_UPDATE_CHEST, this, KW_MESSAGE_SELECTOR(KwChestWindow::_updateValues));
    bus->unregisterObserver(MESSAGE_CHEST_NOT_EXISTS, this, KW_MESSAGE_SELECTOR(KwChestWindow::_onChestNotExists));
    bus->unregisterObserver(MESSAGE_CHEST_IS_LOCKED, this, KW_MESSAGE_SELECTOR(KwChestWindow::_onChestIsLocked));
}

// Rebuilds each chest's key line and rewrites its count from the player's data. The unused
// parameter gives it the shape of a message handler, so init can pass null.
void KwChestWindow::_updateValues(void*)
{
    KwPlayer* player = KwPlayer::shared();
    for (unsigned i = 0; i < 3; ++i) {
        const KwChest* chest = chestRecord(CHEST_LIST[i]);
        if (!chest) continue;
        const float o = 160.0f * i;
        unsigned key = 0, need = 0;
        if (keyOf(chest, key, need)) {
            const unsigned have = player->getItemCountInBag(key);
            const int keyTag = static_cast<int>(key * 100);
            // The line from the last update goes first, or the new one would be drawn over it. The
            // tag is made from the key alone, so each chest has to have a key of its own.
            removeChildByTag(keyTag, true);
            engine::Node* line = engine::Node::create();
            const KwItem* keyItem = kwItemRecord(key);
            if (!keyItem) engine::log("KwChestWindow: key item %u is not in the tables", key);
            // Too few keys: the line states the price instead of the number of keys. For example,
            // with 1 key needed and 0 owned the text appears, and with 1 owned the icon and "x 1"
            // do.
            if (have < need) {
                std::string text = textOf(KEYS_SHORT_TEXT);
                // Only kinds 1 and 2 have a name; for another kind "@3" stays in the text.
                if (chest->moneyCostType == 1)
                    VxStringReplace(text, "@3", textOf(MONEY_KIND_1_TEXT));
                else if (chest->moneyCostType == 2)
                    VxStringReplace(text, "@3", textOf(MONEY_KIND_2_TEXT));
                VxStringReplace(text, "@1", textOf(keyItem ? keyItem->name : 0));
                VxStringReplace(text, "@2", std::to_string(chest->moneyCostAmount));
                engine::LabelTTF* label = engine::LabelTTF::create(text, "Arial", 12, engine::Size(130, 30),
                                                                   engine::TextAlignment::CENTER);
                line->addChild(label);
                line->setPosition(convertX(90) + o, 15);
            } else {
                if (keyItem) {
                    engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(keyItem->icon + ".png");
                    icon->setPosition(-15, 0);
                    icon->setScale(0.3f);
                    line->addChild(icon);
                }
                engine::LabelBMFont* count = engine::LabelBMFont::create("x " + std::to_string(have), "Font/yellow_24.fnt");
                // Anchored at its left edge, so a longer number grows to the right, away from the
                // icon.
                count->setAnchorPoint(engine::Point(0, 0.5f));
                count->setPosition(5, 0);
                line->addChild(count);
                line->setPosition(convertX(80) + o, 20);
            }
            addChild(line, 1, keyTag);
        } else {
            engine::log("KwChestWindow: chest %u names no key", chest->id);
        }
        if (auto* count = dynamic_cast<engine::LabelBMFont*>(getChildByTag(static_cast<int>(chest->id * 10))))
            count->setString(std::to_string(player->getChestCount(chest->id)));
    }
}

// Asks first only if the chest and its key are known, the player owns the chest, the keys fall
// short and the cost is money of kind 2. In every other case the request goes out at once.
void KwChestWindow::_onOpenChestClick(engine::Object* sender)
{
    engine::Node* node = dynamic_cast<engine::Node*>(sender);
    if (!node) return;
    const unsigned chestID = static_cast<unsigned>(node->getTag());
    // Stored before the branch, because the dialog's yes handler gets no chest id from its sender.
    _pendingChest = chestID;
    KwPlayer* player = KwPlayer::shared();
    const KwChest* chest = chestRecord(chestID);
    unsigned key = 0, need = 0;
    // keyOf has to stand before the key comparison, since it fills key and need.
    if (chest && keyOf(chest, key, need) && player->getChestCount(chestID) > 0 &&
        player->getItemCountInBag(key) < need && chest->moneyCostType == 2) {
        std::string text = textOf(CONFIRM_TEXT);
        // The placeholders differ from those of the key line: here "@1" is the price and "@2" the
        // chest's name.
        VxStringReplace(text, "@1", std::to_string(chest->moneyCostAmount));
        VxStringReplace(text, "@2", textOf(chest->name));
        KwUIManager::shared()->pushDialog(KwDialog::dialogWithText(
            text.c_str(), "btn_yes_02.png", this, KW_MENU_SELECTOR(KwChestWindow::_onDialogOpenChestClick),
            "btn_no_02.png", this, KW_MENU_SELECTOR(VxLayer::doNothing)));
        return;
    }
    // Having no chest at all leads here too; the notices for a missing or locked chest come from
    // the messages registered in onEnter.
    KwLogic::shared()->useChestStart(chestID);
}

void KwChestWindow::_onDialogOpenChestClick(engine::Object*) { KwLogic::shared()->useChestStart(_pendingChest); }

// Brings the shown counts in line with the player's data before the notice appears.
void KwChestWindow::_onChestNotExists(void*)
{
    _updateValues(nullptr);
    KwMainUI::shared()->showNotice(NO_CHEST_TEXT, true, false);
}

// The message's object carries the chest id. If that chest has no record, the notice is still
// shown, with "@1" unfilled.
void KwChestWindow::_onChestIsLocked(void* object)
{
    const unsigned chestID = KwMessageIntFromObject(object);
    std::string text = textOf(LOCKED_TEXT);
    if (const KwChest* chest = chestRecord(chestID)) VxStringReplace(text, "@1", std::to_string(chest->unlockLevel));
    KwMainUI::shared()->showNotice(text.c_str(), true, false);
}
