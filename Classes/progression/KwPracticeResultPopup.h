// The training result popup: what one training step gave the lord, shown as a small slot
// machine. A chance reel stops on the multiplier the server drew and an award reel on the
// award kind; once both have stopped the popup reveals the gained experience, silver and
// award, the lord's reaction and the training bar's progress, and offers to train again or to
// close. It keeps its own copy of the result, which the logic frees once its message is
// delivered; a newer result replaces this popup (unique push by type 2).
#pragma once

#include <memory>

#include "shell/KwPopup.h"

class KwPracticeBar;
class KwPracticeResult;
class VxButton;
class VxRollingLayer;

class KwPracticeResultPopup : public KwPopup {
public:
    static constexpr int CONTINUE_TAG = 77;
    static constexpr int REVEAL_Z = 20;
    // The award reel's tags, in order: 0 no award, 1 a general, 2 a weapon, 3 an armour, the
    // others item and chest type ids.
    static const unsigned AWARD_TAGS[24];

    // A null result gives a popup without one (nothing drawn). Autoreleased.
    static KwPracticeResultPopup* popupWithResult(const KwPracticeResult* result);
    ~KwPracticeResultPopup() override;

    bool isConsumeKeyBack() override;
    // Closes this popup (wherever it is listed) and then posts 250.
    void closePopup() override;
    int getType() override { return 2; }
    virtual bool initWithResult(const KwPracticeResult* result);

    // Every touch that ends before both reels stopped stops both at once.
    void touchEnded(engine::Touch* touch, engine::Event* event) override;

    void _onRollerStop();
    void _onContinuePractice(engine::Object* sender);

    // The tag the award reel stops on for a result.
    static unsigned awardTarget(const KwPracticeResult& result);

    const KwPracticeResult* getResult() const { return _result.get(); }
    KwPracticeBar* getPracticeBar() const { return _bar; }
    VxButton* getCloseButton() const { return _close; }
    engine::Node* getRevealGroup() const { return _reveal; }
    VxRollingLayer* getChanceReel() const { return _chanceReel; }
    VxRollingLayer* getAwardReel() const { return _awardReel; }
    engine::Node* getGainLabel() const { return _gain; }
    unsigned getStopCount() const { return _stops; }

protected:
    KwPracticeResultPopup() = default;
    // Plays an avatar animation for ever (an animation the avatar lacks is skipped).
    void _playAvatar(unsigned kind);

    std::unique_ptr<KwPracticeResult> _result;
    KwPracticeBar* _bar = nullptr;           // a child
    engine::Sprite* _avatar = nullptr;       // a child
    VxButton* _close = nullptr;              // a child
    engine::Node* _reveal = nullptr;         // a child
    VxRollingLayer* _chanceReel = nullptr;   // a child
    VxRollingLayer* _awardReel = nullptr;    // a child
    engine::Node* _gain = nullptr;           // in the reveal group
    unsigned _newLevel = 0;
    unsigned _newExp = 0;
    unsigned _stops = 0;
};
