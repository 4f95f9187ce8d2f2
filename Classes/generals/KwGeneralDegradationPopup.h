// The sacrifice and decomposition window: a paged grid of small general cards grouped by star,
// from which the player picks generals to give up, either to raise one general's star (mode 0)
// or to turn them into general souls and silver (mode 1). On success the consumed cards vanish
// and, after a short busy time, the result shows: the upgrade result popup in mode 0 (the
// window closes), the decomposition result popup in mode 1 (the window stays for more).
#pragma once

#include <map>
#include <vector>

#include "shell/KwWindow.h"

class KwUpgradeGeneralResult;
class VxScrollLayer;
struct KwGeneral;
struct KwResolveGeneralResult;
namespace engine {
class LabelBMFont;
}

enum DEGRADATION_POPUP_TYPE {
    DEGRADATION_POPUP_TYPE_UPGRADE_STAR = 0, // raise the target's star by sacrificing generals
    DEGRADATION_POPUP_TYPE_DECOMPOSE = 1,    // decompose generals into souls and silver
};

class KwGeneralDegradationPopup : public KwWindow {
public:
    static constexpr unsigned CARDS_PER_PAGE = 24;
    // Seconds from a success to its result popup.
    static constexpr float BUSY_TIME = 1.5f;

    static KwGeneralDegradationPopup* popup(DEGRADATION_POPUP_TYPE type);
    static KwGeneralDegradationPopup* popupWithoutSelectedGeneral(unsigned generalID,
                                                                  DEGRADATION_POPUP_TYPE type);

    ~KwGeneralDegradationPopup() override;
    void onEnter() override;
    void onExit() override;
    // Not while busy.
    bool isConsumeKeyBack() override;
    virtual bool initWithoutSelectedGeneral(unsigned generalID, DEGRADATION_POPUP_TYPE type);

    DEGRADATION_POPUP_TYPE getType() const { return _type; }
    unsigned getTargetGeneralID() const { return _targetID; }
    unsigned getPage() const { return _page; }
    bool isBusy() const { return _busy; }
    const std::vector<unsigned>& getPageCards() const { return _pageCards; }
    VxScrollLayer* getCardList() const { return _cardList; }
    engine::LabelBMFont* getTipsLabel() const { return _tipsLabel; }
    bool isSelected(unsigned generalID) const;

    void _drawContentNode();
    void _drawConsumeTipsLbl();
    // A new list owned by the caller: the selected generals by star, then id; their static
    // type ids when asked.
    std::vector<unsigned>* _collectCardIDs(bool typeIDs) const;
    void _removeUsedGenerals();

    void _onGeneralClick(engine::Object* sender);
    void _onSelectAllClick(engine::Object* sender);
    void _onClickPageUp(engine::Object* sender);
    void _onClickPageDown(engine::Object* sender);
    void _onDieGeneralBtnClick(engine::Object* sender);
    void _onUpgradeStarUseGeneral(engine::Object* sender);
    void _onGetSoul(engine::Object* sender);
    void _onCloseControl(engine::Object* sender);
    // The two success messages, each read only in its own mode.
    void _onDecomposeSuccess(void* object);
    void _onStarUpgradeSuccess(void* object);
    void _openDieGeneralResultPopup();

protected:
    KwGeneralDegradationPopup() = default;

    void _onDieGeneralSuccess();
    unsigned _need() const;

    unsigned _page = 1;
    DEGRADATION_POPUP_TYPE _type = DEGRADATION_POPUP_TYPE_UPGRADE_STAR;
    unsigned _targetID = 0;
    const KwGeneral* _targetGeneral = nullptr;       // static tables'; null in mode 1 or for a general not held
    KwUpgradeGeneralResult* _keptUpgrade = nullptr;  // retained while kept
    KwResolveGeneralResult* _keptResolve = nullptr;  // owned while kept
    std::vector<unsigned> _requestList;
    std::map<unsigned, std::map<unsigned, bool>> _candidates; // star -> id -> selected
    std::vector<unsigned> _pageCards;
    bool _busy = false;
    unsigned _cardsPerLine = 8;
    VxScrollLayer* _cardList = nullptr;       // a child, or null
    engine::LabelBMFont* _tipsLabel = nullptr; // a child, or null
};
