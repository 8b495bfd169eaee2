// The tournament: the board and its ties, rewards by round parity, stars from won
// levels, the mail of a finished round; the leaderboard's rows, hint and pinned
// row; the intro and the home icon met through the home scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameClock.h"
#include "core/PopupKit.h"
#include "core/Texts.h"
#include "engine/KeyValueStore.h"
#include "engine/Scene.h"
#include "engine/UIScrollView.h"
#include "engine/UIText.h"
#include "events/LayerWearTerrible.h"
#include "events/MonthlyPlaygroundIcon.h"
#include "events/NodeCountOfferNurse.h"
#include "events/NodeDictionariesItem.h"
#include "events/TournamentInterfaceInvent.h"
#include "events/saxFlag.h"
#include "home/ComponentInboxImprove.h"
#include "home/InteroperabilityLevelCard.h"
#include "level/LevelPennypenceCorner.h"
#include "tests/events/EventsHomeTest.h"
#include "tests/support/GameTest.h"

using namespace engine;

namespace {

// Final stars 300, 290, ..., 10 for the 30 simulated players.
int finalStarsAt(int i) { return 300 - 10 * i; }

KeyValueStore& store() { return KeyValueStore::instance(); }
// The stored round ends `seconds` from now; what the process held of it is forgotten.
void endIn(int seconds) {
    store().setDouble(LayerWearTerrible::kEndKey, static_cast<double>(getLoopSecs() + seconds));
    LayerWearTerrible::endTime = -1;
    LayerWearTerrible::vectorStars.clear();
}
void userStars(int n) { store().setInt(LayerWearTerrible::kUserStarKey, n); }
// The final board: stars finalStarsAt(i) and names "sim<i>"; the second round.
void storeBoard() {
    std::string stars, names;
    for (int i = 0; i < LayerWearTerrible::kPlayers; ++i) {
        stars += (i ? "*" : "") + std::to_string(finalStarsAt(i));
        names += (i ? "*" : "") + std::string("sim") + std::to_string(i);
    }
    store().setString(LayerWearTerrible::kEndStarsKey, stars);
    store().setString(LayerWearTerrible::kNamesKey, names);
    store().setInt(LayerWearTerrible::kIndexKey, 2);
    LevelPennypenceCorner::CladssicalLevel(40);
}

class TournamentTest : public mjtest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        InitInitializationString();
        storeBoard();
        followDirector(false);  // the game clock moves only when a test moves it
    }
    std::string mails() { return store().getString("inbox_mails", ""); }

    // The leaderboard as the home scene opens it, on the running scene.
    LayerWearTerrible* openBoard() {
        LayerWearTerrible* board = LayerWearTerrible::create();
        scene()->addChild(board, 0, getEncEnterBothId(LayerWearTerrible::kNameEntry));
        step();
        return board;
    }
};

TEST_F(TournamentTest, BoardPositionTiesAndEntriesAroundThePlayer) {
    endIn(-10);  // over: the board holds the final stars
    struct Case {
        int stars, position;
    };
    const Case cases[] = {
        {0, 30},                                 // no stars: no place, even though nobody holds 0
        {300, 0},                                // tied with the first: the player goes first
        {301, 0}, {275, 3}, {270, 3}, {10, 29},  // tied with the last
        {9, 30},                                 // after everybody
    };
    for (const Case& c : cases) {
        userStars(c.stars);
        EXPECT_EQ(LayerWearTerrible::getWearCurrentRank(), c.position) << c.stars << " stars";
    }
    userStars(275);
    const std::string you = getStringById(LayerWearTerrible::kPlayerNameRow);
    EXPECT_EQ(LayerWearTerrible::getName(2), "sim2");
    EXPECT_EQ(LayerWearTerrible::Thread_safeStars(2), 280);
    EXPECT_EQ(LayerWearTerrible::getName(3), you);
    EXPECT_EQ(LayerWearTerrible::Thread_safeStars(3), 275);
    EXPECT_EQ(LayerWearTerrible::getName(4), "sim3");
    EXPECT_EQ(LayerWearTerrible::Thread_safeStars(4), 270);
    EXPECT_EQ(LayerWearTerrible::getName(30), "sim29");
    EXPECT_EQ(LayerWearTerrible::Thread_safeStars(30), 10);
}

