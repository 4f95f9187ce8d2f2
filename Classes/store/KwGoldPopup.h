// The gold purchase popup: six fixed gold packages paid through the platform store. Tapping a
// package starts a recharge with the opener's purchase-origin text as its analytics label;
// the popup stays open and redraws when the gold or the recharge count changes.
#pragma once

#include <string>

#include "shell/KwPopupWindow.h"

// Why the popup was opened.
enum GOLD_POPUP_TYPE {
    GOLD_POPUP_TYPE_CHOSEN = 0, // the player chose to recharge
    GOLD_POPUP_TYPE_LACK = 1,   // gold ran short for a purchase
};

namespace engine {
class Sprite;
}

class KwGoldPopup : public KwPopupWindow {
public:
    // One package: what is sent and what is shown.
    struct Package {
        const char* goldID;
        unsigned price;
        const char* picture;
        const char* firstRechargeBadge; // null: none
    };
    static const Package PACKAGES[6];

    static KwGoldPopup* createWithType(unsigned type, const char* originText);
    static KwGoldPopup* createWithType2(unsigned type, const char* originText);

    virtual bool initWithType(unsigned type, const char* originText);

    void onEnter() override;
    void onExit() override;

    unsigned getGoldPopupType() const { return _goldType; }
    const std::string& getCaption() const { return _caption; }
    engine::Node* getListNode() const { return _listNode; }
    engine::Node* getBarNode() const { return _barNode; }
    engine::Sprite* getTitleBar() const { return _titleBar; }

    void onSelectItem(engine::Object* sender);
    void _onRedraw(void* object);

protected:
    KwGoldPopup() = default;

    void _drawList();
    void _drawGoldBar();

    unsigned _goldType = 0;
    std::string _caption;
    engine::Node* _listNode = nullptr; // a child while drawn
    engine::Node* _barNode = nullptr;  // a child while drawn
    engine::Sprite* _titleBar = nullptr; // a child while no recharge was made
};
