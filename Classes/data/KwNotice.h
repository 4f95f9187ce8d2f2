// One entry of the notice board with up to two buttons, each opening a screen of the game.
#pragma once

#include <string>
#include <vector>

struct KwNoticeButton {
    std::string caption;
    unsigned clickType = 0; // NOTICE_CLICK_TYPE
    std::string jumpTarget;
};

class KwNotice {
public:
    KwNotice() = default;
    ~KwNotice();
    KwNotice(const KwNotice&) = delete;
    KwNotice& operator=(const KwNotice&) = delete;

    unsigned id = 0;
    std::string title;
    std::string content;
    unsigned prior = 0;
    unsigned startTime = 0;
    unsigned updatedTime = 0;
    std::vector<KwNoticeButton*> buttons; // owned, at most two, in button order
};