TEST_F(TournamentTest, RewardsHalveByTheRoundsParity) {
    struct Case {
        int rounds, position, coins;
    };
    const Case cases[] = {
        {1, 0, 30000}, {2, 0, 90000}, {1, 9, 2000}, {2, 9, 6000}, {2, 10, 0}, {3, 1, 15000},
    };
    for (const Case& c : cases) {
        store().setInt(LayerWearTerrible::kIndexKey, c.rounds);
        EXPECT_EQ(LayerWearTerrible::getRewardPrefer(c.position), c.coins) << c.rounds << " " << c.position;
    }
    // The first round ever started pays a third.
    store().setInt(LayerWearTerrible::kIndexKey, 0);
    scriptRand(std::vector<int>(30 * 9 + 30, 0));
    LayerWearTerrible::reset();
    EXPECT_EQ(LayerWearTerrible::getRewardPrefer(0), 30000);
}

TEST_F(TournamentTest, WonLevelsCountOnlyWhileTheRoundRuns) {
    endIn(100);
    LayerWearTerrible::addWebStars(3);
    LayerWearTerrible::addWebStars(2);
    EXPECT_EQ(store().getInt(LayerWearTerrible::kUserStarKey), 5);
    advanceClock(100);  // the round ends
    LayerWearTerrible::addWebStars(3);
    EXPECT_EQ(store().getInt(LayerWearTerrible::kUserStarKey), 5);
    endIn(172801);  // the clock was set back: not running
    LayerWearTerrible::addWebStars(3);
    EXPECT_EQ(store().getInt(LayerWearTerrible::kUserStarKey), 5);
}

// A process that refreshed the board halfway through holds half the stars; the
// mail of the finished round still ranks against the final ones. That is the
// sounder choice: the round is over, so its final stars are the result, and a
// board held since the halfway refresh would rank the player far too high.
TEST_F(TournamentTest, TheMailRanksAgainstTheFinalStars) {
    endIn(86400);
    LayerWearTerrible::TerribleEndStars(false);
    EXPECT_EQ(LayerWearTerrible::vectorStars[1], 145);  // 290 at halfway
    userStars(250);
    EXPECT_EQ(LayerWearTerrible::getWearCurrentRank(), 0) << "ahead of the halfway board";
    const int end = LayerWearTerrible::endTime;
    advanceClock(86400 + 172800);
    ASSERT_TRUE(LayerWearTerrible::checkSax());
    EXPECT_EQ(mails(), "6*18000*0*" + std::to_string(end)) << "tied with the sixth final score";
}

// The mail of a finished round goes out once: from the start test, not again from
// the start itself, also when the app was restarted in between.
TEST_F(TournamentTest, TheFinishedRoundIsMailedOnceAcrossARestart) {
    for (bool restart : {false, true}) {
        store().setString("inbox_mails", "");
        ComponentInboxImprove::mails.clear();
        storeBoard();
        endIn(-172800);
        const int end = getLoopSecs() - 172800;
        userStars(285);  // place 3 of the final board
        ASSERT_TRUE(LayerWearTerrible::checkSax());
        const std::string mail = "3*30000*0*" + std::to_string(end);
        EXPECT_EQ(mails(), mail);
        if (restart) {
            store().flush();
            restartEngine();
            InitInitializationString();
            EXPECT_TRUE(LayerWearTerrible::checkSax()) << "the new process asks again";
        }
        scriptRand(std::vector<int>(30 * 9 + 30, 0));
        LayerWearTerrible::reset();
        EXPECT_EQ(mails(), mail) << (restart ? "after a restart" : "in the same run");
        EXPECT_EQ(store().getInt(LayerWearTerrible::kUserStarKey), 0);
    }
}

TEST_F(TournamentTest, LeaderboardRowsAroundThePlayer) {
    endIn(-10);
    userStars(275);
    LayerWearTerrible* board = openBoard();
    ASSERT_EQ(board->rows.size(), 30u);
    EXPECT_TRUE(board->scroller->isVisible());
    EXPECT_FALSE(board->hintText->isVisible());
    struct Case {
        int row;
        std::string place, name, stars, reward;  // reward "": no plate
        bool own;
    };
    const std::string you = getStringById(LayerWearTerrible::kPlayerNameRow);
    const Case cases[] = {
        {0, "1", "sim0", "300", "90,000", false}, {2, "3", "sim2", "280", "30,000", false},
        {3, "4", you, "275", "24,000", true},     {4, "5", "sim3", "270", "21,000", false},
        {9, "10", "sim8", "220", "6,000", false}, {10, "11", "sim9", "210", "", false},
        {29, "30", "sim28", "20", "", false},
    };
    for (const Case& c : cases) {
        NodeDictionariesItem* row = board->rows[c.row];
        EXPECT_EQ(row->rowNode->getPosition().y, 2265.0f - 46.0f - 75.0f * float(c.row));
        EXPECT_EQ(textOf(row->placeText), c.place) << c.row;
        EXPECT_EQ(textOf(row->nameText), c.name) << c.row;
        EXPECT_EQ(textOf(row->starsText), c.stars) << c.row;
        EXPECT_EQ(row->rewardNode->isVisible(), !c.reward.empty()) << c.row;
        if (!c.reward.empty()) {
            EXPECT_EQ(textOf(row->rewardText), c.reward) << c.row;
        }
        EXPECT_EQ(row->highlight->isVisible(), c.own) << c.row;
    }
    EXPECT_EQ(board->playerRow->position, 3);
    EXPECT_EQ(textOf(board->playerRow->nameText), you);
}

