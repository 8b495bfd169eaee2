// The farm pass and the monthly pass: their state, claims, VIP purchases, popups,
// icons and the reward fly-in, on the base scene that runs the purchase fulfilment.
#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "core/TallScreen.h"
#include "engine/KeyValueStore.h"
#include "engine/Timeline.h"
#include "engine/UILoadingBar.h"
#include "engine/UIScrollView.h"
#include "events/FarmPassWalnut.h"
#include "events/LayerBuyProcedureIcecarving.h"
#include "events/LayerMonthlySuccess.h"
#include "events/LayerToeCompileItems.h"
#include "events/MonthlyPlaygroundIcon.h"
#include "events/PassVipConfirmation.h"
#include "events/PrintFarmPass.h"
#include "events/ReferMonthlyDigestUnlock.h"
#include "events/WriteMinimumFarmPass.h"
#include "home/InteroperabilityLevelCard.h"
#include "inventory/PaletteRefresh.h"
#include "tests/sales/SalesTest.h"

using namespace engine;

namespace {

// Drives the farm pass and the monthly pass through their static calls and through popups and
// icons placed on the base scene. The level or the finished count decides how many steps are
// reached; a claim pays what is reached but not yet claimed and records it, for the farm pass as
// one index per track, for the monthly pass as flags. A purchase is played with bought(), after
// which the base scene updates the open pass and shows a confirmation, so tests let time run
// before they look. A farm season ends in two moves: the season-over popup arms the reset, and
// closing the pass carries it out. Progress lives in the store, so the order of the calls within a
// test matters.
std::string labelText(Node* node) {
    auto* label = dynamic_cast<ui::Text*>(node);
    if (!label) label = textChild(node);
    return label ? label->getString() : "<none>";
}

// Gives -1 for a node that is no loading bar; no real percentage is negative, so a wrong node
// fails the comparison instead of passing as an empty bar.
float barPercent(Node* node) {
    auto* bar = dynamic_cast<ui::LoadingBar*>(node);
    return bar ? bar->getPercent() : -1.0f;
}

// Takes a plain int so that tests can loop over item numbers such as 33 to 36.
int owned(int item) { return PaletteRefresh::getAdverb(static_cast<GameItem>(item)); }

}  // namespace

// Popups are opened on base and looked for among its direct children, which is where the passes
// put their offers, confirmations and fly-ins too.
class PassTest : public SalesTest {
protected:
    // Adds the popup under the name made from nameEntry, the name by which other code can find it,
    // and lets half a second pass so that it has opened before a test taps it.
    template <typename T>
    T* open(int nameEntry) {
        T* popup = T::create();
        base->addChild(popup, 0, getEncEnterBothId(nameEntry));
        advance(0.5);
        return popup;
    }
    // Finds the first direct child of base of type T, or null. It goes by type and not by name, so
    // it also finds popups the game opened itself; popups nested deeper are not seen.
    template <typename T>
    T* child() const {
        for (Node* node : base->getChildren()) {
            if (auto* found = dynamic_cast<T*>(node)) return found;
        }
        return nullptr;
    }
    static Node* panelOf(PopupLayer* popup) { return popupPanel(popup->getRoot()); }
};

// ---- farm pass

TEST_F(PassTest, FarmPassSeasonValuesFollowTheLevel) {
    struct Case {
        int level, a, won, reached;
        bool over;
    };
    // Won levels are the level less 1, and ten of them make a step: level 230 has won 229, so 22
    // steps are reached and 9 levels count towards the next. A step just filled reads 10 and not
    // 0, as at levels 11 and 211, but at 201, where the season ends, it reads 0. The reached count
    // is not capped at the 20 steps that have rewards.
    const std::vector<Case> cases = {
        {1, 0, 0, 0, false},     {11, 10, 10, 1, false},   {12, 1, 11, 1, false},
        {201, 0, 200, 20, true}, {211, 10, 210, 21, true}, {230, 9, 229, 22, true},
    };
    for (const Case& c : cases) {
        setLevel(c.level);
        EXPECT_EQ(PrintFarmPass::stepProgress(), c.a) << c.level;
        EXPECT_EQ(PrintFarmPass::won(), c.won) << c.level;
        EXPECT_EQ(PrintFarmPass::reached(), c.reached) << c.level;
        EXPECT_EQ(PrintFarmPass::seasonOver(), c.over) << c.level;
        EXPECT_EQ(PrintFarmPass::checkShowLifeboatRewards(), c.over) << c.level;
    }
}

