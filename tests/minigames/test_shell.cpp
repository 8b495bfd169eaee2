// The shell event: its stored state and prices, the tower layer's run start, pick,
// ghost and treat, the icon lists and dialogs, the cash-out, the home icon and the
// level-win panel.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "core/GameClock.h"
#include "core/PopupKit.h"
#include "core/Texts.h"
#include "core/TimedEvent.h"
#include "engine/Director.h"
#include "engine/KeyValueStore.h"
#include "engine/Layouts.h"
#include "engine/Scene.h"
#include "engine/UIText.h"
#include "engine/UIWidget.h"
#include "home/InteroperabilityLevelCard.h"
#include "inventory/ItemSouthCount.h"
#include "inventory/LayerCleanupWide.h"
#include "inventory/PaletteRefresh.h"
#include "level/AfterWinChain.h"
#include "level/LayerFamilyPolymorphism.h"
#include "level/LevelPennypenceCorner.h"
#include "minigames/shell/AdapterShellIcon.h"
#include "minigames/shell/LayerTeachWin.h"
#include "minigames/shell/ShellLayoutNames.h"
#include "minigames/shell/SubroutineShellMethod.h"
#include "sales/HandlerPiggyBank.h"
#include "sales/LayerSaleSurferImplicit.h"
#include "sales/LayerThoseDeals.h"
#include "tests/home/QuietHomeQueue.h"
#include "tests/level/BoardTestSupport.h"
#include "tests/support/GameTest.h"

using namespace engine;
using namespace shell_layout;
using Shell = SubroutineShellMethod;

namespace {

class ShellTest : public mjtest::GameTest {
protected:
    void endIn(int seconds) { store().setDouble(Shell::kEndKey, static_cast<double>(getLoopSecs() + seconds)); }
    void setRun(int floor, const std::string& rewards = "", int ghostFloor = -1) {
        store().setInt(Shell::kFloorKey, floor);
        store().setInt(Shell::kGhostFloorKey, ghostFloor);
        store().setString(Shell::kRewardsKey, rewards);
    }
    int stored(const char* key, int def = -99) { return store().getInt(key, def); }
    long posted(const std::string& name) const {
        const std::vector<std::string> names = postedNames();
        return static_cast<long>(std::count(names.begin(), names.end(), name));
    }
    long storePosts() const { return posted("show_coins_store"); }
    bool towerShown() const {
        for (Node* child : scene()->getChildren())
            if (dynamic_cast<Shell*>(child)) return true;
        return false;
    }

    // The tower as the home icon or the queue opens it, after its opening has played.
    Shell* openTower() {
        Shell* tower = Shell::create();
        scene()->addChild(tower, 1);
        advance(1.6);
        return tower;
    }
    static Node* area(Shell* tower) { return childByEntry(childByEntry(tower->getRoot(), kPopupContent), kTopArea); }
    static Node* runPanel(Shell* tower) { return childByEntry(area(tower), kRunPanel); }
    static Node* mainButton(Shell* tower) { return childByEntry(area(tower), kButtonEntry); }
    static Node* closeButton(Shell* tower) { return childByEntry(area(tower), kPopupCloseButton); }
    static Node* shellsBox(Shell* tower) { return childByEntry(runPanel(tower), kShellsBox); }
    static Node* ghostPanel(Shell* tower) { return childByEntry(runPanel(tower), kGhostPanel); }
    static Node* topPanel(Shell* tower) { return childByEntry(runPanel(tower), kTopPanel); }
    static Node* shellButton(Shell* tower, int i) {
        return childByEntry(shellsBox(tower)->getChildByName(getEncEnterBothId(kShellPrefix) + std::to_string(i + 1)),
                            kButtonEntry);
    }
    static Node* dialogPanel(Shell* tower, const char* name) {
        auto* dialog = dynamic_cast<PopupLayer*>(tower->getChildByName(name));
        return dialog ? childByEntry(childByEntry(dialog->getRoot(), kPopupContent), kTopArea) : nullptr;
    }
    static std::string label(Node* icon) {
        auto* text = textByEntry(icon ? icon->getChildByTag(100) : nullptr, kRewardLabel);
        return text ? text->getString() : "<none>";
    }

