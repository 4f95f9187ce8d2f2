// The list of building kinds that can stand on an empty foundation of the lord's own city: one
// tile per kind (KwBuildingFrame) in a horizontal scroll list, the kinds the lord may build
// first (by income period), then the locked ones (by the level that opens them). It shows the
// cost of the chosen kind and sends the build request; a locked kind or a gold price asks
// first. Opening the popup chooses the first tile, which the tutorial waits for.
#pragma once

#include <vector>

#include "shell/KwPopupWindow.h"

class KwBuildingFrame;
class VxButton;
class VxScrollLayer;
namespace engine {
class LabelTTF;
}

class KwBuildPopup : public KwPopupWindow {
public:
    static constexpr float LIST_X = 32;
    static constexpr float LIST_WIDTH = 410;

    // The popup for the empty foundation of that base slot. Autoreleased.
    static KwBuildPopup* popupWithBuildingBaseId(unsigned index);
    ~KwBuildPopup() override;

    virtual bool initWithBuildingBaseId(unsigned index);
    void onEnter() override;
    void onExit() override;

    // The level-1 records of every kind, in the order the list shows them.
    static std::vector<unsigned> sortedBuildingKinds();

    unsigned getBaseIndex() const { return _baseIndex; }
    unsigned getSelectedId() const { return _selectedId; }
    const std::vector<KwBuildingFrame*>& getTiles() const { return _tiles; }
    VxScrollLayer* getScrollList() const { return _scroll; }
    engine::LabelTTF* getCostLabel() const { return _costLabel; }
    VxButton* getBuildButton() const { return _buildButton; }

    // Chooses a kind: lights its tile and writes its cost.
    virtual void _selectBuilding(unsigned id);
    // The y of the list's lower edge (and of the tiles' touch band).
    virtual float _getScrollY() const { return 67; }
    void _onBuildingSelected(void* object);
    void _onBuildClick(engine::Object* sender = nullptr);
    void _onBuild(engine::Object* sender = nullptr);
    void _onBuildSuccess(void* object);

protected:
    KwBuildPopup() = default;
    void _drawBuildingList();
    void _drawBottomNode();

    unsigned _baseIndex = 0;
    VxScrollLayer* _scroll = nullptr;        // a child while set
    std::vector<KwBuildingFrame*> _tiles;    // retained
    unsigned _selectedId = 0;
    engine::LabelTTF* _costLabel = nullptr;  // a child while set
    VxButton* _buildButton = nullptr;        // a child while set
    bool _hearsBuildSuccess = false;
};
