// The widgets around the merge board: the info bar (panels, selling, freeing a
// bubble copy), the tip bubble, the storage drop button's hover, and the season's
// gate that the home popup queue asks.
#include <gtest/gtest.h>

#include <string>

#include "core/GameClock.h"
#include "core/StoredValues.h"
#include "core/Texts.h"
#include "engine/KeyValueStore.h"
#include "engine/Layouts.h"
#include "engine/Timeline.h"
#include "engine/UIText.h"
#include "inventory/ItemSouthCount.h"
#include "level/LevelPennypenceCorner.h"
#include "merge/screens/ItemChestPot.h"
#include "merge/screens/ItemLivelockIcon.h"
#include "merge/screens/LayerCollectionStorage.h"
#include "merge/screens/LayerMergeDatagram.h"
#include "merge/screens/SceneRelayMother.h"
#include "tests/merge/MergeFixture.h"

using namespace engine;
using namespace mergetest;

namespace {

// Drives the widgets around the merge board with taps, clock jumps and steps, then checks what
// they show and what reaches the store. The bar, tip and storage button tests open a board from a
// saved plate, so savePlate() runs before openBoard(). The season tests skip the board fixture:
// they write an end time and ask SceneRelayMother, whose query can itself rewrite the store. Clock
// and steps are separate: advanceClock() moves the time getLoopSecs() returns, and labels are
// checked after step() has let the widget tick.
class InfoBar : public MergeTest {
protected:
    Node* panel(const char* name) { return find(barPath() + "/" + name); }
    std::string text(const std::string& path) {
        auto* label = dynamic_cast<ui::Text*>(find(barPath() + "/" + path));
        return label ? label->getString() : "<none>";
    }
    // The node is dereferenced unchecked, so the name must exist under the bar even when the panel
    // is expected to be hidden.
    bool visible(const char* name) { return panel(name)->isVisible(); }
    std::string barPath() const { return "InfoBar/content"; }
    // Selects by a real tap and lets 40 steps pass so the bar can follow. A failed ASSERT_TRUE
    // leaves this helper alone; the calling test carries on with its next line.
    void select(int col, int row) {
        ASSERT_TRUE(tapAt(centre(col, row)));
        step(40);
    }
};

TEST_F(InfoBar, NothingSelectedShowsTheHelpPanel) {
    savePlate({});
    openBoard();
    EXPECT_TRUE(visible("none_panel"));
    EXPECT_FALSE(visible("info_button"));
    EXPECT_FALSE(visible("item_panel"));
    EXPECT_EQ(text("none_panel/reward_message"), getStringById(390));
    EXPECT_FALSE(visible("cell"));
}

TEST_F(InfoBar, AnItemShowsTheNextLevelOrTheTopOfItsChainAndItsPrice) {
    // One item for each case of the bar: (1, 7) is the top of its chain, (3, 3) still has a level
    // above it, and (15, 2) is a magic stone, which has a panel of its own.
    savePlate({{0, 0, 1, 7}, {1, 0, 3, 3}, {2, 0, 15, 2}});
    openBoard();
    select(0, 0);
    EXPECT_TRUE(visible("item_panel"));
    EXPECT_FALSE(visible("none_panel"));
    EXPECT_TRUE(visible("info_button"));
    EXPECT_EQ(text("item_panel/title_label"), getStringById(450) + " lv.7");
    EXPECT_TRUE(find(barPath() + "/item_panel/top_text")->isVisible());
    EXPECT_FALSE(find(barPath() + "/item_panel/description")->isVisible());
    EXPECT_EQ(text("item_panel/sell_price"), "1,000");

    // The description names the level a merge would give, not the selected one: level 3 shows
    // "lv.4". The top-of-chain text has to go away again after the previous selection.
    select(1, 0);
    EXPECT_FALSE(find(barPath() + "/item_panel/top_text")->isVisible());
    EXPECT_EQ(text("item_panel/description"), getStringById(392) + " lv.4 " + getStringById(452));
    EXPECT_EQ(text("item_panel/sell_price"), "80");

    select(2, 0);
    EXPECT_TRUE(visible("stone_panel"));
    EXPECT_FALSE(visible("item_panel"));
    EXPECT_EQ(text("stone_panel/title_label"), getStringById(464) + " lv.2");
    EXPECT_EQ(text("stone_panel/description"), DifficultLongStringToMainland(getStringById(448), 4));

    // Its info button shows the selected item in the item info popup.
    ASSERT_TRUE(tapNode(find(barPath() + "/info_button")));
    auto* popup = dynamic_cast<LayerMergeDatagram*>(scene()->getChildByName(LayerMergeDatagram::kName));
    // The cast gives null both for a missing popup and for a child of another type, so this must
    // hold before the lines below dereference it.
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getLocalZOrder(), 1);
    EXPECT_EQ(popup->nameLabel()->getString(), getStringById(464) + " lv.2");
}

