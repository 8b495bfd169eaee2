// The three reward popups: their timings, their grants by flight (on arrival,
// exactly once) and where the icons fly.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "core/TallScreen.h"
#include "core/Texts.h"
#include "engine/Engine.h"
#include "engine/Layouts.h"
#include "engine/Scene.h"
#include "inventory/ItemSouthCount.h"
#include "inventory/PaletteRefresh.h"
#include "inventory/RewardPopups.h"
#include "tests/support/GameTest.h"

using namespace engine;

namespace {

// Runs each popup by a frame count at 60 steps a second and checks the state between its stages:
// opening, icon flights, removal, landing. Rewards go in through one table-driven path, and what
// the player owns is read before, just before landing, just after it and ten seconds later, so an
// early, missing or repeated grant shows. The icons outlive the popup because they hang on its
// parent, which is why removal and landing are checked apart. Landing points are compared in that
// parent's space, and random draws are scripted before any flight starts.
constexpr int kFramesToFlights = 264;      // 4.4 s: the flights (4.35 s) have started
constexpr int kFramesToRemoval = 282;      // 4.7 s: the popup (4.6833 s) is gone
// With the next constant this brackets the landing at about 5.35 s, frame 321, with three frames
// of room on either side.
constexpr int kFramesBeforeLanding = 318;  // 5.3 s
constexpr int kFramesAfterLanding = 324;   // 5.4 s

// Stands for no target. The popup then flies coins to the bound counter; an x of -1000 alone is
// enough for that, as a target case below checks.
const Vec2 kNone(-1000, -1000);

struct Reward {
    GameItem item;
    int count;
    Vec2 target = kNone;  // LayerHiReward3 only
};

// Any kind other than 1 or 2 gives the three-reward popup. The result has no parent yet, and the
// tests add it to a node before they give it rewards.
RewardPopupLayer* makePopup(int kind) {
    if (kind == 1) return LayerCursorReward1::create();
    if (kind == 2) return LayerAllReward2::create();
    return LayerHiReward3::create();
}

// The casts are unchecked, so kind must be the one the popup was made with. Only kind 3 takes a
// target here; for kind 1 a test calls setTargetPos itself.
void addRewards(RewardPopupLayer* popup, int kind, const std::vector<Reward>& rewards) {
    for (const Reward& r : rewards) {
        if (kind == 1) static_cast<LayerCursorReward1*>(popup)->addBoard(r.item, r.count);
        if (kind == 2) static_cast<LayerAllReward2*>(popup)->addBoard(r.item, r.count);
        if (kind == 3) static_cast<LayerHiReward3*>(popup)->addBoard(r.item, r.count, r.target);
    }
}

// What the player owns of the items the cases use.
struct Owned {
    // The first four are amounts, the last is a time left in seconds: a reward of 30 unlimited
    // hint tiles adds 30 * 60 = 1800.
    int coins, shuffle, rocket, hint, hintTilesSecs;
};

Owned owned() {
    return {ItemSouthCount::count(), PaletteRefresh::getAdverb(ITEM_SHUFFLE), PaletteRefresh::getAdverb(ITEM_ROCKET),
            PaletteRefresh::getAdverb(ITEM_HINT), PaletteRefresh::getUnlimitedLeftGermany(ITEM_UNLIMITED_HINT_TILES)};
}

class RewardPopups : public mjtest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        InitInitializationString();
    }

    int plays(const std::string& sound) const {
        const auto paths = playedPaths();
        return static_cast<int>(std::count(paths.begin(), paths.end(), "scientist/" + sound + ".ogg"));
    }
    // Counts over the whole list of posts, so a repeated post raises the number even when it comes
    // long after the first.
    int postsOf(const std::string& name) const {
        const auto names = postedNames();
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }
    // Four random draws per flight for its two control points.
    void scriptFlights(int flights) { scriptRand(std::vector<int>(static_cast<size_t>(4 * flights), 2)); }

    // A coin counter bound at (400, 1200): flights to the counter aim at (316, 1200).
    void bindCounter() {
        Node* root = Layouts::createNode(getEncEnterBothId(136));
        root->setPosition(400, 1200);
        scene()->addChild(root);
        ItemSouthCount* counter = ItemSouthCount::create();
        counter->setRootThan(root, scene());
    }
};

// One opening and its outcome. The number of flights follows the kind of popup, not the rewards
// given: one reward in the three-reward popup still makes three flights, and the two-reward popup
// plays three grab sounds for two flights.
struct GrantCase {
    const char* name;
    int kind;
    std::vector<Reward> rewards;
    Owned gain;
    int flights;
    int grabSounds;
};

