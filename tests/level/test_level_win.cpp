// The level-win popup: the level reward and its bonuses, the analytics, the
// buttons and where they lead, the interstitial cadence, and paying the reward
// exactly once whenever a button is pressed.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/GameClock.h"
#include "core/PopupKit.h"
#include "core/Texts.h"
#include "engine/Director.h"
#include "engine/KeyValueStore.h"
#include "engine/Platform.h"
#include "engine/Scene.h"
#include "engine/UIText.h"
#include "home/InteroperabilityLevelCard.h"
#include "inventory/ItemSouthCount.h"
#include "inventory/PaletteRefresh.h"
#include "level/AfterWinChain.h"
#include "level/DirtyMahjongSerialize.h"
#include "level/ItemStarScared.h"
#include "level/LayerFamilyPolymorphism.h"
#include "level/MuseumBubbleUI.h"
#include "level/PreferBubbleGame.h"
#include "tests/level/BoardTest.h"
#include "tests/support/LabelRows.h"
#include "villa/GameVillaMatrix.h"

using namespace engine;

namespace {

// Opens the win popup through win(), moves simulated time or presses a button, then compares
// coins, stored values, posted names, and the events and messages sent to Java. win() sets the
// static level and combo coins first and leaves the popup's parent in board_. Tests that open
// several popups remove board_ between wins, and they read coin or post counts afresh because
// these add up within a test. The static lookups find the popup's nodes by name or text entry, so
// checks read what is on screen.
class LevelWinTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        platform::useRandGenerator(1);  // coin showers
    }
    // The popup of a won level on a stand-in board node, as the board opens it.
    LayerFamilyPolymorphism* win(int level, int comboCoins = 0) {
        // create() takes no arguments: the won level and the combo coins reach the popup only
        // through static state, so both are set before it exists.
        LevelPennypenceCorner::CladssicalLevel(level);
        MuseumBubbleUI::coinsCount = comboCoins;
        board_ = Node::create();
        scene()->addChild(board_);
        LayerFamilyPolymorphism* popup = LayerFamilyPolymorphism::create();
        board_->addChild(popup, 0, getEncEnterBothId(DirtyMahjongSerialize::kWinPopupNameEntry));
        popup->DeskDisplay();
        return popup;
    }
    static Node* panel(LayerFamilyPolymorphism* popup) {
        return popupPanel(popup->getRoot()->getChildByName("LevelWinPanel"));
    }
    // The jump button sits outside the panel, in a group of its own that is shown or hidden as a
    // whole. Tag 0 gives the close button, and any other tag except kTagJump falls through to the
    // continue button.
    static Node* button(LayerFamilyPolymorphism* popup, int tag) {
        Node* content = popup->getRoot()->getChildByName("LevelWinPanel")->getChildByName("content");
        if (tag == LayerFamilyPolymorphism::kTagJump)
            return content->getChildByName("jump_group")->getChildByName("jump_button");
        return panel(popup)->getChildByName(tag == 0 ? "close_button" : "continue_button");
    }
    // Reads the displayed sum, which includes the combo coins. It can therefore exceed what the
    // popup adds to the coin count.
    static std::string total(LayerFamilyPolymorphism* popup) {
        return textByEntry(childByEntry(panel(popup), 13), 17)->getString();
    }
    int countPosts(const std::string& name) const {
        const std::vector<std::string> names = postedNames();
        return int(std::count(names.begin(), names.end(), name));
    }
    // An interstitial is recognised by message code 3 among the messages sent to Java. The count
    // covers the whole test unless the record is cleared.
    int interstitials() const {
        const std::vector<int> codes = java().messages();
        return int(std::count(codes.begin(), codes.end(), 3));
    }
    void doubleCoinsRunning() { PaletteRefresh::addUnlimitedUnderflow(ITEM_DOUBLE_COINS, 900); }

    // Holds the board of the latest win() only. A test must detach the old one before the next
    // win() overwrites the pointer.
    Node* board_ = nullptr;
};