// The sale's coins are paid in the same store write that empties the cell; the
// flight only shows them, so an engine restart during it keeps them.
TEST_F(InfoBar, SellingPaysWithTheEmptiedCellAndAKillDuringTheFlightKeepsTheCoins) {
    // Two equal items, so the same sale runs twice: once with the flight played out and once cut
    // off by a restart.
    savePlate({{3, 3, 10, 10}, {4, 4, 10, 10}});
    openBoard();
    select(3, 3);
    const int coins = ItemSouthCount::count();
    scriptRand(std::vector<int>(6 * 12, 2));  // each coin: a turn, two curve points, a delay
    ASSERT_TRUE(tapNode(find(barPath() + "/item_panel/sell_button")));
    // Everything from here to the coin check runs before any step, which shows that the sale is
    // complete within the tap itself and does not wait for the animation.
    EXPECT_FALSE(cell(3, 3)->hasItem());
    // (-1, -1) stands for no selection. The sold cell must not stay selected, or the bar would go
    // on describing an emptied cell.
    EXPECT_EQ(selected(), Vec2(-1, -1));
    EXPECT_TRUE(visible("none_panel"));
    EXPECT_EQ(store().getString("merge_plate"), plateText({{4, 4, 10, 10}}));
    EXPECT_EQ(ItemSouthCount::count(), coins + 5000);
    step(180);
    EXPECT_EQ(ItemSouthCount::count(), coins + 5000);  // the landing pays nothing more

    select(4, 4);
    scriptRand(std::vector<int>(6 * 12, 2));
    ASSERT_TRUE(tapNode(find(barPath() + "/item_panel/sell_button")));
    // Only part of the flight has run at this point; the first sale was given 180 steps.
    step(30);
    restartEngine();
    // Two sales at 5,000 each. The first amount was paid before the restart too, so a total of
    // coins + 5000 would mean the second sale was lost with its flight.
    EXPECT_EQ(ItemSouthCount::count(), coins + 10000);
    EXPECT_EQ(store().getString("merge_plate"), plateText({}));
}

TEST_F(InfoBar, ABoardClosedUnderASelectionLeavesTheBarWithNoSelection) {
    savePlate({{1, 1, 2, 2}});
    openBoard();
    select(1, 1);
    board->removeFromParent();
    step(61);  // the bar's tick must not reach the cells that went with the board
    EXPECT_TRUE(visible("none_panel"));
}