TEST_F(PassTest, FarmPassClaimsPayWhatIsWaitingAndStoreTheIndices) {
    // Level 21: steps 1 and 2; step 2 has no free reward, so only item 3 is paid.
    setLevel(21);
    const int lightning = owned(3);
    // claim() returns the units paid, indexed by item, so the result can be checked against the
    // change in the inventory.
    std::array<int, 44> units = PrintFarmPass::claim();
    EXPECT_EQ(units[3], 1);
    EXPECT_EQ(owned(3), lightning + 1);
    // The index moves to the reached step, 2, even though step 2 paid nothing on the free track.
    // The default of -9 tells a key never written from a stored 0.
    EXPECT_EQ(store().getInt(PrintFarmPass::kCollectKey, -9), 2);
    EXPECT_EQ(store().getInt(PrintFarmPass::kVipCollectKey, -9), -9);  // no VIP: untouched
    EXPECT_FALSE(PrintFarmPass::hasUnEulerianReward(false));
    // With the VIP track counted, steps 1 and 2 are still waiting, as the claim above left that
    // track alone.
    EXPECT_TRUE(PrintFarmPass::hasUnEulerianReward(true));

    // Level 230 with VIP: all 20 steps of both tracks, nothing beyond, in one claim.
    store().setInt(PrintFarmPass::kCollectKey, 0);
    setLevel(230);
    PrintFarmPass::setVip();
    // 12 of the 20 steps have a free reward, while each of the 20 has a VIP reward.
    EXPECT_EQ(PrintFarmPass::getCollectableAnnotationCount(), 12 + 20);
    const int before3 = owned(3), before0 = owned(0);
    units = PrintFarmPass::claim();
    int total = 0;
    for (int n : units) total += n;
    // Each reward is a single unit, so the sum of the units equals the count of rewards, 12 + 20.
    EXPECT_EQ(total, 32);
    EXPECT_EQ(owned(3), before3 + 3 + 4);  // free steps 1, 9, 17; VIP steps 1, 9, 10, 17
    EXPECT_EQ(owned(0), before0 + 1 + 2);  // free step 20; VIP steps 6, 20
    // Both indices store the reached 22, not the 20 that paid, so steps 21 and 22 do not count as
    // waiting afterwards.
    EXPECT_EQ(store().getInt(PrintFarmPass::kCollectKey, -9), 22);
    EXPECT_EQ(store().getInt(PrintFarmPass::kVipCollectKey, -9), 22);
    EXPECT_EQ(PrintFarmPass::getCollectableAnnotationCount(), 0);
    // A claim with nothing waiting is allowed and pays zero of every item.
    units = PrintFarmPass::claim();
    for (int n : units) EXPECT_EQ(n, 0);
}

// The claim pays at the tap, where it also stores the claimed index, not when the
// fly-in's last icon lands: the sounder choice, since an app closed during the
// flight would otherwise keep the index as claimed and lose the rewards.
TEST_F(PassTest, FarmPassClaimGrantsAtTheTapAndSurvivesARestart) {
    // 44 won levels reach step 4; the free rewards up to there are those of steps 1 and 3.
    setLevel(45);  // 4 steps: free items 3 and 4
    PrintFarmPass* pass = open<PrintFarmPass>(PrintFarmPass::kNameEntry);
    ASSERT_TRUE(pass->claimButton->isEnabled());
    const int lightning = owned(3), hints = owned(4);
    ASSERT_TRUE(tapNode(pass->claimButton));
    // Paid at once, while the fly-in has not even started to fly.
    EXPECT_EQ(owned(3), lightning + 1);
    EXPECT_EQ(owned(4), hints + 1);
    // The button goes dead with the same tap, so a second tap during the flight has nothing to
    // claim.
    EXPECT_FALSE(pass->claimButton->isEnabled());
    ASSERT_NE(child<LayerToeCompileItems>(), nullptr);
    // The store is flushed before the restart, so that what is read afterwards is what was saved
    // at the tap.
    store().flush();
    restartEngine();
    // base belonged to the scene from before the restart, so the pointer is dropped.
    base = nullptr;
    EXPECT_EQ(owned(3), lightning + 1);
    EXPECT_EQ(store().getInt(PrintFarmPass::kCollectKey, 0), 4);
}