// GoogleTest finds this by the argument's namespace and prints the case's name in a failure
// instead of the raw bytes of the struct.
void PrintTo(const GrantCase& c, std::ostream* os) { *os << c.name; }

class Grants : public RewardPopups, public ::testing::WithParamInterface<GrantCase> {};

TEST_P(Grants, ArriveAbout535SecondsAfterOpeningExactlyOnce) {
    const GrantCase& c = GetParam();
    scriptFlights(c.flights);
    // Read before the popup exists, so that a grant made at creation or in addBoard would count as
    // too early.
    const Owned before = owned();
    RewardPopupLayer* popup = makePopup(c.kind);
    ASSERT_NE(popup, nullptr);
    scene()->addChild(popup, 0, "reward");
    addRewards(popup, c.kind, c.rewards);
    // The popup records up to three rewards whatever its kind. The one-reward case given two holds
    // both here and yet grants only the first.
    EXPECT_EQ(static_cast<int>(popup->rewards().size()), std::min<int>(3, static_cast<int>(c.rewards.size())));
    EXPECT_EQ(plays("aab_thi_dhtml"), 1);

    step(120);  // 2 s
    EXPECT_EQ(plays("aab_or_grab"), c.grabSounds);
    step(kFramesToFlights - 120);
    EXPECT_EQ(plays("aab_fac_afraid"), 1);
    EXPECT_EQ(plays("aab_won_island"), c.flights);
    // At frame 264 the icons are already flying while the popup is still attached; it goes at
    // about frame 281. After that step the popup is looked up by name and the pointer is no longer
    // used.
    EXPECT_EQ(popup->getParent(), scene());
    step(kFramesToRemoval - kFramesToFlights);
    EXPECT_EQ(scene()->getChildByName("reward"), nullptr);

    // Nothing is granted before the icons land.
    step(kFramesBeforeLanding - kFramesToRemoval);
    const Owned mid = owned();
    EXPECT_EQ(mid.coins, before.coins);
    EXPECT_EQ(mid.shuffle, before.shuffle);
    EXPECT_EQ(mid.rocket, before.rocket);
    EXPECT_EQ(mid.hint, before.hint);
    EXPECT_EQ(mid.hintTilesSecs, before.hintTilesSecs);

    step(kFramesAfterLanding - kFramesBeforeLanding);
    // Called twice, at 5.4 s and again 600 frames later, against the same starting values. A
    // second grant of 6000 coins, for example, would make the later difference 12000.
    auto expectGained = [&] {
        const Owned now = owned();
        EXPECT_EQ(now.coins - before.coins, c.gain.coins);
        EXPECT_EQ(now.shuffle - before.shuffle, c.gain.shuffle);
        EXPECT_EQ(now.rocket - before.rocket, c.gain.rocket);
        EXPECT_EQ(now.hint - before.hint, c.gain.hint);
        // A time left can shrink between the grant and the check, so it gets 10 seconds of room
        // while the amounts must match exactly.
        EXPECT_NEAR(now.hintTilesSecs - before.hintTilesSecs, c.gain.hintTilesSecs, 10);
        EXPECT_EQ(postsOf("gold_count_change"), c.gain.coins > 0 ? 1 : 0);
    };
    expectGained();
    step(600);
    expectGained();
}

// The names become part of the test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Popups, Grants,
    ::testing::Values(
        GrantCase{"ThreeRewards",
                  3,
                  {{ITEM_COINS, 6000}, {ITEM_ROCKET, 2}, {ITEM_UNLIMITED_HINT_TILES, 30}},
                  {6000, 0, 2, 0, 1800},
                  3,
                  3},
        GrantCase{"OneRewardIgnoresASecond", 1, {{ITEM_COINS, 500}, {ITEM_SHUFFLE, 2}}, {500, 0, 0, 0, 0}, 1, 1},
        GrantCase{"TwoRewardsIgnoreAThird",
                  2,
                  {{ITEM_COINS, 3000}, {ITEM_ROCKET, 1}, {ITEM_HINT, 5}},
                  {3000, 0, 1, 0, 0},
                  2,
                  3},
        GrantCase{"AFourthRewardIsIgnored",
                  3,
                  {{ITEM_SHUFFLE, 1}, {ITEM_HINT, 3}, {ITEM_ROCKET, 1}, {ITEM_COINS, 999}},
                  {0, 1, 1, 3, 0},
                  3,
                  3},
        GrantCase{"MissingRewardsFlyAsNothing", 3, {{ITEM_COINS, 100}}, {100, 0, 0, 0, 0}, 3, 3}),
    [](const ::testing::TestParamInfo<GrantCase>& p) { return std::string(p.param.name); });