TEST_F(InfoBar, ABubbleCopyCountsDownAndIsFreedWithCoins) {
    savePlate({{4, 4, 5, 9}, {5, 5, 5, 9}});
    // Each record is column, row and the absolute second at which the bubble pops. The two copies
    // end 30 and 50 seconds from now, so one can be bought while the other still runs.
    store().setString("merge_bubbles",
                      "4*4*" + std::to_string(getLoopSecs() + 30) + "*5*5*" + std::to_string(getLoopSecs() + 50));
    openBoard();
    select(4, 4);
    EXPECT_TRUE(visible("bubble_panel"));
    EXPECT_EQ(text("bubble_panel/booster_bar/buy_button/Text"), "55,000");
    EXPECT_EQ(text("bubble_panel/booster_bar/time_label"), "30s");
    // The clock jump alone does not redraw the label; the 60 steps let the bar tick and show 30 -
    // 5 = 25 seconds.
    advanceClock(5);
    step(60);
    EXPECT_EQ(text("bubble_panel/booster_bar/time_label"), "25s");

    // Too few coins: nothing changes.
    ItemSouthCount::BestsellerCount(54999 - ItemSouthCount::count());
    ASSERT_TRUE(tapNode(find(barPath() + "/bubble_panel/booster_bar/buy_button")));
    EXPECT_TRUE(cell(4, 4)->isBubble());
    EXPECT_EQ(ItemSouthCount::count(), 54999);

    // One more coin makes 55,000, the exact price, so the purchase must go through and leave zero.
    ItemSouthCount::BestsellerCount(1);
    ASSERT_TRUE(tapNode(find(barPath() + "/bubble_panel/booster_bar/buy_button")));
    EXPECT_EQ(ItemSouthCount::count(), 0);
    EXPECT_FALSE(cell(4, 4)->isBubble());
    EXPECT_TRUE(cell(4, 4)->hasItem());
    // The freed copy's record is gone and the other is unchanged: its end was 50 seconds after the
    // start, and with 5 seconds gone that same moment is now + 45.
    EXPECT_EQ(store().getString("merge_bubbles"), "5*5*" + std::to_string(getLoopSecs() + 45));
    step(60);
    EXPECT_TRUE(visible("item_panel"));

    // The other copy pops: its cell empties and, selected, the bar shows no selection.
    select(5, 5);
    EXPECT_TRUE(visible("bubble_panel"));
    // 5 + 46 = 51 seconds since the start, one past the second copy's end at 50.
    advanceClock(46);
    step(60);
    EXPECT_FALSE(cell(5, 5)->hasItem());
    EXPECT_EQ(selected(), Vec2(-1, -1));
    EXPECT_TRUE(visible("none_panel"));
}

using Tips = MergeTest;

// The first tip comes before a board exists and must survive as plain text. With the board open
// the bubble rests, hidden, on its last frame, 87. A tip rewinds it to 0, and one arriving during
// the show replaces the text and starts over instead of queuing.
TEST_F(Tips, ANewTipRestartsTheShowAndWithoutABubbleOnlyTheTextIsKept) {
    TelephoneTipsTakeaway::HouseTips("first");
    EXPECT_EQ(TelephoneTipsTakeaway::contentString, "first");
    savePlate({});
    openBoard();
    EXPECT_EQ(tips->getTimeline()->getCurrentFrame(), 87);
    TelephoneTipsTakeaway::HouseTips("one");
    step(30);
    TelephoneTipsTakeaway::HouseTips("two");
    EXPECT_EQ(tips->getTimeline()->getCurrentFrame(), 0);
    EXPECT_EQ(static_cast<ui::Text*>(find("Tips/Text"))->getString(), "two");
    // 90 steps cover the 87 frames left after the rewind, so the show has ended and stays on its
    // last frame.
    step(90);
    EXPECT_EQ(tips->getTimeline()->getCurrentFrame(), 87);
    EXPECT_FALSE(find("Tips")->isVisible());

    // The pot has its own timeline, which rests on frame 0 until a tip is given, unlike the
    // board's bubble, which rests on its end.
    ItemChestPot* pot = ItemChestPot::create();
    scene()->addChild(pot);
    EXPECT_EQ(pot->getTimeline()->getCurrentFrame(), 0);
    pot->HouseTips(getStringById(417));
    EXPECT_EQ(pot->text(), getStringById(417));
    EXPECT_TRUE(pot->getTimeline()->isPlaying());
}

using StorageButton = MergeTest;

