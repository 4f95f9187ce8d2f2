// The raid road against the sample game server on loopback: the battlefield asks for its
// targets, raids the chosen one, the replay plays in front of the result, a lucky card is
// picked and the battlefield comes back with the beaten target marked.
#include <gtest/gtest.h>

#include "SampleServerFixture.h"
#include "Scene.h"
#include "Sprite.h"
#include "VxTouchableSpriteSimple.h"
#include "VxTouchableSpriteWithAnimation.h"
#include "battle/KwFightResultPopup.h"
#include "city/KwMainUI.h"
#include "battle/KwVSPopup.h"
#include "battle/KwWarWindow.h"
#include "data/KwLootResult.h"
#include "data/KwMessageManager.h"
#include "data/KwPlayer.h"
#include "logic/KwLogic.h"
#include "shell/KwUIManager.h"

namespace {

template <typename T>
T* listed(const engine::Array* list)
{
    for (engine::Object* object : *list)
        if (T* found = dynamic_cast<T*>(object)) return found;
    return nullptr;
}

bool hasFrame(const engine::Node* node, const std::string& frame)
{
    if (auto* s = dynamic_cast<const engine::Sprite*>(node); s && s->getFrameName() == frame) return true;
    for (const engine::Node* child : node->getChildren())
        if (hasFrame(child, frame)) return true;
    return false;
}

class RaidLoopback : public kwtest::SampleServerTest {};

TEST_F(RaidLoopback, RaidsTheChosenTargetWatchesTheReplayPicksACardAndComesBack)
{
    logic->createPlayerStart(1, "曹操");
    ASSERT_TRUE(framesUntil([this] { return bus->count(MESSAGE_CREATE_USER_SUCCESS) > 0; }));
    logic->setInGame(true);
    showHud();
    KwPlayer* lord = KwPlayer::shared();
    KwUIManager* ui = KwUIManager::shared();

    ui->replaceWindow(KwWarWindow::create());
    ASSERT_TRUE(framesUntil([lord] { return lord->taoFaEnemies.size() == 5; }));
    KwWarWindow* window = listed<KwWarWindow>(ui->getWindows());
    ASSERT_NE(nullptr, window);
    engine::RetainGuard keepWindow(window); // compared with the window that comes back
    ASSERT_TRUE(framesUntil([window] { return window->getEnemyListNode()->getChildrenCount() == 5; }));
    unsigned target = window->getSelectedEnemy();
    ASSERT_EQ(lord->taoFaEnemies[0]->id, target);

    window->_onRobClick(nullptr);
    ASSERT_TRUE(framesUntil([ui] { return listed<KwVSPopup>(ui->getPopups()) != nullptr; }));
    KwFightResultPopup* result = listed<KwFightResultPopup>(ui->getPopups());
    ASSERT_NE(nullptr, result);
    ASSERT_TRUE(result->getResult()->won);
    EXPECT_EQ(1u, lord->getTaoFaEnemyByPlayerId(target)->defeat);
    EXPECT_TRUE(hasFrame(window->getEnemyListNode()->getChildByTag(static_cast<int>(target)), "ZT_defeated.png"));

    // The replay plays in front, then closes itself and the result is in front.
    seconds(8.0f);
    EXPECT_EQ(nullptr, listed<KwVSPopup>(ui->getPopups()));
    ASSERT_EQ(result, listed<KwFightResultPopup>(ui->getPopups()));
    VxTouchableSpriteSimple* card =
        static_cast<VxTouchableSpriteSimple*>(result->getLuckyCardsNode()->getChildByTag(KwFightResultPopup::FIRST_CARD_TAG));
    result->_clickLuckCard(card);
    seconds(2.6f);
    ASSERT_TRUE(result->getCloseButton()->isVisible());
    result->closePopup();
    seconds(0.5f);

    EXPECT_EQ(nullptr, listed<KwFightResultPopup>(ui->getPopups()));
    KwWarWindow* again = listed<KwWarWindow>(ui->getWindows());
    ASSERT_NE(nullptr, again);
    EXPECT_NE(window, again);
    EXPECT_TRUE(hasFrame(again->getEnemyListNode()->getChildByTag(static_cast<int>(target)), "ZT_defeated.png"));
    // The next unbeaten target is chosen by default.
    EXPECT_EQ(lord->taoFaEnemies[1]->id, again->getSelectedEnemy());
}

} // namespace