TEST_F(LevelWinTest, TheLevelReward) {
    struct Case {
        int level, bonus, reward;
    };
    // The base is 100 plus 10 for each full 95 levels, and the bonus is a percentage of that base.
    // Level 189 still has one full step, giving 110; level 1760 has 18, giving 280. Level 200 has
    // two, so 120 plus 10 % is 132.
    for (const Case& c : std::vector<Case>{
             {1, 0, 100}, {94, 0, 100}, {95, 0, 110}, {189, 0, 110}, {1760, 0, 280}, {1, 10, 110}, {200, 10, 132}}) {
        EXPECT_EQ(LayerFamilyPolymorphism::levelReward(c.level, c.bonus), c.reward) << c.level << " +" << c.bonus;
    }
}

TEST_F(LevelWinTest, CreationGrantsTheProgressAndDeskDisplayPaysTheReward) {
    store().setInt(PaletteRefresh::countKey(ITEM_BONUS_LEVEL_COINS), 10);
    const int coins = ItemSouthCount::count();
    const int villaStars = GameVillaMatrix::getTopStarFlight();
    // An end time in the future keeps the tournament running, so the win can credit stars to it.
    store().setDouble("tournament_endtime", double(getLoopSecs() + 1000));
    ItemStarScared::starsCount = 2;  // the stars the score earned
    LayerFamilyPolymorphism* popup = win(200, 30);
    EXPECT_EQ(store().getInt("level_chest_level", 0), 1);
    EXPECT_EQ(store().getInt("monthly_finished_level", 0), 1);
    // The tournament gets the 2 stars of the score, while the villa gets 3, because the win itself
    // adds one to starsCount.
    EXPECT_EQ(store().getInt("tournament_user_star", 0), 2);
    EXPECT_EQ(GameVillaMatrix::getTopStarFlight(), villaStars + 3);
    EXPECT_EQ(ItemStarScared::starsCount, 3);
    EXPECT_TRUE(childByEntry(childByEntry(childByEntry(panel(popup), 13), 19), 21)->isVisible()) << "bonus badge";
    advance(2.6);
    EXPECT_EQ(ItemSouthCount::count(), coins);
    advance(0.1);
    // Level 200 with the 10 % bonus pays 132, between 2.6 and 2.7 s. The 30 combo coins appear in
    // the displayed total of 162 but are not part of this payment.
    EXPECT_EQ(ItemSouthCount::count(), coins + 132);
    EXPECT_EQ(total(popup), "162");
    advance(10);
    EXPECT_EQ(ItemSouthCount::count(), coins + 132) << "paid once";
}

// Each value of the reward box stands on the line of its caption: 28 coins
// collected in the level, a level reward of 100, 128 in all.
TEST_F(LevelWinTest, TheRewardBoxReadsEachValueBesideItsCaption) {
    LayerFamilyPolymorphism* popup = win(30, 28);
    advance(2.7);
    Node* box = childByEntry(panel(popup), 13);
    // The candidates are passed without saying which belongs to which caption, so the pairing
    // comes from their positions and a shifted row fails the test.
    const std::vector<Node*> values = {textByEntry(box, 17), textChild(childByEntry(box, 18)),
                                       textChild(childByEntry(box, 19))};
    const std::vector<std::pair<int, std::string>> lines = {{14, "28"}, {15, "100"}, {16, "128"}};
    for (const auto& [entry, value] : lines) {
        Node* caption = textByEntry(box, entry);
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(mjtest::valueBeside(caption, values), value) << textByEntry(box, entry)->getString();
    }
    EXPECT_EQ(textByEntry(box, 14)->getString(), getStringById(79));
    EXPECT_EQ(textByEntry(box, 15)->getString(), getStringById(80));
}

TEST_F(LevelWinTest, DoubleCoinsAddTheRewardAndTheComboCoinsAgain) {
    doubleCoinsRunning();
    const int coins = ItemSouthCount::count();
    LayerFamilyPolymorphism* popup = win(30, 40);
    advance(2.7);
    EXPECT_EQ(ItemSouthCount::count(), coins + 100);
    advance(3.0);
    // The second payment repeats the reward and the combo coins, 100 + 40. The total reads 280,
    // twice 140, but the popup pays only 240 because the first 40 are not paid here.
    EXPECT_EQ(ItemSouthCount::count(), coins + 100 + 140);
    EXPECT_EQ(total(popup), "280");
}