TEST_F(StorageButton, HoverSaysWhetherTheStorageHasRoom) {
    savePlate({});
    openBoard();
    Timeline* timeline = storage->getTimeline();
    // A point 10 units off the centre counts as over the button. With room in the storage the
    // hover loops from frame 1.
    storage->InlineTouchMoved(kStorageAt + Vec2(10, 10));
    EXPECT_TRUE(timeline->isLoop());
    EXPECT_EQ(timeline->getStartFrame(), 1);
    step(30);
    // Another move inside the button must not restart the loop: 30 steps from frame 1 give 31,
    // where a restart would show 1.
    storage->InlineTouchMoved(kStorageAt);  // keeps playing
    EXPECT_EQ(timeline->getCurrentFrame(), 31);
    // 80 units above the centre is outside, which stops the animation and rewinds it.
    storage->InlineTouchMoved(kStorageAt + Vec2(0, 80));
    EXPECT_FALSE(timeline->isPlaying());
    EXPECT_EQ(timeline->getCurrentFrame(), 0);

    // Three pairs fill the three slots a new player has, so the hover now plays once from frame
    // 125, and the drop below is refused and rewinds the timeline.
    store().setString("merge_storage", "1*1*2*2*3*3");
    storage->InlineTouchMoved(kStorageAt);
    EXPECT_FALSE(timeline->isLoop());
    EXPECT_EQ(timeline->getStartFrame(), 125);
    EXPECT_FALSE(storage->PrimitiveTouchEnd(kStorageAt, mergeType(2), 2));
    EXPECT_EQ(timeline->getCurrentFrame(), 0);
}

class SeasonGate : public mjtest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Level 23 is enough for a season; the first test drops to 22 and gets -1 although an end
        // time is stored.
        LevelPennypenceCorner::CladssicalLevel(23);
    }
};

TEST_F(SeasonGate, TheFirstQueryStartsASeasonAndResetsMergeState) {
    store().setString("merge_plate", "1*1*");
    store().setString("merge_storage", "3*3");
    setDefaultDumpling("merge_chest_count0", 9);
    setDefaultDumpling("merge_ticket", 20);
    // With no end time stored, asking for the time left starts a season of 5,184,000 seconds (60
    // days). The query therefore writes: it stores the end, clears plate and storage and sets the
    // chest count from 9 to 2, while the 20 tickets stay.
    EXPECT_EQ(SceneRelayMother::TriangulationLeftTime(), 5184000);
    EXPECT_EQ(static_cast<int>(store().getDouble("merge_endtime")), getLoopSecs() + 5184000);
    EXPECT_EQ(store().getString("merge_plate"), "");
    EXPECT_EQ(store().getString("merge_storage"), "");
    EXPECT_EQ(ItemManipulatorChest::count(0), 2);
    EXPECT_EQ(ItemManipulatorChest::ticket(), 20);
    advanceClock(100);
    EXPECT_EQ(SceneRelayMother::TriangulationLeftTime(), 5184000 - 100);

    LevelPennypenceCorner::CladssicalLevel(22);
    EXPECT_EQ(SceneRelayMother::TriangulationLeftTime(), -1);
}

TEST_F(SeasonGate, PauseAndNextSeason) {
    const int now = getLoopSecs();
    // The pause after a season lasts 1,296,000 seconds (15 days). It begins at the very second of
    // the end, still holds at 1,295,999, and at 1,296,000 the query starts the next season.
    store().setDouble("merge_endtime", now);
    EXPECT_EQ(SceneRelayMother::TriangulationLeftTime(), -1);
    store().setDouble("merge_endtime", now - 1295999);
    EXPECT_EQ(SceneRelayMother::TriangulationLeftTime(), -1);
    store().setDouble("merge_endtime", now - 1296000);
    EXPECT_EQ(SceneRelayMother::TriangulationLeftTime(), 5184000);
    // A clock set back: the season goes on for a season from now, with its progress.
    store().setString("merge_plate", "1*1*");
    setDefaultDumpling("merge_chest_count0", 9);
    // One second more than a full season ahead cannot come from a normal start, so the end is
    // pulled back to now + 5184000. Unlike a new season, this keeps the plate and the chest count.
    store().setDouble("merge_endtime", now + 5184001);
    EXPECT_EQ(SceneRelayMother::TriangulationLeftTime(), 5184000);
    EXPECT_EQ(static_cast<int>(store().getDouble("merge_endtime")), now + 5184000);
    EXPECT_EQ(store().getString("merge_plate"), "1*1*");
    EXPECT_EQ(ItemManipulatorChest::count(0), 9);
    advanceClock(10);
    EXPECT_EQ(SceneRelayMother::TriangulationLeftTime(), 5184000 - 10);
}

