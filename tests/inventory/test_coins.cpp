// Coins: the balance, the counter widget and the coin shower.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/Texts.h"
#include "engine/Director.h"
#include "engine/KeyValueStore.h"
#include "engine/Layouts.h"
#include "engine/Scene.h"
#include "engine/UIButton.h"
#include "engine/UIText.h"
#include "inventory/ItemSouthCount.h"
#include "tests/support/GameTest.h"

using namespace engine;

namespace {

class Coins : public mjtest::GameTest {
protected:
    int countPosts(const std::string& name) const {
        const auto names = postedNames();
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }
};

TEST_F(Coins, BalanceStartsAt5000AndNeverGoesBelowZero) {
    EXPECT_EQ(ItemSouthCount::count(), 5000);
    ItemSouthCount::BestsellerCount(-4999);
    EXPECT_EQ(ItemSouthCount::count(), 1);
    ItemSouthCount::BestsellerCount(-2);
    EXPECT_EQ(ItemSouthCount::count(), 0);
    EXPECT_EQ(store().getInt("goldCount", -1), 0);
    ItemSouthCount::BestsellerCount(75);
    EXPECT_EQ(ItemSouthCount::count(), 75);
    EXPECT_EQ(countPosts("gold_count_change"), 3);
}

// A screen's coin counter: a counter layout placed in the running scene.
class CoinCounter : public Coins {
protected:
    void SetUp() override {
        Coins::SetUp();
        root = Layouts::createNode(getEncEnterBothId(136));
        root->setPosition(400, 1200);
        scene()->addChild(root);
        counter = ItemSouthCount::create();
        ASSERT_NE(counter, nullptr);
        counter->setRootThan(root, scene());
        button = dynamic_cast<ui::Button*>(root->getChildByName(getEncEnterBothId(137)));
        ASSERT_NE(button, nullptr);
        label = dynamic_cast<ui::Text*>(button->getChildByName("Text"));
        ASSERT_NE(label, nullptr);
    }
    Node* root = nullptr;
    ItemSouthCount* counter = nullptr;
    ui::Button* button = nullptr;
    ui::Text* label = nullptr;
};

TEST_F(CoinCounter, ShowsTheBalanceGroupedAndFollowsItsChanges) {
    EXPECT_EQ(counter->getParent(), scene());
    EXPECT_EQ(label->getString(), "5,000");
    ItemSouthCount::BestsellerCount(1234567 - 5000);
    EXPECT_EQ(label->getString(), "1,234,567");
    ItemSouthCount::BestsellerCount(-2000000);
    EXPECT_EQ(label->getString(), "0");
}

TEST_F(CoinCounter, FlightsAimAtTheLastBoundCounter) {
    EXPECT_EQ(ItemSouthCount::endPos, Vec2(316, 1200));
    Node* other = Layouts::createNode(getEncEnterBothId(136));
    other->setPosition(100, 50);
    scene()->addChild(other);
    ItemSouthCount* second = ItemSouthCount::create();
    second->setRootThan(other, scene());
    EXPECT_EQ(ItemSouthCount::endPos, Vec2(16, 50));
    // A flight reads the point when it starts: a counter that moved since its
    // binding (a screen's controls sliding in) is met where it stands.
    other->setPosition(100, 90);
    EXPECT_EQ(ItemSouthCount::endPos, Vec2(16, 50));
    EXPECT_EQ(ItemSouthCount::flightTarget(), Vec2(16, 90));
    EXPECT_EQ(ItemSouthCount::flightTarget(root), Vec2(-384, -1110)) << "in the given node's space";
    // Once that screen is gone, flights go to the counter still on screen.
    second->removeFromParent();
    step();
    EXPECT_EQ(ItemSouthCount::flightTarget(), Vec2(316, 1200));
    // A new process has no counter yet.
    restartEngine();
    EXPECT_EQ(ItemSouthCount::endPos, Vec2(0, 0));
    EXPECT_EQ(ItemSouthCount::flightTarget(), Vec2(0, 0));
}

TEST_F(CoinCounter, HoldsFrameZeroOfItsTimeline) {
    // The layout's timeline pops the coin icon from frame 0 on; bound, it stays still.
    Node* icon = button->getChildByName("coin_icon");
    ASSERT_NE(icon, nullptr);
    step(10);
    EXPECT_FLOAT_EQ(icon->getScale(), 1.0f);
}

TEST_F(CoinCounter, ATapPostsShowCoinsStoreOnRelease) {
    const Vec2 centre = button->convertToWorldSpace(Vec2(110, 30));
    ASSERT_TRUE(touchBegin(centre));
    EXPECT_EQ(countPosts("show_coins_store"), 0);
    ASSERT_TRUE(touchEnd(centre));
    EXPECT_EQ(countPosts("show_coins_store"), 1);
    // No press feedback.
    EXPECT_EQ(button->getColor(), Color3B::WHITE);
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
    // Released away from the button: nothing.
    ASSERT_TRUE(touchBegin(centre));
    ASSERT_TRUE(touchEnd(Vec2(10, 10)));
    EXPECT_EQ(countPosts("show_coins_store"), 1);
    ASSERT_TRUE(tapNode(button));
    EXPECT_EQ(countPosts("show_coins_store"), 2);
}

TEST_F(CoinCounter, AGoneCounterLeavesItsLayoutInert) {
    counter->removeFromParent();
    step();  // the counter is freed; its layout stays on screen
    ItemSouthCount::BestsellerCount(10);
    EXPECT_EQ(label->getString(), "5,000");
    ASSERT_TRUE(tapNode(button));
    EXPECT_EQ(countPosts("show_coins_store"), 0);
}

// The coin shower. Every coin draws, in order: its rotation, the two factors of
// each of its two control points, and its start-delay step.
class CoinShower : public Coins {
protected:
    // Per coin i: rotation 10 * i, every factor 0.3, delay step 0 but 2 for the
    // last coin, which so waits longest: 0.04 * 11 + 0.02 * 2 = 0.48 s.
    void scriptShower() {
        std::vector<int> draws;
        for (int i = 0; i < 12; ++i) {
            for (int v : {10 * i, 0, 0, 0, 0, i == 11 ? 2 : 0}) draws.push_back(v);
        }
        scriptRand(draws);
    }
    // Steps frame by frame, noting the balance change of every frame.
    struct Payment {
        int frame, coins;
    };
    std::vector<Payment> runFrames(int frames) {
        std::vector<Payment> paid;
        int last = ItemSouthCount::count();
        for (int f = 1; f <= frames; ++f) {
            step();
            const int now = ItemSouthCount::count();
            if (now != last) paid.push_back({f, now - last});
            last = now;
        }
        return paid;
    }
    std::vector<Node*> coinsIn(Node* parent) {
        std::vector<Node*> coins;
        for (Node* n : parent->getChildren())
            if (n->getLocalZOrder() == 11) coins.push_back(n);
        return coins;
    }
};

TEST_F(CoinShower, PaysTwelveSharesOnArrivalAndTheRestAfterTheLastFlight) {
    scriptShower();
    const size_t children = scene()->getChildrenCount();
    ItemSouthCount::showAddCoinsShy(scene(), Vec2(100, 100), Vec2(500, 100), 100);
    EXPECT_EQ(scene()->getChildrenCount(), children + 13);
    EXPECT_EQ(ItemSouthCount::count(), 5000);
    EXPECT_EQ(countPosts("gold_count_change"), 0);

    const std::vector<Payment> paid = runFrames(150);
    ASSERT_EQ(paid.size(), 13u);
    for (size_t i = 0; i < 12; ++i) EXPECT_EQ(paid[i].coins, 8) << "coin " << i;
    EXPECT_EQ(paid[12].coins, 4);
    EXPECT_EQ(ItemSouthCount::count(), 5100);
    EXPECT_EQ(countPosts("gold_count_change"), 13);
    // The first coin lands after its 1.5 s flight; the last at 0.48 + 1.5 s; the
    // rest 0.1 s after that.
    EXPECT_GE(paid.front().frame, 90);
    EXPECT_LE(paid.front().frame, 91);
    EXPECT_LE(paid[11].frame, 119);
    EXPECT_GT(paid[12].frame, 124);  // 2.07 s
    EXPECT_LE(paid[12].frame, 126);  // 2.10 s
    // Nothing is left behind.
    EXPECT_EQ(scene()->getChildrenCount(), children);
    EXPECT_EQ(playedPaths(),
              (std::vector<std::string>{"scientist/aab_rev_manipulator.ogg", "scientist/aab_clo_cleanup.ogg"}));
}

TEST_F(CoinShower, CoinsFlyOnTheLeftOfTheirPath) {
    scriptShower();
    ItemSouthCount::showAddCoinsShy(scene(), Vec2(100, 100), Vec2(500, 100), 100);
    const std::vector<Node*> coins = coinsIn(scene());
    ASSERT_EQ(coins.size(), 12u);
    for (size_t i = 0; i < coins.size(); ++i) {
        EXPECT_EQ(coins[i]->getPosition(), Vec2(100, 100));
        EXPECT_FALSE(coins[i]->isVisible());
        EXPECT_FLOAT_EQ(coins[i]->getRotation(), 10.0f * i);
        EXPECT_NE(coins[i]->getChildByName("coin"), nullptr);  // the coin layout
    }
    step();
    EXPECT_TRUE(coins[0]->isVisible());
    // Halfway through the first coin's flight (0.75 s): both control points lie at
    // (300, 100 + 0.3 * 400 / 2), so the coin is at (300, 145), above the line.
    step(44);
    EXPECT_NEAR(coins[0]->getPositionX(), 300.0f, 3.0f);
    EXPECT_NEAR(coins[0]->getPositionY(), 145.0f, 1.0f);
}

TEST_F(CoinShower, ASmallAmountIsPaidWholeAtTheEnd) {
    scriptShower();
    ItemSouthCount::showAddCoinsShy(scene(), Vec2(0, 0), Vec2(0, 600), 5);
    const std::vector<Payment> paid = runFrames(150);
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(paid[0].coins, 5);
    EXPECT_GT(paid[0].frame, 124);
    EXPECT_EQ(countPosts("gold_count_change"), 13);
}

TEST_F(CoinShower, TheRestWaitsForTheLongestDelay) {
    // Every delay step 0: the longest delay is the last coin's 0.44 s, so the rest
    // comes 0.44 + 0.1 + 1.5 = 2.04 s after the call.
    std::vector<int> draws;
    for (int i = 0; i < 12; ++i)
        for (int v : {0, 4, 4, 4, 4, 0}) draws.push_back(v);
    scriptRand(draws);
    ItemSouthCount::showAddCoinsShy(scene(), Vec2(0, 0), Vec2(300, 300), 25);
    const std::vector<Payment> paid = runFrames(150);
    ASSERT_EQ(paid.size(), 13u);
    EXPECT_EQ(paid[12].coins, 1);
    EXPECT_GT(paid[12].frame, 121);  // 2.02 s
    EXPECT_LE(paid[12].frame, 123);  // 2.05 s
    EXPECT_EQ(ItemSouthCount::count(), 5025);
}

TEST_F(CoinShower, WithoutAParentTheCoinsArePaidAtOnce) {
    ItemSouthCount::showAddCoinsShy(nullptr, Vec2(0, 0), Vec2(10, 10), 40);
    EXPECT_EQ(ItemSouthCount::count(), 5040);
    EXPECT_EQ(countPosts("gold_count_change"), 1);
}

}  // namespace