TEST_F(TournamentTest, PinnedRowShowsWhileThePlayersRowIsOutOfView) {
    endIn(-10);
    // The container's y for a first row in view: y / -75 + 24.8 = first.
    auto yFor = [](float first) { return -(24.8f - first) * 75.0f; };
    struct Case {
        int stars;  // 280: position 2; 100: position 20
        float first;
        bool pinned;
    };
    const Case cases[] = {
        {280, -0.4f, false},                     // the top of the list
        {280, 1.6f, false},  {280, 2.6f, true},  // scrolled past the player's row
        {100, -0.4f, true},  {100, 16.0f, false}, {100, 15.0f, true},
    };
    for (const Case& c : cases) {
        userStars(c.stars);
        LayerWearTerrible* board = openBoard();
        board->scroller->setInnerContainerPosition(Vec2(0, yFor(c.first)));
        EXPECT_EQ(board->playerRow->rowNode->isVisible(), c.pinned) << c.stars << " stars, first row " << c.first;
        board->removeFromParent();
    }
}

TEST_F(TournamentTest, NoListedPlaceShowsTheHint) {
    endIn(-10);
    for (int stars : {0, 10}) {  // none, and enough only for place 30
        userStars(stars);
        LayerWearTerrible* board = openBoard();
        EXPECT_TRUE(board->hintText->isVisible()) << stars;
        EXPECT_FALSE(board->scroller->isVisible()) << stars;
        EXPECT_FALSE(board->playerRow->rowNode->isVisible()) << stars;
        EXPECT_EQ(textOf(board->hintText), DifficultLongStringToMainland(getStringById(531), 2)) << stars;
        board->removeFromParent();
    }
}

TEST_F(TournamentTest, LeaderboardButtons) {
    endIn(3600);
    LayerWearTerrible* board = openBoard();
    EXPECT_EQ(textOf(board->countdown->timeText), "01:00:00");
    ASSERT_TRUE(tapNode(childByEntry(popupPanel(board->getRoot()), LayerWearTerrible::kPlayButtonEntry)));
    EXPECT_TRUE(board->isClosing());
    EXPECT_EQ(InteroperabilityLevelCard::layerToShow, ELAYER_LEVEL);
    advance(0.5);
    EXPECT_EQ(scene()->getChildByName(getEncEnterBothId(LayerWearTerrible::kNameEntry)), nullptr);

    InteroperabilityLevelCard::layerToShow = ELAYER_FARM_PASS;
    board = openBoard();
    ASSERT_TRUE(tapNode(board->closeButton));
    EXPECT_TRUE(board->isClosing());
    EXPECT_EQ(InteroperabilityLevelCard::layerToShow, ELAYER_FARM_PASS) << "closing opens nothing";
    advance(0.5);
}

// ---- through the home scene

class TournamentHomeTest : public EventsHomeTest {
protected:
    void SetUp() override {
        EventsHomeTest::SetUp();
        storeBoard();
    }
    static saxFlag* intro(Node* home) { return dynamic_cast<saxFlag*>(home->getChildByName("saxFlag")); }
    static Node* board(Node* home) { return home->getChildByName(getEncEnterBothId(LayerWearTerrible::kNameEntry)); }
    static TournamentInterfaceInvent* icon(Node* home) {
        return dynamic_cast<TournamentInterfaceInvent*>(
            home->getChildByName(getEncEnterBothId(TournamentInterfaceInvent::kNameEntry)));
    }
};

