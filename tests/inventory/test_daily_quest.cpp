// The daily quest: the first quest, banking the level's pending count into the
// progress, finishing quests on the way, expiry, and the reward popup's grants.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/GameClock.h"
#include "core/TallScreen.h"
#include "core/Texts.h"
#include "engine/KeyValueStore.h"
#include "engine/Layouts.h"
#include "engine/Platform.h"
#include "engine/Scene.h"
#include "inventory/ItemSouthCount.h"
#include "inventory/ItemThird_partyQuest.h"
#include "inventory/LayerCloudyReward.h"
#include "inventory/PaletteRefresh.h"
#include "level/LevelPennypenceCorner.h"
#include "tests/support/GameTest.h"

using namespace engine;

namespace {

// Cases drive the quest through stored keys and the statics tempCount and willReward. Those must
// be set before the icon is bound, because binding already reads them and may start a quest.
class DailyQuest : public mjtest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        InitInitializationString();
    }
    // The quest icon bound to its layout on the running scene, as the home scene binds it.
    ItemThird_partyQuest* bindIcon() {
        Node* root = Layouts::createNode(getEncEnterBothId(211));
        scene()->addChild(root);
        ItemThird_partyQuest* icon = ItemThird_partyQuest::create();
        icon->setRootThan(root, scene());
        return icon;
    }
    // A running quest at progress of target, its next target prepared.
    void setQuest(int type, int progress, int target, int next) {
        store().setInt(ItemThird_partyQuest::kTypeKey, type);
        // 50000 s, nearly 14 hours, keeps the window open for the length of a case. Cases about
        // expiry overwrite this key afterwards.
        store().setInt(ItemThird_partyQuest::kEndKey, getLoopSecs() + 50000);
        store().setInt(ItemThird_partyQuest::kFinishKey, target);
        store().setInt(ItemThird_partyQuest::kCurrentKey, progress);
        store().setInt(ItemThird_partyQuest::kNextFinishKey, next);
        store().setInt(ItemThird_partyQuest::kRewardItemKey, ITEM_COINS);
        store().setInt(ItemThird_partyQuest::kRewardCountKey, 2000);
    }
    // Null both when no node has that name and when the node is of another type, so cases can use
    // it to check that no popup is there.
    LayerCloudyReward* rewardPopup() {
        return dynamic_cast<LayerCloudyReward*>(scene()->getChildByName(getEncEnterBothId(232)));
    }
    // The fallback -99 tells a missing key from a stored 0, which is a real value here:
    // kNextFinishKey is 0 when nothing is prepared.
    int stored(const char* key) { return store().getInt(key, -99); }
};

TEST_F(DailyQuest, TheFirstQuestIsType1Target50InA24To28HourWindow) {
    // Draws 0 and 4 give the two ends of the window: 86400 s and 86400 + 4 * 3600 = 100800 s.
    for (int r : {0, 4}) {
        // Puts the store back to "no quest yet", type -1 and no target or end. Otherwise the
        // second pass would find the first pass's quest still running. The comparison is of
        // pointers, which works because the list holds the same constants.
        for (const char* key :
             {ItemThird_partyQuest::kTypeKey, ItemThird_partyQuest::kFinishKey, ItemThird_partyQuest::kEndKey})
            store().setInt(key, key == ItemThird_partyQuest::kTypeKey ? -1 : 0);
        LevelPennypenceCorner::CladssicalLevel(5);
        // Scripted before binding, since the binding itself makes the first quest and takes this
        // draw.
        scriptRand({r});  // the window's extra hours
        ItemThird_partyQuest* icon = bindIcon();
        EXPECT_EQ(ItemThird_partyQuest::type(), 1);
        EXPECT_EQ(ItemThird_partyQuest::AllocateCount(), 50);
        EXPECT_EQ(ItemThird_partyQuest::CarrotTime() - getLoopSecs(), 86400 + r * 3600);
        EXPECT_EQ(ItemThird_partyQuest::FairCount(), 0);
        // Below level 20 the icon is hidden and the board counts nothing.
        EXPECT_FALSE(icon->getRoot()->isVisible());
        EXPECT_FALSE(ItemThird_partyQuest::canGate());
        icon->getRoot()->removeFromParent();
        icon->removeFromParent();
    }
}