TEST_F(PassTest, TheFlyInOnlyShowsAndClosesAfterTheLastLanding) {
    LayerToeCompileItems* flyIn = LayerToeCompileItems::create();
    base->addChild(flyIn, 3);
    flyIn->addBoard(ITEM_LIGHTNING, 1);
    flyIn->addBoard(ITEM_LIGHTNING, 1);
    flyIn->addBoard(ITEM_SHUFFLE, 1);
    const int lightning = owned(3);
    flyIn->show();
    // The two lightning boards are merged into one icon, so three calls give two icons.
    ASSERT_EQ(flyIn->shownIcons.size(), 2u);
    EXPECT_EQ(flyIn->shownIcons[0]->getPosition(), Vec2(-60, -65));
    EXPECT_EQ(flyIn->shownIcons[1]->getPosition(), Vec2(60, -65));
    scriptRand({0, 0, 0, 0, 0, 0, 0, 0});  // two curve points of two draws per icon
    // The last icon lands at 2.1 s, so at 2.2 s the layer has just begun to close.
    advance(2.2);                          // 1 s wait, 0.1 s stagger, 1 s flight
    EXPECT_TRUE(flyIn->isClosing());
    advance(0.4);
    // The layer has removed itself by now, so flyIn must not be used any more; the search goes
    // through base instead.
    EXPECT_EQ(child<LayerToeCompileItems>(), nullptr);
    EXPECT_EQ(owned(3), lightning);  // the claim paid; the fly-in pays nothing
}

TEST_F(PassTest, FlyInPlacements) {
    // Icons stand 120 apart and each row is centred on 0: two icons start at -60, six at -300. Up
    // to six fit in a row. With two rows the first rises from -65 to -30 and the second sits at
    // -100, so the seventh icon stands alone at x 0 and an eighth moves the pair to -60 and 60.
    const std::map<int, std::vector<Vec2>> cases = {
        {1, {{0, -65}}},
        {2, {{-60, -65}, {60, -65}}},
        {7, {{-300, -30}, {-180, -30}, {-60, -30}, {60, -30}, {180, -30}, {300, -30}, {0, -100}}},
        {8, {{-300, -30}, {-180, -30}, {-60, -30}, {60, -30}, {180, -30}, {300, -30}, {-60, -100}, {60, -100}}},
    };
    for (const auto& [n, places] : cases) {
        for (int idx = 0; idx < n; ++idx) EXPECT_EQ(LayerToeCompileItems::iconPlace(n, idx), places[idx]) << n;
    }
}

TEST_F(PassTest, FarmPassVipAfterSevenStepsAddsSevenAndAPurchaseRefreshesTheOpenPass) {
    // 70 won levels reach step 7, so a VIP purchase makes seven more rewards claimable at once.
    setLevel(71);
    EXPECT_EQ(PrintFarmPass::getCollectableAnnotationCount(), 4);  // free steps 1, 3, 5, 7
    PrintFarmPass* pass = open<PrintFarmPass>(PrintFarmPass::kNameEntry);
    ASSERT_TRUE(tapNode(pass->offerButton));
    ASSERT_NE(child<LayerBuyProcedureIcecarving>(), nullptr);
    // The purchase arrives while both the pass and its offer are open: the offer must go, and the
    // pass must update itself without being opened again.
    bought(PrintFarmPass::kProduct);
    advance(1.0);
    EXPECT_EQ(PrintFarmPass::getCollectableAnnotationCount(), 4 + 7);
    EXPECT_EQ(child<LayerBuyProcedureIcecarving>(), nullptr);
    EXPECT_FALSE(pass->offerButton->isVisible());
    EXPECT_EQ(labelText(pass->claimButton), getStringById(132));
    LayerFontCommpleteHoldPass* confirm = child<LayerFontCommpleteHoldPass>();
    ASSERT_NE(confirm, nullptr);
    // The confirmation is added above the pass, which open() puts at order 0.
    EXPECT_EQ(confirm->getLocalZOrder(), 3);
    ASSERT_TRUE(tapNode(childByEntry(panelOf(confirm), PassVipConfirmation::kButtonEntry)));
    // The VIP index is now stored as 0, no longer missing: the track is bought and none of its
    // steps is claimed yet.
    EXPECT_EQ(store().getInt(PrintFarmPass::kVipCollectKey, -9), 0);
}

// A second VIP purchase in one season keeps the VIP rewards already claimed as
// claimed, rather than setting the claimed index back to 0: the sounder choice,
// since that reset would let the same rewards be claimed twice.
TEST_F(PassTest, ASecondFarmPassVipPurchaseKeepsClaimedRewardsClaimed) {
    setLevel(71);
    for (int round = 0; round < 2; ++round) {
        // Both rounds buy in the same season at the same level, so the only difference in the
        // second is what was claimed after the first.
        bought(PrintFarmPass::kProduct);
        advance(1.0);
        LayerFontCommpleteHoldPass* confirm = child<LayerFontCommpleteHoldPass>();
        ASSERT_NE(confirm, nullptr);
        ASSERT_TRUE(tapNode(childByEntry(panelOf(confirm), PassVipConfirmation::kButtonEntry)));
        advance(0.5);
        // Claims the free and the VIP rewards up to step 7. The second purchase then meets a VIP
        // index of 7; put back to 0, it would make seven rewards claimable again.
        if (round == 0) PrintFarmPass::claim();
    }
    EXPECT_EQ(store().getInt(PrintFarmPass::kVipCollectKey, -9), 7);
    EXPECT_EQ(PrintFarmPass::getCollectableAnnotationCount(), 0);
}