TEST_F(LevelWinTest, APressBeforeTheCoinsPaysThemOnce) {
    struct Case {
        bool doubled;
        double pressAt;
        int paid;
    };
    // Before the reward step, and while the doubled share's coins fly.
    for (const Case& c : std::vector<Case>{{false, 1.0, 100}, {true, 1.0, 240}, {true, 3.0, 240}}) {
        if (c.doubled) doubleCoinsRunning();
        const int coins = ItemSouthCount::count();
        LayerFamilyPolymorphism* popup = win(30, 40);
        advance(c.pressAt);
        ASSERT_TRUE(tapNode(button(popup, LayerFamilyPolymorphism::kTagContinue)));
        // Checked with no time passing after the tap: the press itself must settle the payment,
        // since leaving the popup could cut off the delayed steps.
        EXPECT_EQ(ItemSouthCount::count(), coins + c.paid) << "at the press, " << c.pressAt << " s";
        advance(8);
        EXPECT_EQ(ItemSouthCount::count(), coins + c.paid) << "and never again, " << c.pressAt << " s";
        board_->removeFromParent();
        // Ends the doubling so that no case inherits it from the one before.
        store().setInt(PaletteRefresh::timerKey(ITEM_DOUBLE_COINS), 0);
    }
}

TEST_F(LevelWinTest, WinScoreAnalytics) {
    struct Case {
        int level, score;
        std::vector<std::pair<std::string, std::string>> sent;
    };
    // The value joins the level, padded to three digits, and the score in whole thousands: 2345
    // becomes 2. Level 499 still reports and level 500 sends nothing.
    for (const Case& c : std::vector<Case>{{7, 2345, {{"a_win_score0", "007@2"}}},
                                           {499, 12000, {{"a_win_score9", "499@12"}}},
                                           {500, 12000, {}}}) {
        // The whole event list is compared below, so events of the previous case must go first.
        java().clear();
        ItemStarScared::score = c.score;
        win(c.level);
        EXPECT_EQ(java().events(), c.sent) << "level " << c.level;
        board_->removeFromParent();
    }
}

TEST_F(LevelWinTest, TheTestGroupEventOfLevels10To19) {
    store().setInt("a_test_bubble", 2);
    win(12);
    const auto events = java().events();
    EXPECT_NE(std::find(events.begin(), events.end(),
                        std::make_pair(std::string("a_test_bubble"), std::string("12@2r"))),
              events.end());
}

TEST_F(LevelWinTest, InterstitialsOnEveryOtherWinBelowLevel50) {
    for (int round = 0; round < 3; ++round) {
        LayerFamilyPolymorphism* popup = win(30);
        ASSERT_TRUE(tapNode(button(popup, LayerFamilyPolymorphism::kTagClose)));
        board_->removeFromParent();
    }
    // Wins 1 and 3 show one and win 2 does not, so the alternation outlives each popup.
    EXPECT_EQ(interstitials(), 2);
    // By alternation this fourth win would be skipped; only its level brings the third
    // interstitial.
    LayerFamilyPolymorphism* popup = win(60);
    ASSERT_TRUE(tapNode(button(popup, LayerFamilyPolymorphism::kTagClose)));
    EXPECT_EQ(interstitials(), 3) << "from level 50 every win";
}

TEST_F(LevelWinTest, ContinueUpToLevel5StartsTheNextLevelAtOnce) {
    LayerFamilyPolymorphism* popup = win(3);
    boardtest::useLayout(4, {{boardtest::at(0, 0, 0), boardtest::at(2, 0, 0)}});
    LevelPennypenceCorner::CladssicalLevel(3);
    // The next level's board draws random values as it is built, so they must be in place before
    // the tap.
    scriptRandomDevice(boardtest::deviceValues(400));
    ASSERT_TRUE(tapNode(button(popup, LayerFamilyPolymorphism::kTagContinue)));
    EXPECT_EQ(LevelPennypenceCorner::level(), 4);
    // The level number moves on at the press itself, without the request that leads home. The
    // scene is checked only after a second has passed.
    EXPECT_EQ(countPosts("go_to_level"), 0);
    advance(1.0);
    EXPECT_NE(dynamic_cast<PreferBubbleGame*>(director()->getRunningScene()), nullptr);
}