    // Draws for one pick: each shell's kind with a second draw that keeps it (99),
    // then the ghost threshold draw.
    void scriptPick(const std::array<int, 4>& kinds, int threshold) {
        std::vector<int> draws;
        for (int k : kinds) draws.insert(draws.end(), {k, 99});
        draws.push_back(threshold);
        scriptRand(draws);
    }
    // Moves the clock until its value modulo 4 is g (the ghost's first place).
    void clockGhostAt(int g) {
        while (((getLoopSecs() % 4) + 4) % 4 != g) advanceClock(1);
    }
};

}  // namespace

TEST_F(ShellTest, WindowGateAndTickets) {
    const struct {
        int left, tickets, shownAgo;  // shownAgo 0: never shown
        bool gate;
    } gates[] = {
        {259186, 0, 0, true},   // 14 s into the cycle: tickets not looked at
        {259185, 9, 0, false},  // 15 s in: a free run must wait
        {259185, 10, 0, true}, {1000, 15, 900, false},
        {1000, 15, 901, true}, {259201, 10, 0, false},  // beyond the window: not running
    };
    for (const auto& c : gates) {
        restartEngine();
        endIn(c.left);
        store().setInt(Shell::kTicketKey, c.tickets);
        if (c.shownAgo) store().setInt(Shell::kShowTimeKey, getLoopSecs() - c.shownAgo);
        EXPECT_EQ(Shell::canGate(), c.gate) << c.left << " left, " << c.tickets << " tickets";
    }
    const struct { int left, expected; } windows[] = {{259201, -1}, {259200, 259200}, {1, 1}, {0, -1}};
    for (const auto& c : windows) {
        restartEngine();
        endIn(c.left);
        EXPECT_EQ(Shell::TriangulationLeftTime(), c.expected) << c.left;
    }

    store().setInt(Shell::kTicketKey, 15);
    EXPECT_EQ(Shell::ticket(), 10);
    Shell::LockTicket(1);
    EXPECT_EQ(stored(Shell::kTicketKey), 11);
    store().setInt(Shell::kTicketKey, -4);
    EXPECT_EQ(Shell::ticket(), 0);

    // Stored floors and indices out of range read clamped.
    setRun(57, "", 40);
    store().setInt(Shell::kTreatKey, 99);
    EXPECT_EQ(Shell::floor(), 29);
    EXPECT_EQ(Shell::ghostPick(), 29);
    EXPECT_EQ(Shell::treatIndex(), 10);
    setRun(-8, "", -5);
    store().setInt(Shell::kTreatKey, -3);
    EXPECT_EQ(Shell::floor(), -1);
    EXPECT_EQ(Shell::ghostPick(), -1);
    EXPECT_EQ(Shell::treatPrice(), 0);

    store().setInt(Shell::kTicketKey, 4);
    store().setInt(Shell::kGhostPendingKey, 1);
    Shell::resetThanksgiving();
    EXPECT_EQ(stored(Shell::kTicketKey), 0);
    EXPECT_EQ(Shell::floor(), -1);
    EXPECT_FALSE(Shell::ghostPending());
}

TEST_F(ShellTest, PricesLabelsAndCountsString) {
    const int runPrices[][2] = {{0, 20000}, {3, 14000}, {9, 2000}, {10, 0}, {15, 0}};
    for (const auto& c : runPrices) {
        store().setInt(Shell::kTicketKey, c[0]);
        EXPECT_EQ(Shell::runPrice(), c[1]) << c[0] << " tickets";
    }
    const int treats[] = {0, 15000, 15000, 35000, 35000, 35000};
    for (int i = 0; i < 6; ++i) {
        store().setInt(Shell::kTreatKey, i);
        EXPECT_EQ(Shell::treatPrice(), treats[i]) << i;
    }
    EXPECT_EQ(Shell::rewardLabel(0, 3000), "3000");
    EXPECT_EQ(Shell::rewardLabel(1, 60), "60min");
    EXPECT_EQ(Shell::rewardLabel(7, 2), "x2");
    EXPECT_EQ(Shell::rewardLabel(11, 10), "10min");

    std::array<int, 13> counts{};
    counts[0] = 3;
    counts[12] = 12;
    const std::string text = Shell::countsString(counts);
    EXPECT_EQ(text, "3*0*0*0*0*0*0*0*0*0*0*0*12");
    EXPECT_EQ(Shell::parseCounts(text), counts);
    const std::array<int, 13> zeros{};
    for (const std::string& bad : {std::string(), std::string("1*2*3"), std::string("1*1*1*1*1*1*1*1*1*1*1*1")}) {
        EXPECT_EQ(Shell::parseCounts(bad), zeros) << bad;
    }
    EXPECT_EQ(Shell::parseCounts("x*2*0*0*0*0*0*0*0*0*0*0*-4*9")[1], 2);  // a bad field reads 0; extras ignored
    EXPECT_EQ(Shell::parseCounts("x*2*0*0*0*0*0*0*0*0*0*0*-4*9")[0], 0);
    EXPECT_EQ(Shell::parseCounts("x*2*0*0*0*0*0*0*0*0*0*0*-4*9")[12], 0);
}