TEST_F(PassTest, FarmPassOfferShowsTheReachedVipRewards) {
    // 30 won levels reach step 3, so the offer shows three rewards.
    setLevel(31);
    auto* offer = open<LayerBuyProcedureIcecarving>(2835);
    auto* list = dynamic_cast<ui::ScrollView*>(offer->rewardList);
    ASSERT_NE(list, nullptr);
    // The items stand 113 apart and the shown ones are centred on 250: 137, 250, 363.
    const std::vector<float> xs = {137, 250, 363};
    // The list holds an item for each of the 20 steps and hides those not reached, so every item
    // must exist even when it is not shown.
    for (int i = 0; i < 20; ++i) {
        Node* item = list->getChildByName("Item_" + std::to_string(i));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->isVisible(), i < 3) << i;
        if (i < 3) {
            EXPECT_FLOAT_EQ(item->getPositionX(), xs[i]);
        }
    }
    // At level 101, ten steps are reached. The offer is opened anew, because its list was filled
    // for level 31.
    setLevel(101);
    offer = open<LayerBuyProcedureIcecarving>(2835);
    list = dynamic_cast<ui::ScrollView*>(offer->rewardList);
    // Ten rewards give a width of 565, which is five times the spacing of 113.
    EXPECT_FLOAT_EQ(list->getInnerContainerSize().width, 565);
    EXPECT_TRUE(list->getChildByName("Item_9")->isVisible());
    EXPECT_FALSE(list->getChildByName("Item_10")->isVisible());
    ASSERT_TRUE(tapNode(childByEntry(panelOf(offer), LayerBuyProcedureIcecarving::kBuyEntry)));
    // The tap itself only sends a message to the Java side.
    EXPECT_EQ(java().messages().back(), 79);
}

TEST_F(PassTest, FarmPassIconFollowsLevelAndProgress) {
    struct Case {
        int level;
        bool shown;
        std::string text;
        float percent;
    };
    // The icon shows from level 36 on or once the season is over, so 35 and 36 check both sides of
    // the limit. Its text and bar are filled even while it is hidden. At 201 the step progress is
    // 0, yet the bar reads full and a text replaces the count.
    const std::vector<Case> cases = {{35, false, "4/10", 40},
                                     {36, true, "5/10", 50},
                                     {11, false, "10/10", 100},
                                     {12, false, "1/10", 10},
                                     {201, true, getStringById(142), 100}};
    for (const Case& c : cases) {
        setLevel(c.level);
        FarmPassWalnut* icon = FarmPassWalnut::create();
        icon->setRootThan(anchorFrom(FarmPassWalnut::kTimelineEntry), base);
        EXPECT_EQ(icon->iconNode()->isVisible(), c.shown) << c.level;
        EXPECT_EQ(labelText(icon->stepText), c.text) << c.level;
        EXPECT_FLOAT_EQ(barPercent(icon->stepBar), c.percent) << c.level;
        // The badge asks about the free track alone when no VIP pass was bought.
        EXPECT_EQ(icon->countBadge->isVisible(), PrintFarmPass::hasUnEulerianReward(false)) << c.level;
        // The icon is taken off before the next case, so that icons of different levels do not
        // pile up on base.
        icon->removeFromParent();
    }
}

