// The war merit window: the exploit subject, the lord's exploit points and the ladder of
// exploit awards on a horizontal track, one card per threshold, with the lord's avatar walking
// along the track at the place of the current points. It leads to the ranking and to the tips
// popup that explains how merit is earned. It asks for the exploit information every time it
// is shown and draws the ladder when the answer arrives.
#pragma once

#include "shell/KwWindow.h"

struct KwExploitAward;
class VxScrollLayer;
namespace engine {
class LabelBMFont;
class LabelTTF;
class Sprite;
}

class KwAchievementWindow : public KwWindow {
public:
    static constexpr int AWARD_TAG_BASE = 1000; // + the award's index
    static constexpr int AVATAR_TAG = 601;
    static constexpr int ARROW_TAG = 602;
    static constexpr int TRACK_TAG = 603;
    static constexpr int END_CAP_TAG = 604;
    static constexpr int TRACK_POINTS_TAG = 605;
    // Inside an award card's node.
    static constexpr int FLAG_TAG = 11;
    static constexpr int CARD_TAG = 12;
    static constexpr int LINE_TAG = 13;
    static constexpr int TAP_TAG = 14;
    static constexpr int RECEIVED_MARK_TAG = 15;
    static constexpr unsigned SOON_TEXT = 10011006;
    // The track's origin in the ladder.
    static constexpr float TRACK_X = 33;
    static constexpr float TRACK_Y = 152;
    // The longest subject shown, in bytes.
    static constexpr std::size_t SUBJECT_LIMIT = 199;

    // Autoreleased; null when the initialisation fails.
    static KwAchievementWindow* create();

    using KwWindow::init;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    VxScrollLayer* getScrollLayer() const { return _scroll; }
    engine::LabelTTF* getSubjectLabel() const { return _subjectLabel; }

    void _onRefreshExploitInfoSuccesss(void* object);
    void _drawThemeAndExpoitLbl();
    void _drawScrollLayer();
    engine::Node* _makeAwardItemNode(const KwExploitAward* award);
    void _openExploitRankListPopup(engine::Object* sender);
    void _openAchievementTipsPopup(engine::Object* sender);
    void _onCardReceivedSoonClick(engine::Object* sender);

    // The text cut to at most the limit of bytes, never inside a character.
    static std::string cutAtCharacter(const std::string& text, std::size_t limit);

protected:
    KwAchievementWindow() = default;

    VxScrollLayer* _scroll = nullptr;         // a child
    engine::LabelBMFont* _exploitLabel = nullptr; // a child, or null before the first answer
    engine::LabelTTF* _subjectLabel = nullptr;    // a child, or null before the first answer
};