TEST_F(ShellTest, RowRuleAndScroll) {
    const struct {
        int slot, spacing, offset, kinds;
        float x, y;
    } rows[] = {
        {0, 70, 0, 6, -175, -257},   {5, 70, 0, 6, 175, -257},    // one row, half-spacing shift
        {0, 70, 0, 1, 0, -257},      {0, 75, 20, 7, -188, -202},  // seven: six above...
        {5, 75, 20, 7, 187, -202},   {6, 75, 20, 7, 0, -312},     // ...one centred below
        {0, 90, 20, 13, -225, -202}, {6, 90, 20, 13, -270, -312}, {12, 90, 20, 13, 270, -312},
    };
    for (const auto& c : rows) {
        const Vec2 p = Shell::rowPosition(c.slot, c.spacing, c.offset, c.kinds);
        EXPECT_FLOAT_EQ(p.x, c.x) << "slot " << c.slot << " of " << c.kinds;
        EXPECT_FLOAT_EQ(p.y, c.y) << "slot " << c.slot << " of " << c.kinds;
    }
    const float scrolls[][2] = {{0, 0}, {7, 0}, {8, -70.42f}, {22, -563.36f}, {23, -568.57f}, {29, -568.57f}};
    for (const auto& c : scrolls) EXPECT_NEAR(Shell::scrollYForFloor(static_cast<int>(c[0])), c[1], 0.01f) << c[0];
}

TEST_F(ShellTest, TheGhostRuleByFloor) {
    // The pick is shell 2; the clock puts the ghost at g first; the threshold draw r
    // gives T = r % 3 + 5 - (floor + 5) / 10.
    const struct {
        int floor, ghostFloor, clockG, thresholdDraw, ghostAt;
    } cases[] = {
        {2, -1, 2, 0, 3},   // floors 0..3: moved off the pick
        {4, -1, 0, 0, 2},   // no ghost yet, T = 5, distance 5: forced
        {4, -1, 0, 1, 0},   // T = 6: not forced
        {5, -1, 0, 2, 2},   // T = 6, distance 6: forced
        {12, 10, 2, 0, 3},  // two floors above the last ghost: moved off
        {24, 22, 0, 0, 0},  // T = 3 below floor 25
        {27, 25, 0, 0, 2},  // from floor 25 on T can be 2
        {28, -1, 0, 2, 2},  // T = 4 on floor 28
        {10, 5, 2, 2, 2},   // below the threshold, yet the clock's place is the pick
    };
    for (const auto& c : cases) {
        setRun(c.floor, "", c.ghostFloor);
        clockGhostAt(c.clockG);
        scriptPick({0, 1, 2, 3}, c.thresholdDraw);
        std::array<int, 4> contents{};
        EXPECT_EQ(Shell::drawContents(2, contents), c.ghostAt) << "floor " << c.floor;
        EXPECT_EQ(contents[c.ghostAt], Shell::kGhost);
        EXPECT_EQ(Shell::ghostPick(), c.ghostAt == 2 ? c.floor : c.ghostFloor) << "floor " << c.floor;
    }

    // The forced ghost moves onto the pick even when the clock put it elsewhere.
    setRun(5, "", -1);
    clockGhostAt(0);
    scriptPick({4, 5, 6, 8}, 2);  // T = 6, distance 6
    std::array<int, 4> contents{};
    EXPECT_EQ(Shell::drawContents(3, contents), 3);
    EXPECT_EQ(contents, (std::array<int, 4>{4, 5, 6, 13}));

    // The content draw: a timed booster when the second draw and the clock agree,
    // and kinds 7 and 12 half of the time turned into 2..5.
    setRun(0, "", -1);
    clockGhostAt(3);
    while (getLoopSecs() % 10 > 4) advanceClock(4);  // keeps the value modulo 4
    scriptRand({1, 10, 2, 7, 49, 1, 12, 12, 99, 50, 5, 99, 0});
    EXPECT_EQ(Shell::drawContents(0, contents), 3);
    EXPECT_EQ(contents, (std::array<int, 4>{11, 2, 12, 13}));
}

