// What the energy and the silver popups share: a framed popup over a fixed row of item types,
// one of them selected, with its card, its tips and one button: use while the bag holds the
// item, buy one unit from the shop otherwise. Each popup gives its own layout numbers, its
// texts and analytics events; the energy popup also limits the uses of a day.
#pragma once

#include "Geometry.h"
#include "shell/KwPopupWindow.h"

struct KwMerchandise;

class KwItemShortagePopup : public KwPopupWindow {
public:
    // The numbers and texts of one popup.
    struct Layout {
        const unsigned* items;    // the item types, in display order
        int itemCount;
        float switchStep;         // x distance of the item switches, from 140
        const char* valueIcon;    // the icon by the effect value
        engine::Point listIcon, listPlate, listValue;
        float listMaskScale;
        int listMaskOpacity;
        engine::Point infoBadge, infoAmount;
        int infoMaskOpacity;
        engine::Point infoIcon;
        float tipsWidth;
        engine::Point tipsPosition;
        const char* goldQuestion;   // "%u": the price in gold
        const char* silverQuestion; // "%u": the price in silver
        const char* useEvent;
        const char* buyEvent;
    };

    void onEnter() override;
    void onExit() override;

    unsigned getSelectedItem() const { return _selected; }
    engine::Node* getItemListNode() const { return _listNode; }
    // The one button of the information, or null before a selection.
    engine::Node* getActionButton() const { return _actionButton; }

    void drawItemList();
    void onSelectItem(engine::Object* sender);
    void drawItemInfo();
    void onUseItem(engine::Object* sender);
    void onBuyItemDialog(engine::Object* sender);
    void onBuyItem(engine::Object* sender);
    void onUseItemSuccess(void* object);
    void onBuyItemSuccess(void* object);

protected:
    explicit KwItemShortagePopup(const Layout& layout) : _layout(layout) {}

    // Uses of the day left for the item, or -1 when the popup does not limit them.
    virtual int _usesLeft() const { return -1; }
    // The tap on the use button when no use is left.
    virtual void _onNoUseLeft(engine::Object*) {}
    // Run after a successful use, before the reselection.
    virtual void _afterUse() {}
    // The last item of the table the bag holds, else the last item.
    unsigned _firstSelection() const;
    // The switch of the item in the list, or null.
    engine::Node* _switchOf(unsigned item) const;
    // The shop's single-unit offer of the selected item; null when the shop has none.
    const KwMerchandise* _offer() const;

    const Layout& _layout;
    unsigned _selected = 0;
    engine::Node* _listNode = nullptr;     // a child while drawn
    engine::Node* _infoNode = nullptr;     // a child while drawn
    engine::Node* _actionButton = nullptr; // inside the information node
};