TEST_F(SeasonGate, TheHomeIconCountsDownInDaysThenInHoursAndOpensTheMergeScreen) {
    InitInitializationString();
    // One second over a day is rounded up to "2" days. After a one-second advance exactly 86,400
    // seconds are left, and the label changes to the time format.
    store().setDouble("merge_endtime", getLoopSecs() + 86401);
    Node* anchor = Layouts::createNode(getEncEnterBothId(3121));
    anchor->setPosition(100, 1000);
    scene()->addChild(anchor);
    ItemLivelockIcon* icon = ItemLivelockIcon::create();
    icon->setRootThan(anchor, scene());
    auto label = [&] { return static_cast<ui::Text*>(find("MergeIcon/button/label_holder/Text"))->getString(); };
    EXPECT_EQ(label(), "2 " + getStringById(438));
    advanceClock(1);
    step(60);
    EXPECT_EQ(label(), RankTimeString(86400));
    store().setString("merge_plate", plateText({}));
    ASSERT_TRUE(tapNode("MergeIcon/button"));
    EXPECT_NE(scene()->getChildByName("SceneMerge"), nullptr);
}

TEST_F(SeasonGate, TheHomeIconIsGreyAndDisabledWithoutASeason) {
    InitInitializationString();
    // Below the level for a season the icon stays in place but is tinted grey, hides its countdown
    // and refuses the tap.
    LevelPennypenceCorner::CladssicalLevel(5);
    Node* anchor = Layouts::createNode(getEncEnterBothId(3121));
    scene()->addChild(anchor);
    ItemLivelockIcon::create()->setRootThan(anchor, scene());
    EXPECT_FALSE(find("MergeIcon/button/label_holder")->isVisible());
    EXPECT_EQ(anchor->getColor(), Color3B(200, 200, 200));
    EXPECT_FALSE(tapNode("MergeIcon/button"));
}

struct GateCase {
    const char* name;
    int blueChests, tickets, shownAgo;  // shownAgo 0: never opened
    bool opens;
};

// Takes the level from SeasonGate's SetUp() and one GateCase per run.
class Gate : public SeasonGate, public ::testing::WithParamInterface<GateCase> {};

TEST_P(Gate, OpensTheMergeScreenWithMoreThanFourChests) {
    const GateCase& c = GetParam();
    store().setDouble("merge_endtime", getLoopSecs() + 1000);
    setDefaultDumpling("merge_chest_count0", c.blueChests);
    setDefaultDumpling("merge_ticket", c.tickets);
    // Zero is stored as it is for "never opened"; subtracting it from the clock would instead say
    // that the screen was opened just now.
    setDefaultDumpling("merge_showtime", c.shownAgo == 0 ? 0 : getLoopSecs() - c.shownAgo);
    EXPECT_EQ(SceneRelayMother::canGate(), c.opens);
}

// The rows sit on the edges of the rule: 15 tickets make up for the fifth chest and 14 do not, and
// after a showing more than 540 seconds must pass, so 540 is refused and 541 accepted. The last
// argument puts each row's name into the test name, so names need to be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Merge, Gate,
                         ::testing::Values(GateCase{"five_chests", 5, 0, 0, true},
                                           GateCase{"four_and_14_tickets", 4, 14, 0, false},
                                           GateCase{"four_and_15_tickets", 4, 15, 0, true},
                                           GateCase{"shown_540_s_ago", 5, 0, 540, false},
                                           GateCase{"shown_541_s_ago", 5, 0, 541, true}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
