// The invasion card of a won fight asks for the opponent's city from where the fight started
// (a counter-attack 3, a revenge 5, a raid or anything else 2), through the real sender and
// the scripted game server, and the popup closes when the city has come.
#include <gtest/gtest.h>

#include "LogicFixture.h"
#include "VxData.h"
#include "VxTouchableSpriteSimple.h"
#include "battle/KwFightResultPopup.h"
#include "city/KwMainUI.h"
#include "data/KwAward.h"
#include "data/KwLootResult.h"
#include "data/KwMessageManager.h"
#include "data/KwPlayer.h"
#include "logic/KwLogic.h"
#include "shell/KwUIManager.h"

namespace {

struct OriginCase {
    FIGHT_TYPE type;
    int origin;
};
void PrintTo(const OriginCase& c, std::ostream* os) { *os << "fight type " << int(c.type); }

class RaidInvadeCard : public kwtest::LogicTest, public ::testing::WithParamInterface<OriginCase> {
protected:
    RaidInvadeCard() : LogicTest({"existing_lord", "polls", "session", "lists"}) {}
    void TearDown() override
    {
        // The HUD hands its marquee line back to the logic, so it goes first.
        KwUIManager::purge();
        KwMainUI::destroyShared();
        LogicTest::TearDown();
    }
};

TEST_P(RaidInvadeCard, AsksForTheCityFromTheFightsOriginAndClosesWhenItComes)
{
    enterGame();
    showHud();
    auto* result = new KwLootResult(nullptr);
    result->won = true;
    result->opponentID = 901;
    result->opponent->id = 901;
    result->award = new KwAward();
    result->award->cardType = KwFightResultPopup::INVADE_CARD;
    KwFightResultPopup* popup =
        KwFightResultPopup::popupWithResult(KwPlayer::shared(), result->opponent, result, GetParam().type);
    KwUIManager::shared()->pushPopupAtFront(popup);
    popup->_clickLuckCard(popup->getLuckyCardsNode()->getChildByTag(KwFightResultPopup::FIRST_CARD_TAG));
    ASSERT_TRUE(answered("refreshEnemyBuilding"));
    VxData* params = onlyParams("refreshEnemyBuilding");
    ASSERT_NE(nullptr, params);
    EXPECT_EQ(901, params->objectForKey("enemyID")->integer);
    EXPECT_EQ(GetParam().origin, params->objectForKey("fromui")->integer);
    ASSERT_TRUE(framesUntil([] {
        for (engine::Object* o : *KwUIManager::shared()->getPopups())
            if (dynamic_cast<KwFightResultPopup*>(o)) return false;
        return true;
    }));
    EXPECT_EQ(1, bus->count(MESSAGE_REFRESH_CITY_INFO_SUCCESS));
}

INSTANTIATE_TEST_SUITE_P(Origins, RaidInvadeCard,
                         ::testing::Values(OriginCase{FIGHT_TYPE_COUNTERATTACK, 3}, OriginCase{FIGHT_TYPE_REVENGE, 5},
                                           OriginCase{FIGHT_TYPE_RAID, 2}));

} // namespace