TEST_F(ShellTest, RunStartByTicketsOrCoins) {
    const struct {
        int tickets, coins;
        bool starts;
        int coinsAfter;
    } cases[] = {{4, 11999, false, 11999}, {4, 12000, true, 0}, {10, 0, true, 0}};
    for (const auto& c : cases) {
        restartEngine();
        store().setInt(Shell::kTicketKey, c.tickets);
        store().setInt(ItemSouthCount::kBalanceKey, c.coins);
        setRun(-1, "2*0*0*0*0*0*0*0*0*0*0*0*0");  // counts of an open run of the last cycle
        Shell* tower = openTower();
        const long before = storePosts();
        ASSERT_TRUE(tapNode(mainButton(tower)));
        EXPECT_EQ(ItemSouthCount::count(), c.coinsAfter);
        EXPECT_EQ(Shell::floor(), c.starts ? 0 : -1);
        EXPECT_EQ(stored(Shell::kTicketKey), c.starts ? 0 : c.tickets);
        EXPECT_EQ(storePosts() - before, c.starts ? 0 : 1);
        EXPECT_EQ(runPanel(tower)->isVisible(), c.starts);
        EXPECT_EQ(tower->rewardCounts()[0], 2);  // a run start keeps the counts
        tower->removeFromParent();
    }
}

TEST_F(ShellTest, PicksClimbToTheTop) {
    setRun(28, "0*0*0*0*0*0*0*0*0*0*0*0*0", 27);
    Shell* tower = openTower();
    clockGhostAt(0);
    scriptPick({1, 2, 3, 4}, 0);  // the ghost on shell 0 (one floor above the last), the pick is 1
    ASSERT_TRUE(tapNode(shellButton(tower, 1)));
    EXPECT_FALSE(tapNode(shellButton(tower, 2))) << "a second pick while the first plays";
    EXPECT_EQ(tower->shellContents(), (std::array<int, 4>{13, 2, 3, 4}));
    advance(1.2);
    EXPECT_EQ(Shell::floor(), 29);
    advance(3.0);
    EXPECT_EQ(tower->rewardCounts()[2], 1);
    EXPECT_EQ(store().getString(Shell::kRewardsKey), "0*0*1*0*0*0*0*0*0*0*0*0*0");
    EXPECT_TRUE(topPanel(tower)->isVisible());
    EXPECT_FALSE(shellsBox(tower)->isVisible());
    advance(1.0);
    // The top bonus: no coin shell won, yet 1500 + 100000 coins are listed.
    Node* list = childByEntry(runPanel(tower), kRewardList);
    ASSERT_NE(list, nullptr);
    std::vector<std::string> shown;
    for (Node* icon : list->getChildren())
        if (icon->isVisible()) shown.push_back(label(icon));
    EXPECT_EQ(shown, (std::vector<std::string>{"101500", "x1"}));
    EXPECT_EQ(tower->rewardCounts()[0], 1);
}

