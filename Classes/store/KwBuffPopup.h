// The buff popup: the attack, defence and protection buff items in a sliding row, the lord's
// five buff icons, a preview of the line-up's totals under the chosen buff, and a use or buy
// button. Using an item of a kind whose buff still runs asks before overriding it.
#pragma once

#include "shell/KwPopupWindow.h"

struct KwBuff;
class VxButton;
namespace engine {
class Sprite;
}

class KwBuffPopup : public KwPopupWindow {
public:
    static const unsigned BUFF_ITEMS[6];
    // Tags inside the content node.
    static constexpr int DESCRIPTION_TAG = 77;
    static constexpr int ATTACK_PREVIEW_TAG = 78;
    static constexpr int DEFENCE_PREVIEW_TAG = 79;

    static KwBuffPopup* create();

    bool init() override;
    void onEnter() override;
    void onExit() override;

    unsigned getSelectedItem() const { return _selected; }
    VxButton* getUseButton() const { return _useButton; }
    VxButton* getBuyButton() const { return _buyButton; }
    engine::Node* getContentNode() const { return _contentNode; }

    void drawWindow(void* object = nullptr);
    void setBtnStatus();
    void selectItem(engine::Object* sender);
    void drawBuffEffectLbl();
    void drawTextNode();
    void onUseBtnClick(engine::Object* sender);
    void onUseBuff(engine::Object* sender);
    void onBuyBuffDialog(engine::Object* sender);
    void onBuyBuff(engine::Object* sender);
    void onBuyBuffSuccess(void* object);
    void _onBuyRefused(engine::Object* sender);

    // The buff record of an item kind (1 attack, 2 defence, 24 protection); null for another kind.
    static const KwBuff* buffRecordOfKind(unsigned kind);

protected:
    KwBuffPopup() = default;

    VxButton* _useButton = nullptr;          // inside the content node
    VxButton* _buyButton = nullptr;          // inside the content node
    engine::Sprite* _selectionFrame = nullptr; // inside the list's content
    engine::Node* _contentNode = nullptr;    // a child while drawn
    engine::Node* _descriptionNode = nullptr;
    engine::Node* _listContent = nullptr;
    unsigned _selected = 0;
};
