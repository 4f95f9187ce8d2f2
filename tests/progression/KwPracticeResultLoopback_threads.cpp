// Training again from the training result against the scripted game server on loopback: the
// request names the lord's current step of the result's kind, not the step just trained and
// not the other kind's (the lord trains attack step 3 and defence step 12 here).
#include <gtest/gtest.h>

#include "LogicFixture.h"
#include "VxData.h"
#include "VxJson.h"
#include "data/KwPlayer.h"
#include "data/KwPracticeResult.h"
#include "logic/KwLogic.h"
#include "progression/KwPracticeResultPopup.h"
#include "shell/KwUIManager.h"

namespace {

class TrainAgain : public kwtest::LogicTest {};

TEST_F(TrainAgain, ContinueSendsTheCurrentStepOfTheResultsKind)
{
    const struct {
        const char* name;
        unsigned trained;
        unsigned attackAfter, defenceAfter; // the lord's steps once the answer was applied
        unsigned sent;
    } cases[] = {
        {"attack", 3, 3, 12, 3},
        {"defence", 12, 3, 12, 12},
        {"attack moved on", 3, 4, 12, 4},
        {"defence moved on", 12, 3, 13, 13},
    };
    logic->setServerAddr(server->address().c_str());
    showHud();
    KwPlayer* lord = KwPlayer::shared();
    lord->pvePoint = 100;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        lord->practiceInfo[0] = 3;
        lord->practiceInfo[1] = 12;
        KwPracticeResult result(c.trained, 801);
        lord->practiceInfo[0] = c.attackAfter;
        lord->practiceInfo[1] = c.defenceAfter;
        KwPracticeResultPopup* popup = KwPracticeResultPopup::popupWithResult(&result);
        KwUIManager::shared()->pushPopupAtFront(popup);
        server->clearCalls();
        popup->_onContinuePractice(nullptr);
        ASSERT_TRUE(server->waitForCalls(1, kwtest::kPatienceMs, "doPractice"));
        std::vector<kwtest::GameCall> calls = server->calls("doPractice");
        ASSERT_EQ(1u, calls.size());
        VxData* params = vx_json_load(calls[0].params.c_str());
        ASSERT_NE(nullptr, params);
        VxData* practiceID = params->objectForKey("practiceID");
        EXPECT_TRUE(practiceID && practiceID->integer == static_cast<int>(c.sent))
            << calls[0].params;
        params->release();
        ASSERT_TRUE(settle());
        KwUIManager::shared()->removeAllUI();
    }
}

} // namespace
