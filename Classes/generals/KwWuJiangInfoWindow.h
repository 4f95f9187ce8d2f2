// The information window of one owned general. The left column shows its big card, the attack
// and defence bonus it brings to the line-up and, when opened for an armed slot, a deploy or a
// replace button. Two tab switches choose the right side: the details tab (biography, random
// skill, lead and normal skills) or the upgrade tab, where the player ticks other owned
// generals in a paged grid grouped by star and feeds them to this one for experience.
//
// The window keeps the upgrade tab's candidates and their ticks across tab switches; a page
// change clears the ticks, a successful upgrade empties the candidates (they are rebuilt from
// the player when the tab is drawn again). A general that the player no longer owns shows the
// empty card and offers nothing.
#pragma once

#include <map>
#include <vector>

#include "Geometry.h"
#include "shell/KwWindow.h"

namespace engine {
class LabelBMFont;
class LabelTTF;
class Node;
}
struct KwGeneral;
class KwGeneralAttributes;
class VxButton;
class VxScrollLayer;
class VxTouchableSpriteWithSwitch;

// The tabs of the window.
enum WuJiangInfoTab {
    WUJIANG_INFO_TAB_DETAILS = 0,
    WUJIANG_INFO_TAB_UPGRADE = 1,
};

// The level cap of generals (configuration "general_max_level").
unsigned KwGetGeneralMaxLevel();

class KwWuJiangInfoWindow : public KwWindow {
public:
    // Cards of the upgrade grid per page.
    static constexpr unsigned CARDS_PER_PAGE = 55;

    // Autoreleased; in-slot true.
    static KwWuJiangInfoWindow* windowWithGeneralID(unsigned generalID, int slot, bool forDetail);
    // Autoreleased.
    static KwWuJiangInfoWindow* windowWithGeneralID(unsigned generalID, int slot, bool inSlot, bool forDetail);

    // The normal skills of a general type as its skill bars list them: in list order, without
    // zero ids and without the lead skill, which the tables also carry in the list (its
    // equipment conditions are read from there) but which has a bar of its own.
    static std::vector<unsigned> normalSkillsOf(const KwGeneral& type);

    ~KwWuJiangInfoWindow() override;
    void onEnter() override;
    void onExit() override;
    void closeWindow() override;
    // The window shows an owned general whatever the type arguments say (the factories pass
    // type id 0 and by-type false).
    virtual bool initWithGeneralID(unsigned generalID, int slot, bool inSlot, unsigned typeID, bool byType,
                                   bool forDetail);

    unsigned getGeneralID() const { return _generalID; }
    int getArmedSlot() const { return _slot; }
    bool isForDetail() const { return _forDetail; }
    bool isBusy() const { return _busy; }
    unsigned getCurrentPage() const { return _currentPage; }
    // The tab drawn last.
    int getShownTab() const { return _shownTab; }
    engine::Node* getLeftNode() const { return _leftNode; }
    engine::Node* getTabNode() const { return _tabNode; }
    engine::Node* getSwitchNode() const { return _switchNode; }
    VxTouchableSpriteWithSwitch* getDetailsSwitch() const { return _detailsSwitch; }
    VxTouchableSpriteWithSwitch* getUpgradeSwitch() const { return _upgradeSwitch; }
    VxScrollLayer* getGrid() const { return _grid; }
    VxScrollLayer* getSkillStrip() const { return _skillStrip; }
    engine::LabelBMFont* getPageLabel() const { return _pageLabel; }
    engine::LabelTTF* getInfoLabel() const { return _infoLabel; }
    engine::LabelBMFont* getSilverLabel() const { return _silverLabel; }
    VxButton* getUpgradeButton() const { return _upgradeButton; }
    // The ids drawn on the current page, in drawing order.
    const std::vector<unsigned>& getPageIDs() const { return _pageIDs; }
    // The ids sent with the last upgrade request.
    const std::vector<unsigned>& getSelectedIDs() const { return _selectedIDs; }
    bool isCandidateSelected(unsigned id) const;
    std::size_t candidateCount() const;