TEST_F(ShellTest, GhostSurvivesARestartUntilAnswered) {
    setRun(6, "3*0*0*0*0*0*0*0*0*0*0*0*0", -1);
    store().setInt(ItemSouthCount::kBalanceKey, 100);
    Shell* tower = openTower();
    clockGhostAt(1);
    scriptPick({0, 0, 0, 0}, 0);  // T = 4, distance 7: forced onto the pick
    ASSERT_TRUE(tapNode(shellButton(tower, 1)));
    advance(4.0);
    EXPECT_EQ(Shell::floor(), 6) << "the ghost leaves the floor";
    EXPECT_EQ(tower->rewardCounts()[0], 3) << "and the counts";
    EXPECT_TRUE(ghostPanel(tower)->isVisible());

    tower->removeFromParent();
    store().flush();
    restartEngine();
    tower = openTower();
    EXPECT_TRUE(ghostPanel(tower)->isVisible());
    EXPECT_FALSE(shellsBox(tower)->isVisible());
    EXPECT_FALSE(mainButton(tower)->isVisible());
    EXPECT_FALSE(tapNode(shellButton(tower, 0)));
    // Closing asks whether to give up; cancelling keeps the ghost.
    ASSERT_TRUE(tapNode(closeButton(tower)));
    Node* quit = dialogPanel(tower, "ui_shell_quit");
    ASSERT_NE(quit, nullptr);
    EXPECT_EQ(label(quit->getChildByTag(100)), "4500");
    ASSERT_TRUE(tapNode(childByEntry(quit, kCancelButton)));
    advance(0.4);
    EXPECT_EQ(tower->getChildByName("ui_shell_quit"), nullptr);

    // The first treat is free and answers the ghost.
    ASSERT_TRUE(tapNode(childByEntry(ghostPanel(tower), kTreatButton)));
    EXPECT_FALSE(Shell::ghostPending());
    EXPECT_EQ(Shell::treatIndex(), 1);
    EXPECT_EQ(ItemSouthCount::count(), 100);
    EXPECT_TRUE(shellsBox(tower)->isVisible());
    // The next costs 15000, which the player lacks, once another ghost comes.
    EXPECT_EQ(Shell::treatPrice(), 15000);
}

TEST_F(ShellTest, GivingUpPaysNothingAndTheNextRunStartsFresh) {
    setRun(20, "4*1*0*0*0*0*0*0*0*0*0*0*0", 18);
    store().setInt(Shell::kGhostPendingKey, 1);
    store().setInt(ItemSouthCount::kBalanceKey, 0);
    Shell* tower = openTower();
    ASSERT_TRUE(tapNode(childByEntry(ghostPanel(tower), kGiveUpButton)));
    Node* quit = dialogPanel(tower, "ui_shell_quit");
    ASSERT_NE(quit, nullptr);
    ASSERT_TRUE(tapNode(childByEntry(quit, kConfirmButton)));
    EXPECT_EQ(Shell::floor(), -1);
    EXPECT_EQ(Shell::ghostPick(), -1);
    EXPECT_FALSE(Shell::ghostPending());
    EXPECT_EQ(store().getString(Shell::kRewardsKey), "0*0*0*0*0*0*0*0*0*0*0*0*0");
    EXPECT_EQ(ItemSouthCount::count(), 0);
    advance(0.5);
    store().setInt(Shell::kTicketKey, 10);
    tower->updateSpring();
    ASSERT_TRUE(tapNode(mainButton(tower)));
    EXPECT_EQ(Shell::floor(), 0);
    EXPECT_EQ(tower->rewardCounts(), (std::array<int, 13>{}));
}

TEST_F(ShellTest, CashOutAtTheTopGrantsEveryKind) {
    setRun(29, "1*1*1*1*1*1*1*1*1*1*1*1*1");
    store().setInt(ItemSouthCount::kBalanceKey, 0);
    Shell* tower = openTower();
    ASSERT_TRUE(tapNode(mainButton(tower)));
    Node* popup = dialogPanel(tower, "ui_shell_reward");
    ASSERT_NE(popup, nullptr);
    // Thirteen kinds: the popup's smaller spacing and scale, raised by 300.
    Node* coins = popup->getChildByTag(100);
    Node* rocket = popup->getChildByTag(112);
    ASSERT_TRUE(coins && rocket);
    EXPECT_EQ(label(coins), "101500");
    EXPECT_EQ(label(popup->getChildByTag(101)), "30min");
    EXPECT_FLOAT_EQ(coins->getPositionX(), -225.0f);
    EXPECT_FLOAT_EQ(coins->getPositionY(), 98.0f);
    EXPECT_FLOAT_EQ(rocket->getPositionX(), 270.0f);
    EXPECT_FLOAT_EQ(coins->getScale(), 1.0f);

    const int now = getLoopSecs();
    ASSERT_TRUE(tapNode(childByEntry(popup, kCollectButton)));
    advance(13 * 0.1 + 0.7 + 0.4);
    EXPECT_EQ(tower->getChildByName("ui_shell_reward"), nullptr);
    EXPECT_EQ(ItemSouthCount::count(), 101500);
    EXPECT_EQ(store().getInt(LayerCleanupWide::kUnlimitedEndKey, 0), now + 30 * 60);
    for (GameItem item : {ITEM_HINT, ITEM_LIGHTNING, ITEM_HINT_TILES, ITEM_ROCKET_TILES, ITEM_BUCKET_TILES,
                          ITEM_SHUFFLE, ITEM_ROCKET}) {
        EXPECT_EQ(PaletteRefresh::getAdverb(item), 4) << item;
    }
    for (GameItem item : {ITEM_UNLIMITED_LIGHTNING, ITEM_UNLIMITED_HINT_TILES, ITEM_UNLIMITED_ROCKET_TILES,
                          ITEM_UNLIMITED_BUCKET_TILES}) {
        EXPECT_EQ(PaletteRefresh::getUnlimitedLeftGermany(item), 600) << item;
    }
    EXPECT_EQ(Shell::floor(), -1);
    EXPECT_EQ(store().getString(Shell::kRewardsKey), "0*0*0*0*0*0*0*0*0*0*0*0*0");
    EXPECT_FALSE(runPanel(tower)->isVisible());
}

