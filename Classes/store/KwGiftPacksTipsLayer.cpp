/*
 * Turns a used item and its count into rising text lines, all created and scheduled during init.
 * Silver comes first, then gold, then the content entries, with start delays that keep them apart.
 * Each line runs its own action sequence, and the one flagged as last ends by calling _removeSelf,
 * which takes the whole layer away. Exactly one line must carry that flag, or the layer would go
 * too early or stay.
 */
#include "store/KwGiftPacksTipsLayer.h"

#include <string>

#include "Engine.h"
#include "data/KwStaticFind.h"
#include "data/KwStaticInfo.h"
#include "data/KwStaticRecords.h"
#include "shell/KwDisplayHelper.h"
#include "shell/KwUIFactory.h"
#include "shell/KwUIManager.h"

namespace {

// The name of a content entry by the kind of its type id; other kinds have no name.
std::string entryName(unsigned typeID)
{
    KwStaticInfo* tables = KwStaticInfo::shared();
    switch (tables->getCardTypeByTypeID(typeID)) {
    case 3: {
        // When no record matches the type id, the name falls back to text id 0 instead of reading
        // through a null pointer. The other kinds do the same.
        const KwItem* item = kwItemRecord(typeID);
        return tables->getTextByID(item ? item->name : 0);
    }
    case 0: {
        const KwGeneral* general = kwFindRecord(tables->generals(), typeID);
        return tables->getTextByID(general ? general->name : 0);
    }
    // Kinds 1 and 2 share the equipment table.
    case 1:
    case 2: {
        const KwEquipment* equipment = kwFindRecord(tables->equipments(), typeID);
        return tables->getTextByID(equipment ? equipment->name : 0);
    }
    default:
        return "";
    }
}

} // namespace

KwGiftPacksTipsLayer* KwGiftPacksTipsLayer::tipsLayerWithGiftPacksInfo(const KwItem* item, unsigned count)
{
    KwGiftPacksTipsLayer* w = new KwGiftPacksTipsLayer();
    w->initWithGiftPacksInfo(item, count);
    w->autorelease();
    return w;
}

bool KwGiftPacksTipsLayer::initWithGiftPacksInfo(const KwItem* item, unsigned count)
{
    if (!init()) return false;
    touchPriority = KwUIManager::getReservedTouchPriorityHigh(3);
    _item = item;
    engine::log("KwGiftPacksTipsLayer::initWithGiftPacksInfo pGiftPacksInfo->silver = %d",
                item ? static_cast<int>(item->silver) : 0);
    if (!item) {
        // Removal has to wait for an action: during init the layer has no parent yet, and
        // _removeSelf called directly would do nothing.
        runAction(engine::CallFunc::create(this, KW_CALLFUNC_SELECTOR(KwGiftPacksTipsLayer::_removeSelf)));
        return true;
    }
    // The silver of a type-9 item is its value; like the other lines it counts every item used.
    const unsigned silver = (item->itemType == 9 ? static_cast<unsigned>(item->value) : item->silver) * count;
    const unsigned gold = item->gold * count;
    // Stands in for null contents, so the code below can loop and test for emptiness without null
    // checks. It must live as long as the reference to it.
    const std::map<unsigned, unsigned> empty;
    const std::map<unsigned, unsigned>& entries = item->contents ? *item->contents : empty;
    // Start time of the next line. With silver and gold the starts are 0.4, 1.65 and 2.9 seconds;
    // with only one of them, the entries start at 1.65; with neither, at 0.4.
    float delay = 0.4f;
    if (silver != 0) {
        _addLine("获得银币  " + std::to_string(silver), "Font/white_information.fnt", engine::Color3B(255, 255, 255), 0.4f,
                 0, gold == 0 && entries.empty());
        delay = 1.65f;
    }
    if (gold != 0) {
        _addLine("获得元宝  " + std::to_string(gold), "Font/white_information.fnt", engine::Color3B(255, 255, 0), delay, 0,
                 entries.empty());
        delay += 1.25f;
    }
    unsigned index = 0;
    for (const auto& entry : entries) {
        // Entries share one delay and are told apart by index. Of three entries, the one at index
        // 2 is last.
        const bool last = index + 1 == entries.size();
        _addLine("获得: " + entryName(entry.first) + " ×" + std::to_string(count * entry.second),
                 "Font/white_cardname_24.fnt", engine::Color3B(40, 242, 50), delay, index, last);
        ++index;
    }
    // A pack that gives nothing has no line to end it: the layer goes at once.
    if (_lines.empty()) runAction(engine::CallFunc::create(this, KW_CALLFUNC_SELECTOR(KwGiftPacksTipsLayer::_removeSelf)));
    return true;
}

void KwGiftPacksTipsLayer::_addLine(const std::string& text, const char* font, const engine::Color3B& colour,
                                    float delay, unsigned index, bool last)
{
    engine::LabelBMFont* line = engine::LabelBMFont::create(text, font);
    line->setColor(colour);
    line->setScale(1.25f);
    line->setPosition(KwDisplayHelper::shared()->convertPositionX(240, 240), 146);
    engine::FiniteTimeAction* rise = KwUIFactory::makeTipsActionWithNodeIndexAndDelayTime(delay, index);
    // The casts give both branches one type, which the conditional needs. Earlier lines are only
    // hidden and remain children until the last line removes the layer.
    engine::FiniteTimeAction* end =
        last ? static_cast<engine::FiniteTimeAction*>(
                   engine::CallFunc::create(this, KW_CALLFUNC_SELECTOR(KwGiftPacksTipsLayer::_removeSelf)))
             : static_cast<engine::FiniteTimeAction*>(engine::Hide::create());
    line->runAction(engine::Sequence::create(rise, end));
    addChild(line);
    _lines.push_back(line);
}

void KwGiftPacksTipsLayer::_removeSelf()
{
    if (getParent()) removeFromParentAndCleanup(true);
}