    // ---- drawing
    void _drawLeftNode();
    void _drawSwitches(int tab);
    void _drawTabs(int tab);
    void _getPageCountAndTotalCardCount(unsigned& pageCount, unsigned& totalCardCount);
    void _refreshPageInfoLabel();
    void _refreshConsumeNode();
    // A new list owned by the caller: the ticked candidates in map order, as instance ids or
    // as static type ids.
    std::vector<unsigned>* _collectCardIDs(bool typeIDs);
    void _resetSelectedCards();

    // ---- handlers
    void _onEquipClick(engine::Object* sender);
    void _onReplaceClick(engine::Object* sender);
    void _onRandomSkillClick(engine::Object* sender);
    void _onSwitch(engine::Object* sender);
    void _onClickPageUp(engine::Object* sender);
    void _onClickPageDown(engine::Object* sender);
    void _onGeneralClick(engine::Object* sender);
    void _onSelectAllClick(engine::Object* sender);
    void _onReinforceClick(engine::Object* sender);
    void _onReinforceConfirm(engine::Object* sender);
    void _goGeneralHuntWindow(engine::Object* sender);
    void _onGeneralEquipSuccess(void* object);
    void _onResetRandomSkillSuccess(void* object);
    void _onReinforceSuccess(void* object);
    void _onCardReinforcePartiticelEnd();

protected:
    KwWuJiangInfoWindow() = default;

    void _drawDetailsTab();
    void _drawUpgradeTab();

    // The candidates of the page shown: each star group sorted, how many cards of it the page
    // holds, and the page's first and last card in the count running over the groups.
    struct CandidatePage {
        std::map<unsigned, std::vector<KwGeneralAttributes*>> groups;
        std::map<unsigned, unsigned> onPage;
        unsigned pages = 0;
        unsigned first = 0;
        unsigned last = 0;
    };
    // The upgrade tab from the top down: its frame (answering the frame's centre line), the
    // candidates gathered from the player, the empty text, the page of the grid, the grid with
    // its page buttons and one band of a header and cards per star, and the consume row.
    float _drawUpgradeFrame();
    void _gatherCandidates();
    void _drawNoCandidates(float centreX);
    CandidatePage _candidatePage();
    void _drawCandidateGrid(const CandidatePage& page);
    void _drawPageButtons(engine::Node* content, unsigned pages, float height, const engine::Rect& touchRect);
    void _drawStarGroupHeader(engine::Node* content, unsigned star, float y, const engine::Rect& touchRect);
    // The group's cards that fall on the page, counted on k; answers how many were placed.
    unsigned _drawStarGroupCards(engine::Node* content, unsigned star, const std::vector<KwGeneralAttributes*>& cards,
                                 const CandidatePage& page, unsigned& k, float y, const engine::Rect& touchRect);
    void _drawConsumeRow();
    // Whether the general is a candidate for feeding to the shown one.
    bool _isCandidate(unsigned id) const;
    // Drops the candidates the player no longer owns.
    void _dropLostCandidates();
    // The grid's rectangle on screen: the valid-touch rectangle of the cards and switches.
    engine::Rect _gridWorldRect() const;

    unsigned _generalID = 0;
    unsigned _generalTypeID = 0;
    const KwGeneral* _staticGeneral = nullptr; // the static tables' record; null for an unknown type
    int _slot = -1;
    bool _inSlot = true;
    bool _byType = false;
    bool _forDetail = false;
    int _shownTab = -1;

    engine::Node* _leftNode = nullptr;
    engine::Node* _tabNode = nullptr;
    engine::Node* _switchNode = nullptr;
    VxTouchableSpriteWithSwitch* _detailsSwitch = nullptr;
    VxTouchableSpriteWithSwitch* _upgradeSwitch = nullptr;
    VxScrollLayer* _skillStrip = nullptr;

    // star -> (instance id -> ticked)
    std::map<unsigned, std::map<unsigned, bool>> _candidates;
    std::vector<unsigned> _selectedIDs;
    std::vector<unsigned> _pageIDs;
    unsigned _currentPage = 1;
    unsigned _levelBeforeUpgrade = 0;
    VxScrollLayer* _grid = nullptr;
    engine::Point _savedOffset;
    engine::LabelBMFont* _pageLabel = nullptr;
    engine::LabelTTF* _infoLabel = nullptr;
    engine::LabelBMFont* _silverLabel = nullptr;
    VxButton* _upgradeButton = nullptr;
    bool _busy = false;
};