// The expected point is relative to the holder: with the holder at (100, 50), the counter's aim of
// (316, 1200) becomes (216, 1150).
struct TargetCase {
    const char* name;
    int kind;
    Reward first;
    bool setTarget;  // LayerCursorReward1: the opener sets first.target
    Vec2 parentAt;
    Vec2 expected;  // in the parent's space
};

void PrintTo(const TargetCase& c, std::ostream* os) { *os << c.name; }

class Targets : public RewardPopups, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(Targets, TheFirstIconLandsOnItsTarget) {
    const TargetCase& c = GetParam();
    // Bound for the one-reward cases too, which shows that their coins go to the popup's own fixed
    // point and not to the counter.
    bindCounter();
    Node* holder = Node::create();
    holder->setPosition(c.parentAt);
    scene()->addChild(holder);

    std::vector<Reward> rewards{c.first, {ITEM_SHUFFLE, 1}, {ITEM_ROCKET, 1}};
    // Keeps as many rewards as the popup has flights, so that the count of new children below can
    // be compared with the list's size.
    rewards.resize(c.kind == 1 ? 1 : static_cast<size_t>(c.kind));
    scriptFlights(static_cast<int>(rewards.size()));
    RewardPopupLayer* popup = makePopup(c.kind);
    ASSERT_NE(popup, nullptr);
    holder->addChild(popup);
    addRewards(popup, c.kind, rewards);
    if (c.setTarget) static_cast<LayerCursorReward1*>(popup)->setTargetPos(c.first.target);

    // Taken with the popup already among the children. It must still be there at the next count,
    // or the number would be one short and the index of the first icon would be wrong.
    const size_t before = holder->getChildrenCount();
    step(kFramesToFlights);
    // The flying icons are added to the popup's parent, the first reward's first.
    ASSERT_EQ(holder->getChildrenCount(), before + rewards.size());
    Node* icon = holder->getChildren().at(before);
    // Landing takes the icon off its parent, which could free it. The extra reference keeps its
    // final position readable and is given back at the end.
    icon->retain();
    step(kFramesAfterLanding - kFramesToFlights);
    EXPECT_EQ(icon->getParent(), nullptr);
    EXPECT_NEAR(icon->getPositionX(), c.expected.x, 0.01);
    EXPECT_NEAR(icon->getPositionY(), c.expected.y, 0.01);
    icon->release();
}

// The one-reward popup has fixed points for each item unless the opener sets one, while the other
// two send coins to the counter. Only the three-reward popup takes a target with each reward.
INSTANTIATE_TEST_SUITE_P(
    Popups, Targets,
    ::testing::Values(
        TargetCase{"OneRewardCoinsByDefault", 1, {ITEM_COINS, 10}, false, {0, 0}, {50, 1230}},
        TargetCase{"OneRewardDreamDice", 1, {ITEM_DREAM_DICE, 1}, false, {0, 0}, {600, 170}},
        TargetCase{"OneRewardGoldStars", 1, {ITEM_DREAM_GOLD_STARS, 1}, false, {0, 0}, {552, 1212.59f}},
        TargetCase{"OneRewardSetByTheOpener", 1, {ITEM_COINS, 10, {300, 400}}, true, {0, 0}, {300, 400}},
        TargetCase{"TwoRewardsToTheCounter", 2, {ITEM_COINS, 10}, false, {0, 0}, {316, 1200}},
        TargetCase{"TwoRewardsToTheCounterInTheParentsSpace", 2, {ITEM_COINS, 10}, false, {100, 50}, {216, 1150}},
        TargetCase{"ThreeRewardsNoTarget", 3, {ITEM_COINS, 10, {-1000, -1000}}, false, {0, 0}, {316, 1200}},
        TargetCase{"ThreeRewardsOneCoordinateMinus1000", 3, {ITEM_COINS, 10, {-1000, 500}}, false, {0, 0}, {316, 1200}},
        TargetCase{"ThreeRewardsOwnTarget", 3, {ITEM_COINS, 10, {250, 900}}, false, {0, 0}, {250, 900}}),
    [](const ::testing::TestParamInfo<TargetCase>& p) { return std::string(p.param.name); });

