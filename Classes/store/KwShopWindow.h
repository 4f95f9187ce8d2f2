// The shop window: three tabs (hot, cards, items) over a scrolling list of offer cards, each
// with its price and a buy button; a recharge button that opens the gold popup and a bag
// button. The list is asked for each time the window enters the stage and drawn when it
// arrives; a successful purchase flies a copy of the bought card into the bag button.
#pragma once

#include "shell/KwWindow.h"
#include "store/KwShop.h"

class VxScrollLayer;
namespace engine {
class Sprite;
}

class KwShopWindow : public KwWindow {
public:
    // Tag of the bag button.
    static constexpr int BAG_BUTTON_TAG = 99;

    static KwShopWindow* windowWithMerchandiseListType(unsigned listType);

    virtual bool initWithMerchandiseListType(unsigned listType);

    void onEnter() override;
    void onExit() override;

    unsigned getMerchandiseListType() const { return _listType; }
    engine::Node* getListNode() const { return _listNode; }
    VxScrollLayer* getScrollLayer() const { return _scrollLayer; }
    engine::Node* getSwitchNode() const { return _switchNode; }

    // The card of an offer (null when the id is not in the shop); a flying copy shows only the
    // item card and its amount badge.
    engine::Node* _makeMerchandiseNode(unsigned merchandiseID, bool flying);

    // Handlers.
    void _onSwitchClick(engine::Object* sender);
    void _onBuyBtnClick(engine::Object* sender);
    void _onConsume(engine::Object* sender);
    void _openRechargePopup(engine::Object* sender);
    void _goBagWindow(engine::Object* sender);
    void _onGetMerchandises(void* object);
    void _onBuySuccess(void* object);
    void _onLackSilver(void* object);
    void _onOnlyOnceChance(void* object);
    void _onFlyEnd(engine::Node* node);

protected:
    KwShopWindow() = default;

    void _drawSwitches();
    void _switchTo(unsigned type);
    void _drawListNode(unsigned type);

    unsigned _listType = 0;
    int _priority = 0;
    engine::Node* _listNode = nullptr;      // a child while drawn
    VxScrollLayer* _scrollLayer = nullptr;  // inside the list node
    engine::Node* _switchNode = nullptr;    // a child while drawn
    engine::Sprite* _listBackground = nullptr;
    // The offer of the last buy button pressed, kept by id: the next list answer frees offers.
    unsigned _selectedID = 0;
};