TEST_F(DailyQuest, TheRewardRowFollowsTheTargetAndTheClock) {
    // Read once for the whole table: the expected rows hold while the clock stays at this second.
    // At now = 100 the three target bands would give rows 100 % 7 = 2, 100 % 3 + 7 = 8 and 100 % 4
    // + 10 = 10.
    const int now = getLoopSecs();
    struct Case {
        int target, row;
    };
    for (const Case& c : std::vector<Case>{{50, now % 7},
                                           {200, now % 7},
                                           {201, now % 3 + 7},
                                           {300, now % 3 + 7},
                                           {301, now % 4 + 10},
                                           {600, now % 4 + 10}}) {
        // The running target is 80 and the case's target is the prepared one. DareReward must move
        // the prepared target into kFinishKey, choose the reward by it and clear the prepared key.
        // It needs no layout for that.
        setQuest(2, 0, 80, c.target);
        ItemThird_partyQuest* icon = ItemThird_partyQuest::create();
        icon->DareReward();
        EXPECT_EQ(stored(ItemThird_partyQuest::kFinishKey), c.target);
        EXPECT_EQ(stored(ItemThird_partyQuest::kRewardItemKey), ItemThird_partyQuest::rewardTable[c.row].item);
        EXPECT_EQ(stored(ItemThird_partyQuest::kRewardCountKey), ItemThird_partyQuest::rewardTable[c.row].count);
        EXPECT_EQ(stored(ItemThird_partyQuest::kNextFinishKey), 0);
    }
}

TEST_F(DailyQuest, NextTargets) {
    // A running window: +50 up to 100, then the random ranges; no window: 80 or 100.
    struct Case {
        bool running;
        int target;
        std::vector<int> draws;
        int next;
    };
    // From 150 on a running window takes two draws: 65 then 4 gives 600, 64 then 2 gives 200.
    // Without a window, a target of 0 gives 50 with no draw, while 80 takes one draw.
    for (const Case& c : std::vector<Case>{{true, 50, {}, 100},
                                           {true, 100, {}, 150},
                                           {true, 150, {65, 4}, 600},
                                           {true, 150, {64, 2}, 200},
                                           {false, 0, {}, 50},
                                           {false, 80, {2}, 80},
                                           {false, 80, {3}, 100}}) {
        setQuest(1, 0, c.target, 0);
        // Must follow setQuest, which opens the window; an end one second in the past closes it.
        if (!c.running) store().setInt(ItemThird_partyQuest::kEndKey, getLoopSecs() - 1);
        scriptRand(c.draws);
        // The call with false prepares the target, and the call with true returns the same one
        // without new draws. After the pair the key is 0, so nothing prepared leaks into the next
        // case.
        EXPECT_EQ(ItemThird_partyQuest::FixNextFinshCount(false), c.next) << c.target;
        EXPECT_EQ(ItemThird_partyQuest::FixNextFinshCount(true), c.next) << "prepared once";
        EXPECT_EQ(stored(ItemThird_partyQuest::kNextFinishKey), 0);
    }
}

TEST_F(DailyQuest, BankingSteps) {
    struct Case {
        int progress, target, step;
    };
    // The cases fit a step of target / 100 in whole numbers, at least 1, that drops to 1 when a
    // full step would pass the target. 198 + 2 reaches 200 exactly and stays 2; 199 + 2 = 201 and
    // 597 + 6 = 603 would overshoot, so both become 1.
    for (const Case& c : std::vector<Case>{
             {0, 50, 1}, {0, 99, 1}, {0, 200, 2}, {198, 200, 2}, {199, 200, 1}, {0, 600, 6}, {597, 600, 1}}) {
        EXPECT_EQ(ItemThird_partyQuest::bankingStep(c.progress, c.target), c.step) << c.progress << "/" << c.target;
    }
}

TEST_F(DailyQuest, APendingFiveBanksSixStepsOfOne) {
    LevelPennypenceCorner::CladssicalLevel(20);
    setQuest(1, 0, 50, 0);
    // The pending count is banked down through 0 to -1, which stands for nothing pending: 5, 4, 3,
    // 2, 1, 0 make six steps. Six is far below the target of 50, so no reward is due.
    ItemThird_partyQuest::tempCount = 5;
    ItemThird_partyQuest* icon = bindIcon();
    EXPECT_FALSE(ItemThird_partyQuest::willReward);
    advance(3.0);
    EXPECT_EQ(ItemThird_partyQuest::FairCount(), 6);
    EXPECT_EQ(ItemThird_partyQuest::tempCount, -1);
    EXPECT_TRUE(icon->isTooltipOpen());
    // The chain closes the tooltip 2.9 s after its last step.
    advance(3.0);
    EXPECT_FALSE(icon->isTooltipOpen());
    EXPECT_EQ(rewardPopup(), nullptr);
}