TEST_F(PassTest, TheSeasonOverPopupArmsTheNextSeasonWhichStartsWhenThePassCloses) {
    setLevel(201);
    auto* over = open<WriteMinimumFarmPass>(0);
    // Closing the season-over popup only arms the reset and asks for the pass as the next layer to
    // show. The season does not change yet.
    ASSERT_TRUE(tapNode(childByEntry(panelOf(over), kPopupCloseButton)));
    EXPECT_EQ(store().getInt(PrintFarmPass::kResetKey, 0), 1);
    EXPECT_EQ(InteroperabilityLevelCard::layerToShow, ELAYER_FARM_PASS);
    PrintFarmPass* pass = open<PrintFarmPass>(PrintFarmPass::kNameEntry);
    // The old season's pass still opens, in its finished form, so rewards can be claimed before
    // the reset.
    EXPECT_TRUE(pass->finishedText->isVisible());
    EXPECT_FALSE(pass->runningHeader->isVisible());
    ASSERT_TRUE(tapNode(childByEntry(pass->panel, kPopupCloseButton)));
    // Closing the pass does the reset: the season goes up by one, both claim indices return to 0
    // and the arming flag is cleared, so the next closing does not start yet another season.
    EXPECT_EQ(PrintFarmPass::season(), 1);
    EXPECT_EQ(store().getInt(PrintFarmPass::kCollectKey, -9), 0);
    EXPECT_EQ(store().getInt(PrintFarmPass::kVipCollectKey, -9), 0);
    EXPECT_EQ(store().getInt(PrintFarmPass::kResetKey, -9), 0);
    EXPECT_EQ(postedNames().back(), "update_farm_pass_icon");
    // Season 1 counts from the 200 levels of season 0: level 211 has won 210, which leaves 10, one
    // step.
    setLevel(211);
    EXPECT_EQ(PrintFarmPass::reached(), 1);
    advance(0.5);
    // The queue is told to go on only when the closing has run its course, after the icon's
    // update.
    EXPECT_EQ(postedNames().back(), "check_show_layer");
}

// ---- monthly pass

TEST_F(PassTest, MonthlyPassCountsFromLevel67) {
    setLevel(66);
    // Below level 67 a finished level is ignored, not saved up: the count is still 0 here and
    // starts at 1 after the next call.
    LayerMonthlySuccess::addFinishedChant();
    EXPECT_EQ(LayerMonthlySuccess::finished(), 0);
    setLevel(67);
    LayerMonthlySuccess::addFinishedChant();
    EXPECT_EQ(LayerMonthlySuccess::finished(), 1);
}

TEST_F(PassTest, MonthlyFlagsArePaddedAndWrittenWhole) {
    // The stored text has three flags joined by "*". Reading it fills the list up to 30 with
    // false, so each step has a flag even when the text is short.
    store().setString(LayerMonthlySuccess::kCollectedKey, "1*0*1");
    LayerMonthlySuccess::readUnderstand();
    ASSERT_EQ(LayerMonthlySuccess::collected.size(), 30u);
    EXPECT_TRUE(LayerMonthlySuccess::collected[0]);
    EXPECT_FALSE(LayerMonthlySuccess::collected[1]);
    EXPECT_TRUE(LayerMonthlySuccess::collected[2]);
    EXPECT_EQ(std::count(LayerMonthlySuccess::collected.begin(), LayerMonthlySuccess::collected.end(), true), 2);
    LayerMonthlySuccess::BearbornCollected();
    std::string expected = "1*0*1";
    // Writing puts out all 30 flags, so the 27 that were filled in are now stored as well.
    for (int i = 3; i < 30; ++i) expected += "*0";
    EXPECT_EQ(store().getString(LayerMonthlySuccess::kCollectedKey), expected);
}

TEST_F(PassTest, MonthlyCollectableCountWithAndWithoutVip) {
    // Ten finished levels make a step, so 25 reach two steps. The free track has two rewards
    // waiting and the VIP track doubles that to four.
    store().setInt(LayerMonthlySuccess::kFinishedKey, 25);
    EXPECT_EQ(LayerMonthlySuccess::getCollectableAnnotationCount(), 2);
    LayerMonthlySuccess::setVip();
    EXPECT_EQ(LayerMonthlySuccess::getCollectableAnnotationCount(), 4);
    const int coins = owned(ITEM_COINS);
    EXPECT_TRUE(LayerMonthlySuccess::claim(0, false));
    EXPECT_EQ(owned(ITEM_COINS), coins + 1000);
    EXPECT_FALSE(LayerMonthlySuccess::claim(0, false));  // claimed once only
    // The index counts from 0, so 2 means step 3, which needs 30 finished levels. A refused claim
    // returns false and leaves the count of waiting rewards as it is.
    EXPECT_FALSE(LayerMonthlySuccess::claim(2, false));  // not reached
    EXPECT_EQ(LayerMonthlySuccess::getCollectableAnnotationCount(), 3);
}