TEST_F(RewardPopups, OpensDimmedWithTheRewardsInTheirSlots) {
    scriptFlights(2);
    auto* popup = LayerAllReward2::create();
    scene()->addChild(popup);
    popup->addBoard(ITEM_COINS, 3000);
    popup->addBoard(ITEM_ROCKET, 1);
    Node* root = popup->getChildren().at(0);
    Node* holder = findByPath(root, getEncEnterBothId(1));
    ASSERT_NE(holder, nullptr);
    ASSERT_FALSE(holder->getChildren().empty());
    // The dimming layer is the holder's first child, so at equal z-order it is drawn behind the
    // rest.
    auto* dim = dynamic_cast<LayerColor*>(holder->getChildren().at(0));
    ASSERT_NE(dim, nullptr);
    EXPECT_EQ(dim->getOpacity(), 200);
    EXPECT_EQ(dim->getContentSize().height, holder->getContentSize().height);

    const std::string panel = getEncEnterBothId(6) + "/" + getEncEnterBothId(69) + "/";
    Node* slot1 = findByPath(root, panel + getEncEnterBothId(73) + "1");
    Node* slot2 = findByPath(root, panel + getEncEnterBothId(73) + "2");
    ASSERT_NE(slot1, nullptr);
    ASSERT_NE(slot2, nullptr);
    // Frames 140 and 142 bracket the moment when both slots get their icon, so a shift of a few
    // frames in the opening fails here.
    step(140);  // 2.33 s: not yet shown
    EXPECT_EQ(slot1->getChildrenCount(), 0u);
    step(2);  // 2.37 s
    EXPECT_EQ(slot1->getChildrenCount(), 1u);
    EXPECT_EQ(slot2->getChildrenCount(), 1u);
    // Runs on past the landing, so the two scripted flights start and finish within the test.
    step(kFramesAfterLanding);
}

TEST_F(RewardPopups, RemovingTheParentBeforeTheFlightsGrantsNothingAndNothingBreaks) {
    Node* screen = Node::create();
    scene()->addChild(screen);
    auto* popup = LayerHiReward3::create();
    screen->addChild(popup);
    popup->addBoard(ITEM_COINS, 6000, kNone);
    popup->addBoard(ITEM_ROCKET, 2, kNone);
    popup->addBoard(ITEM_SHUFFLE, 1, kNone);
    // Three seconds in, the rewards are set but the flights, due at 4.35 s, have not started. No
    // draws are scripted because none should be needed.
    step(180);
    screen->removeFromParent();
    step(kFramesAfterLanding);
    // 5000 is the balance the test starts with, so the 6000 coins were not granted.
    EXPECT_EQ(ItemSouthCount::count(), 5000);
    EXPECT_EQ(plays("aab_won_island"), 0);
}

class TallRewardPopups : public RewardPopups {
protected:
    // Set in the constructor because GoogleTest calls SetUp after it, and the base SetUp must
    // already find the flag.
    TallRewardPopups() { setup.tallScreen = true; }
    void SetUp() override {
        RewardPopups::SetUp();
        Expression_18_9(1);
    }
};

// Only the heights change: the coins' fixed point goes from 1230 to 1390 and the gold stars' from
// 1212.59 to 1372.59.
TEST_F(TallRewardPopups, RaiseTheRootBy80AndTheFixedTargetsBy160) {
    scriptFlights(2);
    auto* coins = LayerCursorReward1::create();
    auto* stars = LayerCursorReward1::create();
    scene()->addChild(coins);
    scene()->addChild(stars);
    coins->addBoard(ITEM_COINS, 10);
    stars->addBoard(ITEM_DREAM_GOLD_STARS, 1);
    EXPECT_EQ(coins->getChildren().at(0)->getPosition(), Vec2(0, 80));

    const size_t before = scene()->getChildrenCount();
    step(kFramesToFlights);
    ASSERT_EQ(scene()->getChildrenCount(), before + 2);
    // The coin popup was added first, so its icon is expected first among the new children.
    Node* coinIcon = scene()->getChildren().at(before);
    Node* starIcon = scene()->getChildren().at(before + 1);
    coinIcon->retain();
    starIcon->retain();
    step(kFramesAfterLanding - kFramesToFlights);
    EXPECT_NEAR(coinIcon->getPositionX(), 50, 0.01);
    EXPECT_NEAR(coinIcon->getPositionY(), 1390, 0.01);
    EXPECT_NEAR(starIcon->getPositionX(), 552, 0.01);
    EXPECT_NEAR(starIcon->getPositionY(), 1372.59, 0.01);
    coinIcon->release();
    starIcon->release();
    // The starting 5000 and the 10 coins; the gold stars add nothing to the coin balance.
    EXPECT_EQ(ItemSouthCount::count(), 5010);
}

}  // namespace