TEST_F(DailyQuest, AnIconRemovedBeforeItsLayoutStopsBanking) {
    LevelPennypenceCorner::CladssicalLevel(20);
    setQuest(1, 0, 50, 0);
    ItemThird_partyQuest::tempCount = 5;
    ItemThird_partyQuest* icon = bindIcon();
    // Taken while the icon is alive, because the icon may be freed once it leaves its parent.
    Node* root = icon->getRoot();
    advance(1.35);
    // Read rather than written as a number: what matters is that progress stands still after the
    // removal, however far it had come.
    const int banked = ItemThird_partyQuest::FairCount();
    icon->removeFromParent();
    advance(3.0);
    EXPECT_EQ(ItemThird_partyQuest::FairCount(), banked);
    // The layout is still on screen and takes touches, so its button must cope with a tap after
    // its icon is gone.
    EXPECT_TRUE(tapNode(root->getChildByName("button")));
}

TEST_F(DailyQuest, APendingCountThatFinishesMoreThanOneQuest) {
    LevelPennypenceCorner::CladssicalLevel(30);
    setQuest(1, 0, 50, 100);
    ItemThird_partyQuest::tempCount = 200;
    bindIcon();
    EXPECT_TRUE(ItemThird_partyQuest::willReward);
    // 200 > 50 + 100: the first quest is finished at once, its reward waits hidden.
    advance(1.4);
    // The pointer is kept across the next wait on purpose: the second reward has to join this
    // hidden popup instead of opening another.
    LayerCloudyReward* popup = rewardPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(popup->items().size(), 1u);
    EXPECT_EQ(ItemThird_partyQuest::AllocateCount(), 100);
    // The second quest (target 100) is finished step by step and shows both
    // rewards; banking goes on into the third, whose target is drawn.
    scriptRand({10, 1});
    advance(6.0);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->items().size(), 2u);
    EXPECT_EQ(ItemThird_partyQuest::AllocateCount(), 150);
    // 200 pending are banked as 201, down to -1: 50 finish the first quest, 100 the second, and 51
    // are left for the third. At these targets the step is 1.
    EXPECT_EQ(ItemThird_partyQuest::FairCount(), 51);
    EXPECT_EQ(ItemThird_partyQuest::tempCount, -1);
}

TEST_F(DailyQuest, AnExpiredQuestIsReplacedByTheNextRefresh) {
    LevelPennypenceCorner::CladssicalLevel(25);
    setQuest(1, 30, 80, 0);
    // Replaces the distant end from setQuest, so that the six seconds below pass it.
    store().setInt(ItemThird_partyQuest::kEndKey, getLoopSecs() + 5);
    bindIcon();
    EXPECT_EQ(ItemThird_partyQuest::FairCount(), 30);
    advanceClock(6);
    // Scripted after binding, so the draws go to the replacement quest. The 2 adds two hours to
    // the window: 86400 + 7200 = 93600 s.
    scriptRand({2, 7});  // the window's hours, the suit
    advance(1.0);
    EXPECT_EQ(ItemThird_partyQuest::type(), 3);
    EXPECT_EQ(ItemThird_partyQuest::AllocateCount(), 130);
    EXPECT_EQ(ItemThird_partyQuest::FairCount(), 0);
    EXPECT_EQ(ItemThird_partyQuest::CarrotTime() - getLoopSecs(), 86400 + 2 * 3600);
}

TEST_F(DailyQuest, RewardSlots) {
    struct Case {
        int count, index;
        float x;
    };
    // The row is centred on x = 360, with slots 200 apart for two rewards and 150 apart for three
    // or four. Four start at 360 - 1.5 * 150 = 135.
    for (const Case& c : std::vector<Case>{
             {1, 0, 360}, {2, 0, 260}, {2, 1, 460}, {3, 2, 510}, {4, 0, 135}, {4, 1, 285}, {4, 2, 435}, {4, 3, 585}}) {
        EXPECT_FLOAT_EQ(LayerCloudyReward::getRewardOld(c.count, c.index).x, c.x) << c.count << "/" << c.index;
        EXPECT_FLOAT_EQ(LayerCloudyReward::getRewardOld(c.count, c.index).y, 610);
    }
}