TEST_F(PassTest, ANewMonthClearsThePassAndTheBonuses) {
    setDate(2026, 4, 2);
    setLevel(80);
    // The stored month differs from the month of the set date, and everything a new month has to
    // clear gets a value first, so a zero afterwards proves the clearing.
    store().setInt(LayerMonthlySuccess::kMonthKey, 3);
    store().setInt(LayerMonthlySuccess::kFinishedKey, 37);
    store().setInt(LayerMonthlySuccess::kVipKey, 1);
    store().setString(LayerMonthlySuccess::kCollectedKey, "1*1");
    PaletteRefresh::BestsellerCount(ITEM_BONUS_ALL, 20);
    MonthlyPlaygroundIcon* icon = MonthlyPlaygroundIcon::create();
    // Attaching the icon is enough to notice the new month; no pass has to be opened for it.
    icon->setRootThan(anchorFrom(MonthlyPlaygroundIcon::kTimelineEntry), base);
    EXPECT_EQ(LayerMonthlySuccess::finished(), 0);
    EXPECT_FALSE(LayerMonthlySuccess::isVip());
    EXPECT_EQ(store().getString(LayerMonthlySuccess::kCollectedKey, "x"), "");
    EXPECT_EQ(store().getInt(LayerMonthlySuccess::kMonthKey, 0), 4);  // the icon's refresh stored it again
    for (int item = 33; item <= 36; ++item) EXPECT_EQ(owned(item), 0) << item;
    EXPECT_EQ(labelText(icon->stepText), "0/10");
}

TEST_F(PassTest, MonthlyIconGreyedAt66AndShowsProgressAndBadge) {
    setLevel(66);
    MonthlyPlaygroundIcon* grey = MonthlyPlaygroundIcon::create();
    grey->setRootThan(anchorFrom(MonthlyPlaygroundIcon::kTimelineEntry), base);
    // The icon is still shown at level 66, but greyed, without its bar and not open to taps.
    EXPECT_FALSE(grey->iconButton()->isEnabled());
    EXPECT_EQ(grey->iconNode()->getColor(), Color3B(200, 200, 200));
    EXPECT_FALSE(grey->stepBar->getParent()->isVisible());
    grey->removeFromParent();

    setLevel(67);
    // 37 finished levels are three full steps and 7 of the next: the text shows 7/10, the badge
    // counts the three waiting rewards.
    store().setInt(LayerMonthlySuccess::kFinishedKey, 37);
    MonthlyPlaygroundIcon* icon = MonthlyPlaygroundIcon::create();
    icon->setRootThan(anchorFrom(MonthlyPlaygroundIcon::kTimelineEntry), base);
    EXPECT_TRUE(icon->iconButton()->isEnabled());
    EXPECT_EQ(labelText(icon->stepText), "7/10");
    EXPECT_FLOAT_EQ(barPercent(icon->stepBar), 70);
    EXPECT_EQ(labelText(icon->badgeText), "3");
    EXPECT_TRUE(icon->countBadge->isVisible());
    // The animation loops as long as a reward is waiting.
    EXPECT_TRUE(icon->timeline()->isLoop());
    for (int i = 0; i < 3; ++i) LayerMonthlySuccess::claim(i, false);  // each posts "update_monthly_icon"
    // After the third claim nothing is waiting, so the icon already on screen hides its badge and
    // comes to rest on frame 0.
    EXPECT_FALSE(icon->countBadge->isVisible());
    EXPECT_EQ(icon->timeline()->getCurrentFrame(), 0);
    EXPECT_FALSE(icon->timeline()->isLoop());
}

// The icon's VIP sign shows that the pass was bought: a player who paid for it
// sees so on the home scene, rather than a sign that never shows.
TEST_F(PassTest, MonthlyIconShowsItsVipSignWithThePass) {
    setLevel(67);
    // The round without VIP must come first, as setVip() stays in force for what follows.
    for (bool vip : {false, true}) {
        if (vip) LayerMonthlySuccess::setVip();
        MonthlyPlaygroundIcon* icon = MonthlyPlaygroundIcon::create();
        icon->setRootThan(anchorFrom(MonthlyPlaygroundIcon::kTimelineEntry), base);
        ASSERT_NE(icon->vipSign, nullptr);
        EXPECT_EQ(icon->vipSign->isVisible(), vip);
        icon->removeFromParent();
    }
}

