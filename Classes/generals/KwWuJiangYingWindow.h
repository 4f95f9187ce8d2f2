// The generals' camp: the line-up window. A strip shows the armed-general slots the lord's
// level has opened (and one locked slot after them), the lord's own card sits left of it, and
// a panel shows whatever is selected: the lord (values, lead bar, the way to the lord window)
// or the general of one slot (totals, weapon, armour, skills). From here the player fills or
// replaces a slot, opens the general's window on its details or upgrade tab, puts on or looks
// at its equipment, resets its random skill and switches the formation group. The camp sends
// nothing itself: it redraws on the answers of the screens it opens, and keeps the strip where
// the player left it when such a screen arms a general.
#pragma once

#include "shell/KwWindow.h"

namespace engine {
class Node;
}
class KwUIAttributesBar;
class VxButton;
class VxScrollLayer;
class VxTouchableSpriteSimple;

class KwWuJiangYingWindow : public KwWindow {
public:
    // Tags inside a slot's touch area.
    static constexpr int HIGHLIGHT_TAG = 9999;
    static constexpr int REPLACE_TAG = 9998;
    static constexpr int UPGRADE_TAG = 9997;
    static constexpr const char* MUSIC = "Music/music_wjy.mp3";
    static constexpr const char* RESOURCE_SHEET = "TP/YJ.plist";

    // Autoreleased; -1 opens on the lord's own view.
    static KwWuJiangYingWindow* windowWithGeneralSlot(int slot);

    ~KwWuJiangYingWindow() override;
    virtual bool initWithGeneralSlot(int slot);
    void onEnter() override;
    void onExit() override;
    void closeWindow() override;

    // The slot the window was opened for.
    int getGeneralSlot() const { return _slot; }
    int getSelectedSlot() const { return _selectedSlot; }
    VxTouchableSpriteSimple* getLordArea() const { return _lordArea; }
    VxScrollLayer* getSlotStrip() const { return _slotStrip; }
    engine::Node* getSlotStatus() const { return _slotStatus; }
    engine::Node* getInfoPanel() const { return _infoPanel; }
    VxButton* getGroupButton() const { return _groupButton; }
    KwUIAttributesBar* getAttackBar() const { return _attackBar; }
    KwUIAttributesBar* getDefenceBar() const { return _defenceBar; }
    // The touch area of slot i in the strip, or null.
    engine::Node* getSlotArea(int slot) const;

    // ---- drawing
    void _drawPlayerAvatar();
    void _drawGeneralSlot();
    void _drawGeneralSlotStatus();
    // Also the first observer of a random-skill reset.
    void _drawSelectedGeneralInfo(void* object = nullptr);

    // ---- handlers
    void _selectGeneral(engine::Object* sender);
    void _onReplaceGeneralClick(engine::Object* sender);
    void _openGeneralInfoWindowForUpgrade(engine::Object* sender);
    void _openGeneralInfoWindowForDetail(engine::Object* sender);
    void _openWeaponEquipmentInfoWindow(engine::Object* sender);
    void _openArmorEquipmentInfoWindow(engine::Object* sender);
    void _onResetRandomSkillClick(engine::Object* sender);
    void _openLeadWindow(engine::Object* sender);
    void changeJiangGroup(engine::Object* sender);

    void _openSelectGeneralPopup(int slot);
    void _openSelectWeaponPopup(unsigned generalID);
    void _openSelectArmorPopup(unsigned generalID);
    void _saveScrollPos();
    void _restoreScrollPos();

    // ---- messages
    void _onGeneralShangZhenSuccess(void* object);
    void _onGeneralQiangHuaSuccess(void* object);
    void _onEquipmentShangZhenSuccess(void* object);
    void _onEquipmentQiangHuaSuccess(void* object);
    void _onEquipmentXieXiaSuccess(void* object);
    void _onGeneralResetRandomSkillSuccess(void* object);
    void onGroupJiangChangeMessage(void* object);

protected:
    KwWuJiangYingWindow() = default;

    // Open slots at the lord's level: 0 for a level the level table lacks.
    unsigned _openSlotCount() const;
    // The lord's attack and defence without generals, and the training effects in them.
    void _lordValues(int& atk, int& def, int& atkTraining, int& defTraining) const;
    void _makeGroupButton(const engine::Point& position, const engine::Point& anchor);
    // The general of the selected slot's id; 0 for the lord view or an empty slot.
    unsigned _selectedGeneralID() const;
    // Opens the equipment of a kind of the general (its window, or the choice when it wears none).
    void _openEquipment(engine::Object* sender, unsigned kind);

    int _slot = -1;
    VxTouchableSpriteSimple* _lordArea = nullptr;
    VxScrollLayer* _slotStrip = nullptr;
    engine::Node* _slotStatus = nullptr;
    engine::Node* _infoPanel = nullptr;
    VxButton* _groupButton = nullptr;
    float _savedStripX = 0;
    bool _positionPending = false;
    int _selectedSlot = -1;
    KwUIAttributesBar* _attackBar = nullptr;
    KwUIAttributesBar* _defenceBar = nullptr;
    bool _resourceTaken = false;
};