TEST_F(DailyQuest, TheRewardButtonGrantsOnceEvenThoughThePopupLeavesFirst) {
    platform::useRandGenerator(1);  // the flights' curves and the coin shower
    // Set by hand because no icon is bound here; closing the popup has to clear it.
    ItemThird_partyQuest::willReward = true;
    LayerCloudyReward* popup = LayerCloudyReward::create();
    scene()->addChild(popup, 1, getEncEnterBothId(232));
    popup->addRewardClipboard(ITEM_COINS, 2000, Vec2(100, 100));
    popup->addRewardClipboard(ITEM_HINT, 1, Vec2(100, 100));
    popup->show();
    // Lets the popup finish appearing, so that its button takes the tap.
    advance(1.1);
    // The balances are read before the tap, so the checks at the end see exactly what this popup
    // granted.
    const int coins = ItemSouthCount::count();
    const int hints = PaletteRefresh::getAdverb(ITEM_HINT);
    Node* button = popup->getRoot()->getChildByName("content")->getChildByName("panel")->getChildByName("button");
    ASSERT_TRUE(tapNode(button));
    ASSERT_FALSE(tapNode(button)) << "the button is disabled after the first tap";
    advance(1.05);
    EXPECT_EQ(rewardPopup(), nullptr);
    EXPECT_FALSE(ItemThird_partyQuest::willReward);
    // A local copy, so that begin and end belong to the same container.
    std::vector<std::string> names = postedNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "check_show_layer"), 1);
    // The popup has already left the scene, so popup and button must not be used from here on. The
    // wait lets the coins still in flight be paid; exact sums would also show a double grant.
    advance(3.0);
    EXPECT_EQ(ItemSouthCount::count(), coins + 2000);
    EXPECT_EQ(PaletteRefresh::getAdverb(ITEM_HINT), hints + 1);
}

// On a tall screen the home scene has raised its coin counter already: the reward's
// coins land on the counter's flight target, not 160 above it.
TEST_F(DailyQuest, TheRewardCoinsLandOnTheCounterOnATallScreen) {
    Expression_18_9(1);
    Node* anchor = Layouts::createNode(getEncEnterBothId(136));
    anchor->setPosition(400, 1360);  // 1200 raised by 160
    scene()->addChild(anchor);
    ItemSouthCount::create()->setRootThan(anchor, scene());
    // The counter's flight point lies 84 left of its layout, here (316, 1360). Coins raised a
    // second time would end at y = 1520.
    const Vec2 target = ItemSouthCount::endPos;
    // Twelve coins with six draws each; zeros give the first coin no start delay.
    scriptRand(std::vector<int>(72, 0));
    ItemThird_partyQuest::willReward = true;
    LayerCloudyReward* popup = LayerCloudyReward::create();
    scene()->addChild(popup, 1, getEncEnterBothId(232));
    popup->addRewardClipboard(ITEM_COINS, 2000, Vec2(100, 100));
    popup->show();
    advance(1.1);
    Node* button = popup->getRoot()->getChildByName("content")->getChildByName("panel")->getChildByName("button");
    ASSERT_TRUE(tapNode(button));
    std::vector<Node*> coins;
    // The shower's coins are direct children of the scene, told from other nodes by their z-order
    // of 11.
    for (Node* n : scene()->getChildren())
        if (n->getLocalZOrder() == 11) coins.push_back(n);
    ASSERT_FALSE(coins.empty());
    // A coin leaves the scene after its flight, so the extra reference keeps it readable for the
    // position checks. The checks below do not abort the case, so the matching release is reached
    // even when they fail.
    coins.front()->retain();
    step(100);  // past the first coin's 1.5 s flight: it stands where it landed
    EXPECT_NEAR(coins.front()->getPositionX(), target.x, 1.0f);
    EXPECT_NEAR(coins.front()->getPositionY(), target.y, 1.0f);
    coins.front()->release();
}

}  // namespace