TEST_F(ShellTest, LeavingClosesOrCashesOut) {
    // At floor 0 the leave dialog closes the layer, keeps the run and does not go on
    // with the home queue.
    setRun(0);
    Shell* tower = openTower();
    ASSERT_TRUE(tapNode(closeButton(tower)));
    Node* leave = dialogPanel(tower, "ui_shell_quit");
    ASSERT_NE(leave, nullptr);
    ASSERT_TRUE(tapNode(childByEntry(leave, kConfirmButton)));
    advance(0.8);
    EXPECT_FALSE(towerShown());
    EXPECT_EQ(Shell::floor(), 0);
    EXPECT_EQ(posted("check_show_layer"), 0);

    // With no run the close button closes and the queue goes on.
    setRun(-1);
    tower = openTower();
    ASSERT_TRUE(tapNode(closeButton(tower)));
    advance(0.4);
    EXPECT_FALSE(towerShown());
    EXPECT_EQ(posted("check_show_layer"), 1);

    // From floor 3 the main button leads through the leave dialog to the cash-out.
    setRun(3, "0*0*0*0*0*0*0*2*0*0*0*0*0");
    tower = openTower();
    ASSERT_TRUE(tapNode(mainButton(tower)));
    ASSERT_TRUE(tapNode(childByEntry(dialogPanel(tower, "ui_shell_quit"), kConfirmButton)));
    advance(0.4);
    Node* popup = dialogPanel(tower, "ui_shell_reward");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(label(popup->getChildByTag(107)), "x2");
    EXPECT_FLOAT_EQ(popup->getChildByTag(107)->getScale(), 1.1f);
}

TEST_F(ShellTest, HomeIconCountdownBadgeAndTap) {
    const struct {
        int seconds;
        const char* text;
    } formats[] = {{86399, "23:59:59"}, {86400, "1d 00:00:00"}, {259200, "3d 00:00:00"}, {-1, "00:00:00"}};
    for (const auto& c : formats) EXPECT_EQ(AdapterShellIcon::countdownText(c.seconds), c.text) << c.seconds;

    endIn(86400);
    store().setInt(Shell::kTicketKey, 9);
    Node* anchor = Layouts::createNode(getEncEnterBothId(kIconTimeline));
    scene()->addChild(anchor);
    AdapterShellIcon* icon = AdapterShellIcon::create();
    icon->setRootThan(anchor, scene());
    Node* button = childByEntry(anchor, kButtonEntry);
    Node* badge = childByEntry(button, kIconBadge);
    auto* time = textByEntry(childByEntry(button, kIconTimeBox), kIconTimeLabel);
    ASSERT_TRUE(badge && time);
    EXPECT_TRUE(anchor->isVisible());
    EXPECT_FALSE(badge->isVisible());
    EXPECT_EQ(time->getString(), "1d 00:00:00");
    store().setInt(Shell::kTicketKey, 10);
    advanceClock(1);
    advance(1.0);
    EXPECT_TRUE(badge->isVisible());
    EXPECT_EQ(time->getString(), "23:59:59");

    ASSERT_TRUE(tapNode(button));
    EXPECT_TRUE(towerShown());

    advanceClock(86400);
    advance(1.0);
    EXPECT_FALSE(anchor->isVisible()) << "hidden once the cycle is over";
}