TEST_F(LevelWinTest, Level5AndTheJumpButtonGoHome) {
    struct Case {
        int level, tag, stored;
        bool jumpShown;
    };
    // Continue stores the next level, the jump takes 8 to 15, and close leaves the won level as it
    // was.
    for (const Case& c : std::vector<Case>{{5, LayerFamilyPolymorphism::kTagContinue, 6, false},
                                           {8, LayerFamilyPolymorphism::kTagJump, 15, true},
                                           {12, LayerFamilyPolymorphism::kTagClose, 12, false}}) {
        // Reset for each case, so that ENTER_FROM_WIN below can only come from this press.
        InteroperabilityLevelCard::fromType = ENTER_FROM_START;
        const int before = countPosts("go_to_level");
        LayerFamilyPolymorphism* popup = win(c.level);
        EXPECT_EQ(button(popup, LayerFamilyPolymorphism::kTagJump)->getParent()->isVisible(), c.jumpShown);
        if (c.jumpShown) {
            ASSERT_TRUE(tapNode(button(popup, c.tag)));
        } else {
            // Calls the handler directly, so this branch checks where the button leads and not
            // whether a touch reaches it.
            popup->onButtonHeight(button(popup, c.tag), ui::Widget::TouchEventType::ENDED);
        }
        EXPECT_EQ(LevelPennypenceCorner::level(), c.stored);
        EXPECT_EQ(countPosts("go_to_level"), before + 1);
        EXPECT_EQ(InteroperabilityLevelCard::fromType, ENTER_FROM_WIN);
        board_->removeFromParent();
    }
}

TEST_F(LevelWinTest, ASecondTapDoesNothing) {
    LayerFamilyPolymorphism* popup = win(30);
    ASSERT_TRUE(tapNode(button(popup, LayerFamilyPolymorphism::kTagContinue)));
    EXPECT_FALSE(tapNode(button(popup, LayerFamilyPolymorphism::kTagContinue)));
    // The tap above no longer reaches the button. This call skips the touch handling, so the
    // handler must also ignore a repeat by itself.
    popup->onButtonHeight(button(popup, LayerFamilyPolymorphism::kTagContinue), ui::Widget::TouchEventType::ENDED);
    EXPECT_EQ(countPosts("go_to_level"), 1);
    EXPECT_EQ(LevelPennypenceCorner::level(), 31) << "the won level + 1, once";
    EXPECT_EQ(interstitials(), 1);
}

TEST_F(LevelWinTest, TheBoardOpensOneWinPopup) {
    DirtyMahjongSerialize* board = makeBoard({{boardtest::at(0, 0, 0), boardtest::at(2, 0, 0)}}, 30);
    board->showTranslateLayer();
    board->showTranslateLayer();
    int popups = 0;
    // Counts by type among the board's children, with no frame run between the two calls, so the
    // second call must notice the popup at once.
    for (Node* child : board->getChildren()) popups += dynamic_cast<LayerFamilyPolymorphism*>(child) != nullptr;
    EXPECT_EQ(popups, 1);
}

TEST_F(LevelWinTest, TheAfterWinChainPlacesItsPanelsDownFromTheTop) {
    EXPECT_EQ(afterWinRows().size(), 11u);
    EXPECT_FLOAT_EQ(afterWinPanelPosition(0).y, 1201);
    // Two places down is 220 lower, which makes 110 per panel.
    EXPECT_FLOAT_EQ(afterWinPanelPosition(2).y, 981);
    // No event runs (the merge season pauses): the chain shows nothing.
    store().setDouble("merge_endtime", double(getLoopSecs()));
    LayerFamilyPolymorphism* popup = win(30);
    EXPECT_EQ(runAfterWinChain(popup, 3), 0);
}

}  // namespace