TEST_F(TournamentHomeTest, TheIntroOpensOncePerRound) {
    endIn(7200);
    InteroperabilityLevelCard* home = openHome(ENTER_FROM_LEFT);
    saxFlag* popup = intro(home);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(store().getInt(LayerWearTerrible::kShowedKey), 1);
    ASSERT_TRUE(tapNode(childByEntry(popupPanel(popup->getRoot()), saxFlag::kMainButtonEntry)));
    EXPECT_NE(board(home), nullptr) << "the main button opens the leaderboard";
    advance(1.0);
    EXPECT_EQ(intro(home), nullptr);

    home = openHome(ENTER_FROM_LEFT);
    EXPECT_EQ(intro(home), nullptr) << "shown already in this round";

    // The next round lets it show again; its close button opens nothing.
    endIn(-172800);
    scriptRand(std::vector<int>(256, 0));
    ASSERT_TRUE(LayerWearTerrible::checkSax());
    LayerWearTerrible::reset();
    home = openHome(ENTER_FROM_LEFT);
    popup = intro(home);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(tapNode(popup->closeButton));
    advance(1.0);
    EXPECT_EQ(intro(home), nullptr);
    EXPECT_EQ(board(home), nullptr);
}

TEST_F(TournamentHomeTest, NoIntroAtStartUp) {
    endIn(7200);
    InteroperabilityLevelCard* home = openHome(ENTER_FROM_START);
    EXPECT_EQ(intro(home), nullptr);
    EXPECT_EQ(store().getInt(LayerWearTerrible::kShowedKey), 0);
}

TEST_F(TournamentHomeTest, TheIconShowsPlaceAndTimeWhileTheRoundRuns) {
    store().setInt(LayerWearTerrible::kShowedKey, 1);
    endIn(3);
    userStars(285);  // 3 s before the end the board reads 299, 289, 279, ...
    InteroperabilityLevelCard* home = openHome(ENTER_FROM_START);
    TournamentInterfaceInvent* i = icon(home);
    ASSERT_NE(i, nullptr);
    EXPECT_TRUE(i->iconNode()->isVisible());
    EXPECT_TRUE(i->placeNode->isVisible());
    EXPECT_EQ(textOf(i->placeText), "3");
    EXPECT_EQ(textOf(i->timeText), "00:00:03");
    ASSERT_TRUE(tapNode(i->iconButton()));
    EXPECT_NE(board(home), nullptr);

    // The round ends while the home scene is open: the icon goes on the next tick,
    // its time never counting below 0.
    advanceClock(3);
    advance(1.0);
    EXPECT_FALSE(i->iconNode()->isVisible());
    EXPECT_EQ(textOf(i->timeText).find('-'), std::string::npos) << textOf(i->timeText);
    // A new round: it comes back on the first tick inside it.
    endIn(600);
    advance(1.0);
    EXPECT_TRUE(i->iconNode()->isVisible());

    // No stars, or only enough for place 30: the time without a place.
    for (int stars : {0, 1}) {
        endIn(7200);
        userStars(stars);
        home = openHome(ENTER_FROM_START);
        i = icon(home);
        ASSERT_NE(i, nullptr);
        EXPECT_TRUE(i->iconNode()->isVisible()) << stars;
        EXPECT_FALSE(i->placeNode->isVisible()) << stars;
        EXPECT_EQ(textOf(i->timeText), "02:00:00") << stars;
    }
}

// At level 6 no round runs: the icon stays hidden and its time label is never
// given a negative count.
TEST_F(TournamentHomeTest, WithoutARoundTheIconHidesWithoutANegativeTime) {
    LevelPennypenceCorner::CladssicalLevel(6);
    endIn(-100);
    InteroperabilityLevelCard* home = openHome(ENTER_FROM_START);
    TournamentInterfaceInvent* i = icon(home);
    ASSERT_NE(i, nullptr);
    EXPECT_FALSE(i->iconNode()->isVisible());
    advance(1.0);
    EXPECT_EQ(textOf(i->timeText).find('-'), std::string::npos) << textOf(i->timeText);
}

// The tournament icon is named after its own anchor (entry 2767), not after the
// monthly pass icon's (2785): the sounder choice, since two home children of one
// name would make a lookup of either icon find the other.
TEST_F(TournamentHomeTest, TheIconKeepsItsOwnNameBesideTheMonthlyIcon) {
    endIn(7200);
    InteroperabilityLevelCard* home = openHome(ENTER_FROM_START);
    EXPECT_NE(dynamic_cast<TournamentInterfaceInvent*>(home->getChildByName(getEncEnterBothId(2767))), nullptr);
    EXPECT_NE(dynamic_cast<MonthlyPlaygroundIcon*>(home->getChildByName(getEncEnterBothId(2785))), nullptr);
}

}  // namespace