TEST_F(ShellTest, LevelWinPanelFillsTheBar) {
    store().setInt(Shell::kTicketKey, 9);
    Shell::LockTicket(1);  // as the after-win chain does before it builds the panel
    LayerTeachWin* panel = LayerTeachWin::create();
    scene()->addChild(panel);
    auto findPanel = [&]() -> Node* {
        for (Node* child : panel->getChildren())
            if (Node* p = childByEntry(child, kWinPanel)) return p;
        return nullptr;
    };
    Node* p = findPanel();
    ASSERT_NE(p, nullptr);
    auto* counter = textByEntry(p, kWinCounter);
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->getString(), "9/10");
    EXPECT_TRUE(childByEntry(p, kWinFullBadge)->isVisible());
    advance(1.0);
    EXPECT_EQ(counter->getString(), "9/10");
    advance(1.1);
    EXPECT_EQ(counter->getString(), "10/10");
    EXPECT_FLOAT_EQ(panel->progress(), 1.0f);
    EXPECT_NEAR(childByEntry(childByEntry(p, kWinPointerHolder), kWinPointer)->getPositionX(), 222.0f, 0.01f);

    EXPECT_EQ(LayerTeachWin::counterText(3, 0.5f), "2/10");
}

TEST_F(ShellTest, TheAfterWinChainAddsATicketWhileNineOrFewer) {
    LayerFamilyPolymorphism* win = LayerFamilyPolymorphism::create();
    scene()->addChild(win);
    const std::string name = getEncEnterBothId(afterWinRows()[0].nameEntry);
    const struct {
        int left, tickets, after;
        bool panel;
    } cases[] = {{-1, 3, 3, false}, {1000, 9, 10, true}, {1000, 10, 10, false}, {1000, 0, 1, true}};
    for (const auto& c : cases) {
        endIn(c.left);
        Shell::endTime = -1;
        store().setInt(Shell::kTicketKey, c.tickets);
        win->removeChildByName(name);
        runAfterWinChain(win, 3);
        EXPECT_EQ(stored(Shell::kTicketKey), c.after) << c.tickets;
        EXPECT_EQ(dynamic_cast<LayerTeachWin*>(win->getChildByName(name)) != nullptr, c.panel) << c.tickets;
    }
}

TEST_F(ShellTest, TheHomeSceneBindsTheIconAndItsQueueOpensTheTower) {
    InitInitializationString();
    scriptRand(std::vector<int>(4096, 0));
    scriptRandomDevice(boardtest::deviceValues(400));
    // The earlier checks pass: the piggy bank is not offered, a rotating sale was.
    timed_event::writeEndTime(HandlerPiggyBank::kEndTimeKey, timed_event::now() + 1000);
    store().setInt(HandlerPiggyBank::kShowKey, 4);
    mjtest::rotatingSaleOffered();
    mjtest::quietEverydayPopups();
    endIn(259200 - 5);  // the cycle began 5 s ago
    // A tournament round just ended: no new one, so no tournament intro first.
    store().setDouble("tournament_endtime", double(getLoopSecs() - 100));
    LevelPennypenceCorner::CladssicalLevel(31);
    // The home guides were seen on an earlier visit.
    store().setInt("level_quest", 1);
    store().setInt("merge_guide", 1);
    store().setInt("te_guide", 1);
    InteroperabilityLevelCard::fromType = ENTER_FROM_LEFT;
    InteroperabilityLevelCard* home = InteroperabilityLevelCard::createScene();
    ASSERT_NE(home, nullptr);
    // The sales the scheduler may have started were offered already.
    LayerSaleSurferImplicit::StickShowed();
    LayerThoseDeals::StickShowed();
    director()->replaceScene(home);
    step();
    advance(0.6);

    const auto* icon = dynamic_cast<AdapterShellIcon*>(home->getChildByName("LayerShellIcon"));
    ASSERT_NE(icon, nullptr);
    Node* anchor = home->rowAnchor(9);
    ASSERT_NE(anchor, nullptr);
    EXPECT_TRUE(anchor->isVisible());
    EXPECT_NE(childByEntry(anchor, kButtonEntry), nullptr) << "the anchor carries the icon's layout";
    Shell* tower = nullptr;
    for (Node* child : home->getChildren())
        if (auto* t = dynamic_cast<Shell*>(child)) tower = t;
    ASSERT_NE(tower, nullptr) << "the queue offers the new cycle";
    EXPECT_EQ(stored(Shell::kShowTimeKey), getLoopSecs());
    EXPECT_FALSE(Shell::canGate()) << "offered just now";
}
