/*
 * Holds no state of its own: each caller passes in its window, its list and the offset it keeps
 * between rebuilds. For a rebuild the order is offsetOf on the old list, addList for the new one,
 * then fill once the content size is known. The two questions go out as dialogs whose yes comes
 * back to a handler of the calling window.
 */
#include "battle/KwFightLists.h"

#include <algorithm>
#include <string>

#include "Log.h"
#include "Sprite.h"
#include "VxLayer.h"
#include "VxScrollLayer.h"
#include "VxText.h"
#include "city/KwMainUI.h"
#include "data/KwPlayer.h"
#include "data/KwStaticInfo.h"
#include "logic/KwAnswerPattern.h"
#include "shell/KwDialog.h"
#include "shell/KwUIManager.h"

void KwFightLists::observe(engine::Object* window, const Observer* observers, std::size_t count, bool on)
{
    // Removal names the same id, window and handler as registration did, so a window has to pass
    // the same table both times.
    KwMessageManager* bus = KwMessageManager::shared();
    for (std::size_t i = 0; i < count; ++i) {
        if (on) bus->registerObserver(observers[i].id, window, observers[i].handler);
        else bus->unregisterObserver(observers[i].id, window, observers[i].handler);
    }
    KwMainUI::shared()->setBottomMenuVisible(!on);
}

VxScrollLayer* KwFightLists::addList(engine::Node* parent, const engine::Size& size, const engine::Point& centre,
                                     int touchPriority)
{
    VxScrollLayer* list = VxScrollLayer::verticalScrollLayerWithSize(
        size, touchPriority, engine::Sprite::createWithSpriteFrameName("bg_roll.png"), false);
    list->setAnchorPoint(engine::Point(0.5f, 0.5f));
    list->setPosition(centre);
    parent->addChild(list, 4);
    return list;
}

void KwFightLists::fill(VxScrollLayer* list, const engine::Size& content, float keptOffset)
{
    list->_internalNode->setContentSize(content);
    list->calculateScrollBar();
    if (keptOffset == 0) return;
    // The list may have shrunk since the offset was taken.
    float view = list->getContentSize().height;
    // The offset runs from the view height to the content height. With a view of 300 and content
    // of 500, a kept 800 becomes 500 and a kept 100 becomes 300. Content of 200 makes both limits
    // 300, whatever was kept.
    float highest = std::max(view, content.height);
    list->setContentOffset(engine::Point(list->getContentOffset().x, std::min(std::max(keptOffset, view), highest)));
}

float KwFightLists::offsetOf(const VxScrollLayer* list, float kept)
{
    return list ? list->getContentOffset().y : kept;
}

void KwFightLists::confirmProtection(VxLayer* window, engine::SelMenuHandler then)
{
    // No buff record, or one with no seconds left, skips the question. The handler then gets a
    // null sender, so it must not rely on the touched button.
    const KwBuff* protection = KwPlayer::shared()->protectExploitBuff;
    if (protection && protection->remainSec != 0) {
        const char* question = KwStaticInfo::shared()->getTextByID(10050112);
        KwUIManager::shared()->pushDialog(
            KwDialog::dialogWithText(question, window, then, window, KW_MENU_SELECTOR(VxLayer::doNothing)));
    } else {
        (window->*then)(nullptr);
    }
}

void KwFightLists::askPaidFight(unsigned foeID, VxLayer* window, engine::SelMenuHandler yes)
{
    KwStaticInfo* info = KwStaticInfo::shared();
    const KwEnemyFightInfo* record = KwPlayer::shared()->getEnemyFightInfo(foeID);
    // A foe without a record counts as never paid for, which leaves parameter b alone as the
    // price. With a = 10, b = 20 and 3 paid fights it is 3 * 10 + 20 = 50.
    unsigned paid = record ? record->goldTimes : 0;
    unsigned cost = paid * info->getConfig("revenge_cost_parameter_a") + info->getConfig("revenge_cost_parameter_b");
    std::string text = info->getTextByID(10013505);
    VxStringReplace(text, "@1", VxStringFromInteger(static_cast<int>(cost)));
    VxStringReplace(text, "@2", VxStringFromInteger(static_cast<int>(paid)));
    KwUIManager::shared()->pushDialog(KwDialog::dialogWithText(text.c_str(), KwDialog::YES_FRAME, window, yes,
                                                               KwDialog::NO_FRAME, window,
                                                               KW_MENU_SELECTOR(VxLayer::doNothing)));
}

bool KwFightLists::takeResult(KwLootResult* result, const char* window)
{
    if (result && KwAnswerPattern::takePostedRecord(result)) return true;
    engine::log("%s: a fight result that is not ours to keep", window);
    return false;
}
