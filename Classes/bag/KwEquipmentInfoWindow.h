// The equipment window: one owned weapon or armour piece. On the left its big card and, when
// the window was opened for a general, the button that arms it on that general or replaces
// what the general wears; on the right two tabs: the details (description and the generals
// whose skills the item activates) and the reinforcement, where other items of the same kind
// are chosen as fodder from a paged grid in star groups, with the silver cost and the
// experience they give, and fed to the item. A successful arming or taking off (both end in
// the same message) closes the window; a reinforcement plays its effects, then redraws.
#pragma once

#include <map>
#include <vector>

#include "data/KwStaticRecords.h"
#include "shell/KwWindow.h"

namespace engine {
class LabelBMFont;
class LabelTTF;
class Node;
}
class VxScrollLayer;
class VxTouchableSpriteWithSwitch;

// The two tabs of the equipment window.
enum EquipmentInfoTab {
    EQUIPMENT_INFO_TAB_DETAILS = 0,
    EQUIPMENT_INFO_TAB_REINFORCE = 1,
};

class KwEquipmentInfoWindow : public KwWindow {
public:
    static constexpr unsigned CARDS_PER_PAGE = 55;
    // Text ids: the item is at its maximum level; nothing can be fed.
    static constexpr unsigned MAX_LEVEL_TEXT = 10012616;
    static constexpr unsigned NO_FODDER_TEXT = 10012620;
    // Seconds the reinforcement effects play before the tab is redrawn.
    static constexpr float REINFORCE_PAUSE = 1.5f;
    // The check mark of a chosen fodder card, tagged with minus the card's id.
    static constexpr const char* CHECK_MARK_FRAME = "btn_yes_01.png";

    // equipmentID: the owned instance; generalID: the general wearing it or about to (0: nobody).
    static KwEquipmentInfoWindow* windowWithEquipmentId(unsigned equipmentID, EQUIPMENT_TYPE kind,
                                                        unsigned generalID);
    virtual bool initWithEquipmentId(unsigned equipmentID, EQUIPMENT_TYPE kind, unsigned generalID);

    void onEnter() override;
    void onExit() override;

    unsigned getEquipmentID() const { return _equipmentID; }
    EQUIPMENT_TYPE getEquipmentKind() const { return _kind; }
    unsigned getGeneralID() const { return _generalID; }
    unsigned getPage() const { return _page; }
    bool isBusy() const { return _busy; }
    engine::Node* getLeftNode() const { return _leftNode; }
    engine::Node* getTabNode() const { return _tabNode; }
    engine::Node* getSwitchNode() const { return _switchNode; }
    VxTouchableSpriteWithSwitch* getDetailsSwitch() const { return _detailsSwitch; }
    VxTouchableSpriteWithSwitch* getReinforceSwitch() const { return _reinforceSwitch; }
    // The fodder grid of the reinforcement tab; null on any other tab.
    VxScrollLayer* getFodderScrollLayer() const { return _fodderScroll; }
    engine::LabelTTF* getConsumeLabel() const { return _consumeLabel; }
    engine::LabelBMFont* getSilverLabel() const { return _silverLabel; }
    engine::LabelBMFont* getPageLabel() const { return _pageLabel; }
    const std::vector<unsigned>& getRequestFodderIDs() const { return _requestFodderIDs; }
    bool isSelected(unsigned id) const;

    // ---- touch handlers
    void _onEquipClick(engine::Object* sender);
    void _onReplaceClick(engine::Object* sender);
    void _onSwitch(engine::Object* sender);
    void _onClickPageUp(engine::Object* sender);
    void _onClickPageDown(engine::Object* sender);
    void _onReinforceClick(engine::Object* sender);
    void _onReinforceConfirm(engine::Object* sender);
    void goWarWindow(engine::Object* sender);
    void _onEquipmentClick(engine::Object* sender);
    void _onSelectAllClick(engine::Object* sender);

    // ---- messages
    void _onEquipmentArmedSuccess(void* object);
    void _onReinforceSuccess(void* object);
    void _onCardReinforcePartiticelEnd();

    // ---- drawing
    void _drawLeftNode();
    void _drawSwitches(EquipmentInfoTab tab);
    void _drawTabs(EquipmentInfoTab tab);
    void _refreshConsumeNode();
    void _refreshPageInfoLabel();
    // Adds to total (the caller starts it at 0) the fodder candidates drawn in the grid.
    void _getPageCountAndTotalCardCount(unsigned& pages, unsigned& total);
    // The selected fodder, star ascending then id ascending: instance ids, or their type ids.
    std::vector<unsigned> _collectCardIDs(bool typeIDs) const;
    void _resetEquipments();

protected:
    KwEquipmentInfoWindow() = default;

    void _drawDetailsTab();
    void _drawReinforceTab();
    // The reinforcement tab from the top down: its frame (answering the frame's centre line),
    // the fodder gathered from the player, the empty text, the grid with its page buttons and
    // one band of a header and cards per star, and the consume row.
    float _drawReinforceFrame();
    void _gatherFodder();
    void _drawNoFodder(float middle);
    void _drawFodderGrid();
    // The page buttons at the grid's foot and at topY.
    void _drawPageButtons(engine::Node* content, unsigned pages, float topY);
    void _drawStarGroupHeader(engine::Node* content, unsigned star, float y, const engine::Rect& visible);
    void _drawFodderCard(engine::Node* content, unsigned id, float x, float y, const engine::Rect& visible);
    void _drawConsumeRow();
    // The candidates of every drawn star (1 to 5), each group in the bag's order.
    std::map<unsigned, std::vector<unsigned>> _sortedGroups() const;
    void _setChecked(engine::Node* card, unsigned id, bool checked);
public:
    // The check mark on a fodder card, or null.
    static engine::Node* _checkMarkOf(engine::Node* card, unsigned id);
protected:
    // Whether the player still owns the item shown.
    bool _isOwned() const;
    unsigned _level() const;

    int _priority = 0;
    unsigned _equipmentID = 0;
    EQUIPMENT_TYPE _kind = EQUIPMENT_TYPE_WEAPON;
    unsigned _generalID = 0;
    unsigned _typeID = 0;
    const KwEquipment* _equipment = nullptr;  // static record; null when not owned
    std::vector<unsigned> _requestFodderIDs;
    std::vector<unsigned> _pageCardIDs;
    unsigned _page = 1;
    engine::Node* _tabNode = nullptr;         // a child
    engine::Node* _switchNode = nullptr;      // a child, built once
    engine::Node* _leftNode = nullptr;        // a child
    VxTouchableSpriteWithSwitch* _detailsSwitch = nullptr;
    VxTouchableSpriteWithSwitch* _reinforceSwitch = nullptr;
    VxScrollLayer* _fodderScroll = nullptr;   // in the tab node; forgotten with it
    engine::Point _savedGridOffset;           // a y of 0: none saved
    engine::LabelTTF* _consumeLabel = nullptr;
    engine::LabelBMFont* _silverLabel = nullptr;
    engine::Node* _reinforceButton = nullptr;
    engine::LabelBMFont* _pageLabel = nullptr;
    // star -> (candidate id -> selected)
    std::map<unsigned, std::map<unsigned, bool>> _selection;
    bool _busy = false;
    unsigned _levelBefore = 0;
};
