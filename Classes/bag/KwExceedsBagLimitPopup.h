// The bag-full popup: the generals' bag (kind 0) or the equipment bag (kind 1) has reached its
// limit. It shows the count against the limit and the ways to make room: the generals' camp,
// where generals and equipment are strengthened (and so spent), and for generals also their
// decomposition.
#pragma once

#include "shell/KwPopup.h"

class KwExceedsBagLimitPopup : public KwPopup {
public:
    static KwExceedsBagLimitPopup* popupWithType(unsigned kind);
    virtual bool initWithType(unsigned kind);
    // Tags of the count, the limit and each way-out button.
    static constexpr int COUNT_TAG = 1;
    static constexpr int LIMIT_TAG = 2;
    static constexpr int BUTTON_TAG = 3;

    unsigned getLimitKind() const { return _kind; }
    // Plays the close sound and removes this popup wherever it is listed.
    void closePopup() override;

    void _gotoWJY(engine::Object* sender = nullptr);
    void _gotoGeneralDecompose(engine::Object* sender = nullptr);

protected:
    KwExceedsBagLimitPopup() = default;
    unsigned _kind = 0;
};
