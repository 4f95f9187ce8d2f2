// A horizontal scroll layer whose content is a row of pages as wide as the layer and that
// always comes to rest on a whole page: a flick turns one page, a slow release snaps to the
// nearest page, and a row of page indicators (switches) shows the current page and jumps to
// a page when tapped.
#pragma once

#include <string>
#include <vector>

#include "VxScrollLayer.h"

class VxTouchableSpriteWithSwitch;

class VxPagingLayer : public VxScrollLayer {
public:
    static VxPagingLayer* pagingLayerWithSize(const engine::Size& size, int priority, const char* offFrame,
                                              const char* onFrame, float spare, float indicatorY);

    ~VxPagingLayer() override;
    void onEnter() override;
    // A touch on a page indicator is the indicator's alone: the layer does not take it, so
    // the jump to the tapped page is not undone by a snap when the finger lifts.
    bool touchBegan(engine::Touch* touch, engine::Event* event) override;
    void _onSwipe(float velocity) override;
    void _onScrollFinished() override;
    using VxScrollLayer::initWithSize;
    virtual bool initWithSize(const engine::Size& size, int priority, const char* offFrame, const char* onFrame,
                              float spare, float indicatorY);

    // Appends a page; the first page pushed becomes the current one.
    void pushPage(engine::Node* node);
    // Moves the row to the page over 0.2 seconds and switches the indicators. An index
    // beyond the last page is refused (logged).
    void moveToPage(unsigned index);
    int getCurrentPage() const { return _currentPage; }
    unsigned getPageCount() const { return _pageCount; }
    const std::vector<VxTouchableSpriteWithSwitch*>& getIndicators() const { return _indicators; }
    engine::Node* getIndicatorRow() const { return _indicatorRow; }

protected:
    VxPagingLayer() = default;
    engine::Point _getPagePosition(unsigned index) const;
    void _onClickPageIndicator(engine::Object* sender);
    void _drawIndicators();
    void _clearIndicators();

    int _currentPage = -1;
    unsigned _pageCount = 0;
    std::vector<VxTouchableSpriteWithSwitch*> _indicators; // retained
    std::string _offFrame;
    std::string _onFrame;
    float _spare = 0;
    float _indicatorY = 0;
    engine::Node* _indicatorRow = nullptr; // retained
};
