// The building catalogue of the main menu: the same tiles as the build list, read-only, with
// a line about the chosen kind above them instead of the cost and the build button.
#pragma once

#include "city/KwBuildPopup.h"

class KwBuildListPopup : public KwBuildPopup {
public:
    // The first words of the line above the tiles.
    static constexpr const char* GREETING =
        "哇塞～好棒呀，伟大的天朝建筑工艺真是巧夺天工啊！！这些是不是够了等级，清除了空地就能建造了呢？我得赶紧记下来！";

    // Autoreleased.
    static KwBuildListPopup* popup();
    using KwBuildPopup::init;
    bool init() override;

    engine::LabelTTF* getTopLabel() const { return _topLabel; }

    void _selectBuilding(unsigned id) override;
    float _getScrollY() const override { return 17; }

protected:
    KwBuildListPopup() = default;
    void _drawTopNode();

    engine::LabelTTF* _topLabel = nullptr; // a child
};
