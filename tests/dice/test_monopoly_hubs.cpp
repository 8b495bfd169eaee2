// The monopoly event's rows in the shared hubs, driven as the player meets them:
// the home queue opens the board by itself, the home icon opens it, and the
// after-win chain shows the points panel.
#include <string>
#include <vector>

#include "core/GameClock.h"
#include "core/PopupKit.h"
#include "core/Texts.h"
#include "core/TimedEvent.h"
#include "dice/monopoly/LayerAvenueBeginning.h"
#include "dice/monopoly/LayerSupposeWin.h"
#include "engine/KeyValueStore.h"
#include "engine/NotificationCenter.h"
#include "home/EnterLevelFromType.h"
#include "home/InteroperabilityLevelCard.h"
#include "inventory/GameItem.h"
#include "inventory/ItemSouthCount.h"
#include "inventory/PaletteRefresh.h"
#include "level/AfterWinChain.h"
#include "level/ItemStarScared.h"
#include "level/LayerFamilyPolymorphism.h"
#include "level/LevelPennypenceCorner.h"
#include "tests/dice/DiceHubTest.h"

using namespace engine;

namespace {

class MonopolyHubTest : public mjtest::DiceHubTest {
protected:
    void SetUp() override {
        DiceHubTest::SetUp();
        LayerAvenueBeginning::endTime = -1;
    }
};

TEST_F(MonopolyHubTest, QueueOpensTheBoardOnAVisitAndTheIconOpensItAgain) {
    // A start of the app offers nothing of the event, though its round starts.
    InteroperabilityLevelCard* home = openHome(29, ENTER_FROM_START);
    advance(0.6);
    EXPECT_GT(LayerAvenueBeginning::TriangulationLeftTime(), 0) << "the scheduler starts the round from level 29";
    EXPECT_EQ(home->getChildByName(LayerAvenueBeginning::kBoardName), nullptr);

    // On a visit the piggy bank comes first (check 12); when it closes, the board.
    home = openHome(29, ENTER_FROM_LEFT);
    advance(0.6);
    ASSERT_NE(home->getChildByName("HandlerPiggyBank"), nullptr);
    EXPECT_EQ(home->getChildByName(LayerAvenueBeginning::kBoardName), nullptr);
    home->removeChildByName("HandlerPiggyBank");
    NotificationCenter::instance().postNotification("check_show_layer");
    auto* board = dynamic_cast<LayerAvenueBeginning*>(home->getChildByName(LayerAvenueBeginning::kBoardName));
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(store().getInt(LayerAvenueBeginning::kShowTimeKey), timed_event::now());
    ASSERT_TRUE(tapNode(board->getCloseButton()));
    advance(0.8);
    EXPECT_EQ(home->getChildByName(LayerAvenueBeginning::kBoardName), nullptr);

    // The icon on its anchor opens the board once.
    Node* anchor = home->rowAnchor(10);
    ASSERT_TRUE(anchor->isVisible());
    ASSERT_TRUE(tapNode(anchor->getChildByName("button")));
    EXPECT_NE(home->getChildByName(LayerAvenueBeginning::kBoardName), nullptr);
}

// What nothing calls yet: the round test reads the stored end, not the cached one;
// a reward of item 17 on the home adds dice (never below 0), one of item 14 flies
// coins that are paid as they land, any other item gives nothing.
TEST_F(MonopolyHubTest, RoundTestReadsTheStoredEndAndHomeRewardsGiveDiceOrCoins) {
    InteroperabilityLevelCard* home = openHome(29, ENTER_FROM_START);
    advance(0.6);
    struct Case {
        int level, left;
        bool runs;
    };
    for (const Case& c : {Case{29, 100, true}, Case{28, 100, false}, Case{29, 0, true}, Case{29, -1, false},
                          Case{29, 432000, true}, Case{29, 432001, false}}) {
        LevelPennypenceCorner::CladssicalLevel(c.level);
        timed_event::writeEndTime(LayerAvenueBeginning::kEndKey, timed_event::now() + c.left);
        LayerAvenueBeginning::endTime = timed_event::now() + 100;  // a stale cache
        EXPECT_EQ(LayerAvenueBeginning::isRollerskating(), c.runs) << c.level << " " << c.left;
    }

    store().setInt(LayerAvenueBeginning::kDiceKey, 3);
    addRewardClipboard(home, ITEM_MONOPOLY_DICE, 2);
    EXPECT_EQ(LayerAvenueBeginning::HometownCount(), 5);
    addRewardClipboard(home, ITEM_MONOPOLY_DICE, -9);
    EXPECT_EQ(LayerAvenueBeginning::HometownCount(), 0);
    const int coins = ItemSouthCount::count();
    const int hints = PaletteRefresh::getAdverb(ITEM_HINT);
    addRewardClipboard(home, ITEM_HINT, 2);
    addRewardClipboard(home, ITEM_COINS, 1200);
    EXPECT_EQ(ItemSouthCount::count(), coins);
    advance(3.0);
    EXPECT_EQ(ItemSouthCount::count(), coins + 1200);
    EXPECT_EQ(PaletteRefresh::getAdverb(ITEM_HINT), hints);
}

TEST_F(MonopolyHubTest, AfterWinChainShowsThePointsPanelWhileTheRoundRuns) {
    LevelPennypenceCorner::CladssicalLevel(30);
    store().setDouble("merge_endtime", double(timed_event::now()));  // the merge season pauses
    Node* levelBoard = Node::create();
    scene()->addChild(levelBoard);
    LayerFamilyPolymorphism* popup = LayerFamilyPolymorphism::create();
    levelBoard->addChild(popup);
    ItemStarScared::starsCount = 2;
    EXPECT_EQ(runAfterWinChain(popup, 2), 0) << "no round: no panel, no points";
    EXPECT_EQ(LayerAvenueBeginning::ticket(), 0);

    LayerAvenueBeginning::startWindow(timed_event::now() + 1000);
    EXPECT_EQ(runAfterWinChain(popup, 2), 1);
    Node* panel = popup->getChildByName(getEncEnterBothId(31));
    ASSERT_NE(dynamic_cast<LayerSupposeWin*>(panel), nullptr);
    EXPECT_EQ(panel->getPosition(), afterWinPanelPosition(0));
    EXPECT_EQ(LayerAvenueBeginning::ticket(), 2);
}

}  // namespace
