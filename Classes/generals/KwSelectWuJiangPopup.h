// The general selection popup: a paged grid of the player's generals, filtered by camp, from
// which one is picked to fill an armed slot of the line-up (with a preview of how the line-up's
// totals would change and an arm button), or to be raised in star or quality (the pick opens
// the upgrade window for it).
#pragma once

#include <vector>

#include "shell/KwPopupWindow.h"

class VxScrollLayer;
class VxTouchableSpriteWithSwitch;
namespace engine {
class LabelBMFont;
class Node;
class Sprite;
}

// What the pick is for.
enum SELECT_GENERAL_POPUP_TYPE {
    SELECT_GENERAL_POPUP_TYPE_ARM = 0,             // fill an armed slot
    SELECT_GENERAL_POPUP_TYPE_UPGRADE_STAR = 1,    // the general of a star upgrade
    SELECT_GENERAL_POPUP_TYPE_UPGRADE_QUALITY = 2, // the general of a quality upgrade
};

class KwSelectWuJiangPopup : public KwPopupWindow {
public:
    static constexpr unsigned CARDS_PER_PAGE = 40;

    // Picks a general for the armed slot (mode 0).
    static KwSelectWuJiangPopup* popupWithGeneralSlot(unsigned slot);
    // Picks the general of an upgrade, leaving out the one already shown.
    static KwSelectWuJiangPopup* popupWithType(SELECT_GENERAL_POPUP_TYPE type, unsigned generalID);

    void onEnter() override;
    void onExit() override;
    virtual bool initWithGeneralSlotAndType(unsigned slot, SELECT_GENERAL_POPUP_TYPE type,
                                            unsigned excludedGeneralID);

    unsigned getGeneralSlot() const { return _slot; }
    SELECT_GENERAL_POPUP_TYPE getType() const { return _type; }
    unsigned getExcludedGeneralID() const { return _excludedID; }
    unsigned getPage() const { return _page; }
    unsigned getNation() const { return _nation; }
    VxScrollLayer* getCardList() const { return _scroll; }
    engine::LabelBMFont* getPageLabel() const { return _pageLabel; }
    engine::Node* getCardButtons() const { return _cardButtons; }
    // The camp switch of the nation (1 to 5); null for another value.
    VxTouchableSpriteWithSwitch* getSwitch(unsigned nation) const;
    // The generals listed for the nation, in the model's order.
    std::vector<unsigned> candidates(unsigned nation) const;
    // The change preview (mode 0, after a pick): labels and icons, attack first.
    engine::LabelBMFont* getAttackChangeLabel() const { return _atkChange; }
    engine::LabelBMFont* getDefenceChangeLabel() const { return _defChange; }
    engine::Sprite* getAttackChangeIcon() const { return _atkChangeIcon; }
    engine::Sprite* getDefenceChangeIcon() const { return _defChangeIcon; }

    // Handlers.
    void setNationSwitch(engine::Object* sender);
    void clickPageDownBtn(engine::Object* sender);
    void clickPageUpBtn(engine::Object* sender);
    void clickGeneralCard(engine::Object* sender);
    void clickGeneralCardLevelNotEnough(engine::Object* sender);
    void clickZhuangBeiBtn(engine::Object* sender);
    void clickXiangQingBtn(engine::Object* sender);
    void _onGeneralShangZhenSuccess(void* object);

    // Drawing steps.
    void setSwitchByNation(unsigned nation);
    void drawGeneralCardByNation(unsigned nation);
    void drawTotalAktAndDefLbl();
    void drawTotalAktAndDefEffectLbl();
    void reloadCardBtnNode();

protected:
    KwSelectWuJiangPopup() = default;

    unsigned _slot = 0;
    SELECT_GENERAL_POPUP_TYPE _type = SELECT_GENERAL_POPUP_TYPE_ARM;
    unsigned _excludedID = 0;
    unsigned _chosenID = 0;
    unsigned _page = 1;
    unsigned _nation = 2;
    // Children of the popup, or null.
    VxTouchableSpriteWithSwitch* _switches[6] = {};
    engine::LabelBMFont* _atkTotal = nullptr;
    engine::LabelBMFont* _defTotal = nullptr;
    engine::LabelBMFont* _atkChange = nullptr;
    engine::LabelBMFont* _defChange = nullptr;
    engine::Sprite* _atkChangeIcon = nullptr;
    engine::Sprite* _defChangeIcon = nullptr;
    engine::LabelBMFont* _pageLabel = nullptr;
    VxScrollLayer* _scroll = nullptr;
    engine::Node* _cardButtons = nullptr;
};