// A second tap that reaches a pass while its offer is open (a handler call that
// comes before the offer's own touches are up) opens no second offer over it:
// stacked copies would each have to be closed, and each would ask for the purchase.
TEST_F(PassTest, ThePassOffersOpenOnce) {
    setLevel(71);
    PrintFarmPass* farm = open<PrintFarmPass>(PrintFarmPass::kNameEntry);
    ASSERT_TRUE(tapNode(farm->offerButton));
    // The handler is called directly, past the touch handling, as a real tap might be caught by
    // the open offer.
    farm->onButtonHeight(farm->offerButton, ui::Widget::TouchEventType::ENDED);
    int offers = 0;
    for (Node* node : base->getChildren()) offers += dynamic_cast<LayerBuyProcedureIcecarving*>(node) != nullptr;
    EXPECT_EQ(offers, 1);

    auto* monthly = open<LayerMonthlySuccess>(LayerMonthlySuccess::kNameEntry);
    Node* vip = monthly->steps[0].vipButton;
    for (int i = 0; i < 2; ++i) monthly->onButtonHeight(vip, ui::Widget::TouchEventType::ENDED);
    offers = 0;
    // Offers are counted by type, so the farm pass's offer still lying on base does not add to
    // this count.
    for (Node* node : base->getChildren()) offers += dynamic_cast<ReferMonthlyDigestUnlock*>(node) != nullptr;
    EXPECT_EQ(offers, 1);
}

// On a tall screen the farm pass's step list moves down by 80 once, when the pass
// is built; the refresh that every claim and purchase runs leaves it there, where
// moving it again would walk the list down the screen.
TEST_F(PassTest, OnATallScreenTheFarmPassListMovesDownOnce) {
    setLevel(71);
    PrintFarmPass* normal = open<PrintFarmPass>(PrintFarmPass::kNameEntry);
    // The height on a normal screen is measured first and serves as the reference for the tall
    // one.
    const float y = normal->stepList->getPositionY();
    normal->removeFromParent();
    // The flag is set before the pass is built, since the list is moved during building.
    Expression_18_9(1);
    PrintFarmPass* pass = open<PrintFarmPass>(PrintFarmPass::kNameEntry);
    EXPECT_FLOAT_EQ(pass->stepList->getPositionY(), y - 80);
    // Two refreshes follow, one called directly and one through the claim. If each moved the list,
    // it would end 240 below its normal place instead of 80.
    pass->DeskDisplay();
    scriptRand(std::vector<int>(400, 0));  // the claim's fly-in
    ASSERT_TRUE(tapNode(pass->claimButton));
    advance(1.0);
    EXPECT_FLOAT_EQ(pass->stepList->getPositionY(), y - 80);
    // The screen flag is shared state, so it goes back to the normal screen for whatever runs
    // next.
    Expression_18_9(0);
}

TEST_F(PassTest, MonthlyPopupHeaderScrollAndClaimButtons) {
    // 64 finished levels are six full steps and 4 of the seventh, so the header stands between 6
    // and 7 with its bar at 40.
    store().setInt(LayerMonthlySuccess::kFinishedKey, 64);
    auto* pass = open<LayerMonthlySuccess>(LayerMonthlySuccess::kNameEntry);
    EXPECT_EQ(labelText(childByEntry(pass->header, 250)), "4/10");
    EXPECT_FLOAT_EQ(barPercent(childByEntry(pass->header, 176)), 40);
    EXPECT_EQ(labelText(textChild(childByEntry(pass->header, 707))), "6");
    EXPECT_EQ(labelText(textChild(childByEntry(pass->header, 708))), "7");
    auto* list = dynamic_cast<ui::ScrollView*>(pass->stepList);
    ASSERT_NE(list, nullptr);
    // The list opens scrolled on towards the reached steps, and so it is moved back before row 0
    // is tapped below.
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, -3096);

    // Without VIP the VIP buttons of reached steps open the offer.
    EXPECT_TRUE(pass->steps[5].vipButton->isVisible());
    EXPECT_FALSE(pass->steps[6].vipButton->isVisible());
    EXPECT_EQ(labelText(textChild(pass->steps[0].vipButton)), getStringById(133));
    list->setInnerContainerPosition(Vec2(0, -3828 + 500));  // row 0 in view
    ASSERT_TRUE(tapNode(pass->steps[0].vipButton));
    EXPECT_NE(child<ReferMonthlyDigestUnlock>(), nullptr);
    // The tap led to the offer and paid nothing.
    EXPECT_EQ(owned(33), 0);

    // A purchase: the offer goes, the pass turns VIP, the confirmation comes.
    bought(LayerMonthlySuccess::kProduct);
    advance(1.0);
    EXPECT_EQ(child<ReferMonthlyDigestUnlock>(), nullptr);
    EXPECT_NE(child<LayerBuyCommpleteYipCheckpoint>(), nullptr);
    // The pass was open all along and has been refreshed in place: the buy button is gone and the
    // button of row 0 has changed its text from offer to claim.
    EXPECT_FALSE(pass->buyButton->isVisible());
    EXPECT_EQ(labelText(textChild(pass->steps[0].vipButton)), getStringById(144));
    // The confirmation is taken away, so that the next tap reaches the pass below it.
    child<LayerBuyCommpleteYipCheckpoint>()->removeFromParent();

    // The VIP claim of step 1 gives 5 of each bonus through item 37.
    ASSERT_TRUE(tapNode(pass->steps[0].vipButton));
    for (int item = 33; item <= 36; ++item) EXPECT_EQ(owned(item), 5) << item;
    // A claimed step swaps its button for a tick, so it cannot be tapped a second time.
    EXPECT_FALSE(pass->steps[0].vipButton->isVisible());
    EXPECT_TRUE(pass->steps[0].vipTick->isVisible());
    EXPECT_NE(child<LayerToeCompileItems>(), nullptr);
}

