// The decomposition result popup: the souls and silver that decomposing generals gave. The back
// key does not close it; its button does.
#pragma once

#include "shell/KwPopup.h"

struct KwResolveGeneralResult;
class VxButton;

class KwResloveGeneralResultPopup : public KwPopup {
public:
    // The popup takes the result over and frees it when it goes.
    static KwResloveGeneralResultPopup* popupWithResult(KwResolveGeneralResult* result);

    ~KwResloveGeneralResultPopup() override;
    bool isConsumeKeyBack() override;
    virtual bool initWithResult(KwResolveGeneralResult* result);

    const KwResolveGeneralResult* getResult() const { return _result; }

protected:
    KwResloveGeneralResultPopup() = default;

    KwResolveGeneralResult* _result = nullptr; // owned
};
