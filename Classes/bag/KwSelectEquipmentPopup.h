// The equipment choice for a general's weapon or armour slot: the lord's items of that kind
// that no general of the line-up wears, as cards in pages of 40, the line-up's total attack
// and defence, and, for the touched card, how the total would change if the general wore it,
// with the buttons to arm it or open its window. A take-off button offers to remove what the
// general wears now. Arming or taking off (both answered by the same message) closes it.
#pragma once

#include "data/KwStaticRecords.h"
#include "shell/KwPopupWindow.h"

namespace engine {
class LabelBMFont;
class Node;
class Sprite;
}
class VxScrollLayer;

class KwSelectEquipmentPopup : public KwPopupWindow {
public:
    static constexpr unsigned CARDS_PER_PAGE = 40;

    static KwSelectEquipmentPopup* popupWithGeneralAndEquipmentType(unsigned generalID, EQUIPMENT_TYPE kind);
    virtual bool initWithGeneralAndEquipmentType(unsigned generalID, EQUIPMENT_TYPE kind);

    void onEnter() override;
    void onExit() override;
    // Plays the close sound and removes this popup wherever it is listed.
    void closePopup() override;

    unsigned getGeneralID() const { return _generalID; }
    EQUIPMENT_TYPE getEquipmentKind() const { return _kind; }
    unsigned getSelectedEquipmentID() const { return _selectedID; }
    unsigned getWornEquipmentID() const { return _wornID; }
    unsigned getPage() const { return _page; }
    unsigned getPageCount() const { return _pageCount; }
    VxScrollLayer* getScrollLayer() const { return _scroll; }
    engine::Node* getOverlay() const { return _overlay; }
    engine::Node* getTakeOffButton() const { return _takeOffButton; }
    engine::LabelBMFont* getPageLabel() const { return _pageLabel; }
    engine::Sprite* getChangeIcon() const { return _changeIcon; }
    engine::LabelBMFont* getChangeLabel() const { return _changeLabel; }

    // ---- drawing
    void drawEquipmentCardList();
    void reloadCardBtnNode();
    void drawTotalAktAndDefLbl();
    void drawTotalAtkAndDefEffectLbl();

    // ---- touch handlers
    void clickEquipmentCard(engine::Object* sender);
    void clickZhuangBeiBtn(engine::Object* sender);
    void clickXiangQingBtn(engine::Object* sender);
    void clickXieXiaBtn(engine::Object* sender);
    void clickPageDownBtn(engine::Object* sender);
    void clickPageUpBtn(engine::Object* sender);

    // ---- messages
    void _onEquipmentArmedSuccess(void* object);
    void _onEquipmentDisarmedSuccess(void* object);

protected:
    KwSelectEquipmentPopup() = default;

    int _priority = 0;
    unsigned _generalID = 0;
    EQUIPMENT_TYPE _kind = EQUIPMENT_TYPE_WEAPON;
    unsigned _selectedID = 0;
    unsigned _wornID = 0;
    unsigned _page = 1;
    unsigned _pageCount = 1;
    VxScrollLayer* _scroll = nullptr;          // a child
    engine::Node* _overlay = nullptr;          // on the touched card
    engine::Node* _takeOffButton = nullptr;
    engine::LabelBMFont* _pageLabel = nullptr;
    engine::LabelBMFont* _attackLabel = nullptr;
    engine::LabelBMFont* _defenceLabel = nullptr;
    engine::Sprite* _changeIcon = nullptr;
    engine::LabelBMFont* _changeLabel = nullptr;
};
