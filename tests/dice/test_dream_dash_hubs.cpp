// The dream dash's rows in the shared hubs and its small views, driven as the
// player meets them: the home queue and the home icon open the league map or the
// board, the level-win chain shows the points panel, and the help popup.
#include <string>
#include <vector>

#include "core/GameClock.h"
#include "core/PopupKit.h"
#include "core/Texts.h"
#include "core/TimedEvent.h"
#include "dice/dreamdash/DeliciousDreamDashLeague.h"
#include "dice/dreamdash/GameDreamHat.h"
#include "dice/dreamdash/LayerDreamCome.h"
#include "dice/dreamdash/LayerDreamDhtml.h"
#include "dice/dreamdash/ShoutDreamDashArrow.h"
#include "dice/monopoly/LayerAvenueBeginning.h"
#include "engine/KeyValueStore.h"
#include "engine/NotificationCenter.h"
#include "engine/UILoadingBar.h"
#include "engine/UIText.h"
#include "home/EnterLevelFromType.h"
#include "home/InteroperabilityLevelCard.h"
#include "level/AfterWinChain.h"
#include "level/LayerFamilyPolymorphism.h"
#include "level/LevelPennypenceCorner.h"
#include "tests/dice/DiceHubTest.h"

using namespace engine;

namespace {

class DreamDashHubTest : public mjtest::DiceHubTest {
protected:
    void SetUp() override {
        DiceHubTest::SetUp();
        // The monopoly round the scheduler starts below level 31 was offered already.
        store().setInt(LayerAvenueBeginning::kShowTimeKey, timed_event::now());
        store().setInt("intervalFlyTime", timed_event::now());
        store().setBool("initDeamData", true);  // the board keeps its stored layout
        GameDreamHat::endTime = -1;
    }
    InteroperabilityLevelCard* openHome(int from) { return DiceHubTest::openHome(30, from); }
    static std::string text(ui::Text* t) { return t ? t->getString() : "<none>"; }
};

TEST_F(DreamDashHubTest, QueueOpensTheLeagueOnAVisitAndTheIconOpensTheBoardLater) {
    GameDreamHat::startWindow(timed_event::now() + 432000);
    InteroperabilityLevelCard* home = openHome(ENTER_FROM_START);
    advance(0.6);
    const std::string league = getEncEnterBothId(DeliciousDreamDashLeague::kNameEntry);
    const std::string board = getEncEnterBothId(GameDreamHat::kNameEntry);
    EXPECT_EQ(home->getChildByName(league), nullptr) << "nothing of it at the app's start";

    // On a visit the piggy bank comes first (check 12); when it closes, the league.
    home = openHome(ENTER_FROM_LEFT);
    advance(0.6);
    ASSERT_NE(home->getChildByName("HandlerPiggyBank"), nullptr);
    EXPECT_EQ(home->getChildByName(league), nullptr);
    home->removeChildByName("HandlerPiggyBank");
    NotificationCenter::instance().postNotification("check_show_layer");
    ASSERT_NE(home->getChildByName(league), nullptr);
    EXPECT_TRUE(store().getBool("showDreamDashLevelGuide"));
    home->removeChildByName(league);

    // The icon: the board now that the league's guide was shown, once.
    Node* anchor = home->rowAnchor(12);
    ASSERT_TRUE(anchor->isVisible());
    ASSERT_TRUE(tapNode(anchor->getChildByName("button")));
    auto* dash = dynamic_cast<GameDreamHat*>(home->getChildByName(board));
    ASSERT_NE(dash, nullptr);
    // The board covers the home and takes every touch: the icon beneath it cannot
    // be tapped again while it is open.
    EXPECT_FALSE(tapNode(anchor->getChildByName("button")));
    size_t boards = 0;
    for (Node* child : home->getChildren()) boards += child->getName() == board;
    EXPECT_EQ(boards, 1u);

    // Closing the board hands over to the league (its roll guide was seen: the close
    // button stays).
    store().setBool("showDreamDashGuide", true);
    advance(1.0);
    ASSERT_TRUE(tapNode(dash->getCloseButton()));
    EXPECT_NE(home->getChildByName(league), nullptr);
    advance(0.5);
    EXPECT_EQ(home->getChildByName(board), nullptr);
}

TEST_F(DreamDashHubTest, IconShowsDiceAvailableAndHidesWhenTheEventEnds) {
    GameDreamHat::startWindow(timed_event::now() + 5);
    store().setInt("dream_ticket", 13);
    store().setInt("dice_count", 2);
    InteroperabilityLevelCard* home = openHome(ENTER_FROM_START);
    auto* icon = dynamic_cast<LayerDreamDhtml*>(home->getChildByName(LayerDreamDhtml::kName));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(text(icon->getBadgeLabel()), "5");
    EXPECT_EQ(text(icon->getCountdownLabel()), RankTimeString(5));
    EXPECT_TRUE(home->rowAnchor(12)->isVisible());
    advanceClock(5);
    advance(1.1);
    EXPECT_FALSE(home->rowAnchor(12)->isVisible());
    EXPECT_EQ(text(icon->getCountdownLabel()), RankTimeString(0));
}

TEST_F(DreamDashHubTest, WinPanelBanksTheStarsAndRunsTheBarPastTwelve) {
    LevelPennypenceCorner::CladssicalLevel(30);
    Node* levelBoard = Node::create();
    scene()->addChild(levelBoard);
    LayerFamilyPolymorphism* popup = LayerFamilyPolymorphism::create();
    levelBoard->addChild(popup);
    // Other events may add their panels; the dream dash's goes under entry 35.
    runAfterWinChain(popup, 3);
    EXPECT_EQ(popup->getChildByName(getEncEnterBothId(35)), nullptr) << "no window: no panel, no points";
    EXPECT_EQ(GameDreamHat::ticket(), 0);

    GameDreamHat::startWindow(timed_event::now() + 1000);
    store().setInt("dream_ticket", 10);
    store().setInt("dice_count", 0);
    runAfterWinChain(popup, 3);
    auto* panel = dynamic_cast<LayerDreamCome*>(popup->getChildByName(getEncEnterBothId(35)));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(GameDreamHat::ticket(), 13);
    EXPECT_EQ(text(panel->getProgressLabel()), "10/12");
    EXPECT_FALSE(panel->getBadge()->isVisible());
    EXPECT_NEAR(panel->getBar()->getPercent(), 83.33f, 0.01f);
    advance(0.7833 + 0.5);
    EXPECT_GT(panel->getBar()->getPercent(), 90.0f) << "the bar runs to 100 first";
    EXPECT_GT(panel->getPointer()->getPositionX(), 200.0f);
    advance(1.0);
    EXPECT_NEAR(panel->getBar()->getPercent(), 8.33f, 0.01f);
    EXPECT_NEAR(panel->getPointer()->getPositionX(), 222.0f / 12, 0.5f);
    EXPECT_EQ(text(panel->getProgressLabel()), "1/12");
    EXPECT_TRUE(panel->getBadge()->isVisible());
    EXPECT_EQ(text(panel->getBadgeLabel()), "3");

    // 12 points or more wait for the board: no panel.
    store().setInt("dream_ticket", 12);
    EXPECT_EQ(LayerDreamCome::forWin(2), nullptr);
}

TEST_F(DreamDashHubTest, HelpPopupShowsItsRulesAndCloses) {
    ShoutDreamDashArrow* help = ShoutDreamDashArrow::create();
    scene()->addChild(help, 0, "help");
    step();
    Node* panel = childByEntry(help->getRoot(), kPopupContent);
    EXPECT_EQ(text(textByEntry(panel, 311)), "Roll the \ndice to \nmove forward.") << "text 558 in 3 lines";
    ASSERT_TRUE(tapNode(childByEntry(panel, kPopupCloseButton)));
    advance(0.4);
    EXPECT_EQ(scene()->getChildByName("help"), nullptr);
}

}  // namespace