TEST_F(PassTest, MonthlyOfferSummaries) {
    using Summary = std::map<int, int>;
    // true sums up the VIP rewards of the steps reached so far, false those still to come. With
    // nothing finished the first is empty and the second holds the whole track.
    EXPECT_EQ(ReferMonthlyDigestUnlock::summary(true), Summary{});
    EXPECT_EQ(ReferMonthlyDigestUnlock::summary(false), (Summary{{0, 10},
                                                                 {1, 10},
                                                                 {2, 10},
                                                                 {3, 10},
                                                                 {4, 15},
                                                                 {5, 10},
                                                                 {6, 10},
                                                                 {14, 120000},
                                                                 {33, 55},
                                                                 {34, 55},
                                                                 {35, 30},
                                                                 {36, 30}}));
    store().setInt(LayerMonthlySuccess::kFinishedKey, 50);
    // Five steps are reached. Items with nothing to show are left out of the map, not listed as 0,
    // which is why 3 to 6 are missing here.
    EXPECT_EQ(ReferMonthlyDigestUnlock::summary(true),
              (Summary{{0, 5}, {1, 5}, {2, 5}, {14, 20000}, {33, 5}, {34, 5}, {35, 5}, {36, 5}}));
    // Both parts together must give the full track again: for item 14, 20000 + 100000 = 120000,
    // and for item 33, 5 + 50 = 55.
    EXPECT_EQ(ReferMonthlyDigestUnlock::summary(false), (Summary{{0, 5},
                                                                 {1, 5},
                                                                 {2, 5},
                                                                 {3, 10},
                                                                 {4, 15},
                                                                 {5, 10},
                                                                 {6, 10},
                                                                 {14, 100000},
                                                                 {33, 50},
                                                                 {34, 50},
                                                                 {35, 25},
                                                                 {36, 25}}));
}

TEST_F(PassTest, MonthlyOfferFillsItsSlotsAndShowsTheTooltipByTag) {
    auto* offer = open<ReferMonthlyDigestUnlock>(2837);
    Node* toCome = childByEntry(panelOf(offer), ReferMonthlyDigestUnlock::kToComeEntry);
    ASSERT_NE(toCome, nullptr);
    // The whole track is still to come, which is 12 kinds of item: 11 fill the numbered slots and
    // the coins have a node of their own.
    for (int k = 0; k < 11; ++k) EXPECT_EQ(toCome->getChildByName("Node_" + std::to_string(k))->getChildrenCount(), 1u);
    EXPECT_EQ(toCome->getChildByName("Node")->getChildrenCount(), 1u);  // the coins
    // Nothing is finished, so the side for unlocked rewards stays empty.
    EXPECT_EQ(childByEntry(panelOf(offer), ReferMonthlyDigestUnlock::kUnlockedEntry)
                  ->getChildByName("Node_0")
                  ->getChildrenCount(),
              0u);
    // Slot 8 holds item 34.
    Node* icon = toCome->getChildByName("Node_8")->getChildren().front();
    // The button's tag is 100 plus the item number, and it alone picks the tooltip text: 134 leads
    // to text 74.
    Node* bonusButton = icon->getChildByTag(134);
    ASSERT_NE(bonusButton, nullptr);
    ASSERT_TRUE(tapNode(bonusButton));
    EXPECT_EQ(offer->tooltipText->getString(), getStringById(74));
    advance(0.3);
    EXPECT_FLOAT_EQ(offer->tooltip->getScale(), 1.0f);
    // The tooltip goes away by itself; 2.6 s after the tap it is back at scale 0.
    advance(2.3);
    EXPECT_FLOAT_EQ(offer->tooltip->getScale(), 0.0f);
    EXPECT_EQ(ReferMonthlyDigestUnlock::tooltipRow(133), 73);
    // A tag past the four bonus items has no text of its own and gives row 0.
    EXPECT_EQ(ReferMonthlyDigestUnlock::tooltipRow(137), 0);
}
