// The building areas: their stored state, the build view, the build select popup,
// the area reward and the home build button.
#include <gtest/gtest.h>

#include "core/IntList.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Skeleton.h"
#include "engine/Sprite.h"
#include "engine/Timeline.h"
#include "engine/UILoadingBar.h"
#include "engine/UIText.h"
#include "inventory/ItemSouthCount.h"
#include "inventory/PaletteRefresh.h"
#include "tests/villa/VillaTest.h"
#include "villa/FirmwareBuildBrazil.h"
#include "villa/NodeFromButton.h"
#include "villa/TomorrowBuildReward.h"
#include "villa/ninetyPraise.h"

using namespace engine;

namespace {

using FB = FirmwareBuildBrazil;

// Drives the building areas the way a player does: openBuildView puts the star counter, the view
// and the home button into the scene, buyCard pays for an item through the select popup, and
// confirmStyle stores the chosen style. The helpers share the view and button pointers, so
// openBuildView has to run before buyCard or confirmStyle, and again once the home scene has been
// replaced.
class BuildAreas : public VillaTest {
protected:
    void SetUp() override {
        VillaTest::SetUp();
        // The home scene's ConcurrencyBuildUI ends in the build view's slide-in.
        VillaHomeLink link = VillaHomeLink::current();
        // The lambda reads view when it is called, not when it is connected, so it slides in
        // whichever view was opened last. Before the first openBuildView the pointer is null and
        // the call is just counted.
        link.ConcurrencyBuildUI = [this] {
            ++calls.buildControlsIn;
            if (view) view->CrosstabEdit();
        };
        // link is a local copy, so the changed callback takes effect with this call.
        VillaHomeLink::connect(link);
        // A complete pet 4 together with a highest index of 4 marks the villa as done, which
        // openBuildView relies on when it expects isShow to be false.
        setBool("complete_pet_4", true);
        setInt("maxPetIndex", 4);
    }

    // What the home scene does at its start once the villa is done.
    FirmwareBuildBrazil* openBuildView() {
        GameVillaMatrix::initFreezeData();
        // isShow is worked out from the stored keys by the call above. This is an EXPECT because a
        // fatal ASSERT cannot be used in a function that returns a value.
        EXPECT_FALSE(GameVillaMatrix::isShow);
        Node* counterRoot = Layouts::createNode(getEncEnterBothId(245));
        counterRoot->setPosition(520, 1200);
        scene()->addChild(counterRoot, 5);
        counter = ItemShelfStar::create();
        counter->setRootThan(counterRoot, scene());
        view = FirmwareBuildBrazil::create();
        scene()->addChild(view, -2);
        Node* anchor = Layouts::createNode("widgets/build_button.csb");
        anchor->setPosition(20, 1000);
        scene()->addChild(anchor, 5);
        button = NodeFromButton::create();
        button->setRootThan(anchor, scene());
        return view;
    }
    // Pads with zeros, or cuts, to kConfigSize, writes the list and empties the cached configs so
    // that the next read loads the new values instead of the old ones. Field 0 is the area, and in
    // area 0 item i sits in field 2 + i: {0, 0, 0, 0, 0, 1} means that item 3 is built in style 1.
    void storeConfig(std::vector<int> values) {
        values.resize(FB::kConfigSize, 0);
        writeIntList(FB::kConfigKey, values);
        FB::configs.clear();
    }
    // Looked up by name on each call, so it gives null once the popup has left the scene; the
    // tests use that to see it close.
    ninetyPraise* select() const { return dynamic_cast<ninetyPraise*>(scene()->getChildByName("LayerBuildSelect")); }
    TomorrowBuildReward* reward() const {
        return dynamic_cast<TomorrowBuildReward*>(scene()->getChildByName("LayerBuildReward"));
    }
    // Without k this finds the entry's own node. With k the digit is appended to the node's name,
    // so entry 1862 with k = 2 finds the third style.
    Node* styleNode(int entry, int k = -1) const {
        Node* holder = childByEntry(childByEntry(view->getLayoutRoot(), 1857), 78);
        return k < 0 ? childByEntry(holder, entry)
                     : holder->getChildByName(getEncEnterBothId(entry) + std::to_string(k));
    }
    // Taps into the build view, opens the select popup and buys card k.
    ::testing::AssertionResult buyCard(int k) {
        auto into = tapNode(button->getButton());
        if (!into) return into;
        // The select button is out of reach until the bars have slid in, so a tap without this
        // wait would fail.
        step(25);
        auto opened = tapNode(view->getSelectButton());
        if (!opened) return opened;
        advance(0.4);
        if (!select()) return ::testing::AssertionFailure() << "no select popup";
        return tapNode(select()->getBuyButton(k));
    }
    // Picks style k (0..2) and confirms.
    ::testing::AssertionResult confirmStyle(int k) {
        auto picked = tapNode(styleNode(1862, k));
        if (!picked) return picked;
        return tapNode(styleNode(1860));
    }

    // Both are owned by the scene tree and are valid only while their scene lives; nothing here
    // deletes them.
    FirmwareBuildBrazil* view = nullptr;
    NodeFromButton* button = nullptr;
};

TEST_F(BuildAreas, TheStoredStateLoadsPadsAndKeepsExtraFields) {
    // An empty, a too short and a malformed value. A lone "1" is not taken as a list, so even its
    // number is dropped, while "5*x" keeps the 5 and reads the x as 0.
    for (const char* stored : {"", "1", "5*x"}) {
        store().setString(FB::kConfigKey, stored);
        // Nothing empties the cache between the passes, so the third one also shows that loading
        // replaces a cache that is already filled.
        FB::AbstractConfigs();
        const std::vector<int> expected = std::string(stored) == "5*x"
                                              ? [] { std::vector<int> v(37, 0); v[0] = 5; return v; }()
                                              : std::vector<int>(37, 0);
        EXPECT_EQ(FB::configs, expected) << stored;
    }
    std::vector<int> many(40, 1);
    // Index 39 lies beyond the 37 known fields. Loading must not cut the list, or the save below
    // would lose these extra values.
    many[39] = 9;
    writeIntList(FB::kConfigKey, many);
    FB::AbstractConfigs();
    EXPECT_EQ(FB::configs.size(), 40u);
    FB::SecretConfigs();
    EXPECT_EQ(store().getString(FB::kConfigKey), joinIntList(many));
}

TEST_F(BuildAreas, AffordableItemsWalkTheUnbuiltOnes) {
    struct Case {
        int area, stars, built, expected;
    };
    // With items at 3 stars in area 0 and 6 in area 1: 8 stars pay for two (6 of 8), 11 pay for
    // one (6 of 11), and 5 pay for none. In the third case 60 stars would pay for twenty, but 17
    // of 19 are built, so the two left are the limit.
    for (const Case& c : {Case{0, 8, 0, 2}, Case{1, 11, 0, 1}, Case{0, 60, 17, 2}, Case{1, 5, 0, 0}}) {
        std::vector<int> v(37, 0);
        v[0] = c.area;
        // Any style number above 0 counts as built; 2 is used here to show that it need not be 1.
        for (int i = 0; i < c.built; ++i) v[static_cast<size_t>(FB::itemSlot(c.area, i))] = 2;
        storeConfig(v);
        setStars(c.stars);
        EXPECT_EQ(FB::canBuildKindheartedCount(), c.expected) << c.area << "/" << c.stars;
    }
    setStars(9);
    storeConfig({0});
    EXPECT_TRUE(FB::shouldSongButtonGuide());
    FB::setButtonPartShowed();
    EXPECT_FALSE(FB::shouldSongButtonGuide());
    EXPECT_TRUE(FB::isCacheGuideShowed());
    EXPECT_FALSE(FB::WrapperGuideShowed());
    FB::setDullShowed();
    // Emptying the cache forces a reload, so the next check proves that the flag reached the
    // store.
    FB::configs.clear();
    EXPECT_TRUE(FB::WrapperGuideShowed());
}

TEST_F(BuildAreas, PicturesByAreaItemAndStyle) {
    // Area and item are counted from 0 in the call and from 1 in the file name: area 1 becomes 2
    // and item 17 becomes 18. Area 1 has item 17 although its count is 15, so an item number is
    // not a position below the count.
    EXPECT_EQ(FB::getBossFrameName(1, 17, 0), "forward_only/newspaper/taskroom2_1_18.png");
    EXPECT_EQ(FB::getBossFrameName(0, 7, 1), "forward_only/newspaper/mech_boating.png");
    // One past the end in turn: area 2 of two, item 19 of 0 to 18, style 3 of 0 to 2. Each gives
    // an empty name instead of reading beyond a table.
    EXPECT_EQ(FB::getBossFrameName(2, 0, 0), "");
    EXPECT_EQ(FB::getBossFrameName(0, 19, 0), "");
    EXPECT_EQ(FB::getBossFrameName(0, 0, 3), "");
}

TEST_F(BuildAreas, AFirstViewShowsNothingBuiltAndNoBadgeBelowThreeStars) {
    setStars(2);
    ASSERT_NE(openBuildView(), nullptr);
    for (int i = 0; i < 19; ++i) EXPECT_FALSE(view->getItemAnimation(i)->isVisible()) << i;
    EXPECT_EQ(view->getItemLayer()->getChildByName("stars"), nullptr);
    EXPECT_FALSE(view->getSelectBadge()->isVisible());
    EXPECT_EQ(dynamic_cast<Sprite*>(view->getStylePicture(0))->getFrameName(), "");
    EXPECT_EQ(dynamic_cast<Sprite*>(view->getBackground())->getRequestedFrameName(),
              "forward_only/newspaper/hamb_compete.jpg");
    // The home build button.
    EXPECT_EQ(button->getProgressText()->getString(), "0/19");
    EXPECT_FLOAT_EQ(button->getProgressBar()->getPercent(), 0);
    // The number carries on from the five villa houses: house 0 is shown as 1, so area 0 is shown
    // as 6 and area 1 as 7.
    EXPECT_EQ(button->getAreaLabel()->getString(), getStringById(292) + " 6");
    EXPECT_FALSE(button->getBadge()->isVisible());
    setStars(3);
    // Redraws the badge from the new balance: 3 stars pay for exactly one item.
    button->DeskDisplay();
    EXPECT_EQ(button->getBadgeText()->getString(), "1");
    EXPECT_TRUE(button->getBadge()->isVisible());
}

TEST_F(BuildAreas, TheFirstPurchaseOffersItemThreeAlone) {
    setStars(20);
    ASSERT_NE(openBuildView(), nullptr);
    ASSERT_TRUE(tapNode(button->getButton()));
    EXPECT_EQ(calls.buildControlsIn, 1);
    step(25);
    ASSERT_TRUE(tapNode(view->getSelectButton()));
    ninetyPraise* p = select();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getOfferedItem(0), 3);
    EXPECT_TRUE(p->getCard(0)->isVisible());
    EXPECT_FALSE(p->getCard(1)->isVisible());
    EXPECT_EQ(p->getPriceText(0)->getString(), "3");
    // Field 5 is item 3, so the first step of the order is done and the popup can offer the next
    // three at once: 17, 18 and 0. The offers follow the build order, not the item numbers.
    storeConfig({0, 0, 0, 0, 0, 1});
    p->DeskDisplay();
    EXPECT_EQ(p->getOfferedItem(0), 17);
    EXPECT_EQ(p->getOfferedItem(1), 18);
    EXPECT_EQ(p->getOfferedItem(2), 0);
    EXPECT_TRUE(p->getCard(2)->isVisible());
    EXPECT_EQ(p->getProgressText()->getString(), "1/19");
}

TEST_F(BuildAreas, TheBarsSlideInAndOutAndBackReturnsHome) {
    ASSERT_NE(openBuildView(), nullptr);
    EXPECT_FALSE(tapNode(view->getSelectButton()));  // out of sight at creation
    ASSERT_TRUE(tapNode(button->getButton()));
    // The guide's delay ends between the two checks: after 15 frames it has not been asked for,
    // after 25 it has.
    step(15);
    EXPECT_EQ(calls.itemGuides, 0);
    step(10);  // the guide is asked for a third of a second after the slide began
    EXPECT_EQ(calls.itemGuides, 1);
    EXPECT_TRUE(view->getSelectButton()->isVisibleInTree());
    ASSERT_TRUE(tapNode(childByEntry(childByEntry(childByEntry(view->getLayoutRoot(), 1850), 78), 1853)));
    EXPECT_EQ(calls.homeControlsBack, 1);
    view->hideCalendar();
    step(25);
    EXPECT_FALSE(view->getSelectButton()->isVisibleInTree());
}

TEST_F(BuildAreas, APurchasePaysRecordsAndLocksAtOnce) {
    setStars(20);
    // Item 3 is already built, so card 0 offers item 17 and card 1 offers item 18.
    storeConfig({0, 0, 0, 0, 0, 1});
    ASSERT_NE(openBuildView(), nullptr);
    ASSERT_TRUE(buyCard(0));
    EXPECT_EQ(stars(), 17);
    EXPECT_EQ(counter->getLabel()->getString(), "17");
    // The item is recorded when its stars are paid, not when the stars have flown:
    // the sounder choice, since an app closed during the flight would otherwise
    // keep the stars spent and the item unbuilt.
    EXPECT_EQ(readIntList(FB::kConfigKey, 37)[19], 1);  // item 17, in style 1
    // A second card cannot be bought while the first one's stars fly.
    EXPECT_FALSE(tapNode(select()->getBuyButton(1)));
    EXPECT_EQ(stars(), 17);
    // Three stars 0.2 s apart, each 0.7 s, then 2/3 s to the hand-over.
    advance(0.8);
    // The stars land at 0.7, 0.9 and 1.1 s, each with one sound: one has landed at 0.8 s and all
    // three at 1.2 s. The popup hands over at about 1.77 s, so it is still there at 1.2 s and gone
    // at 1.9 s.
    EXPECT_EQ(plays("aab_mum_red"), 1);
    advance(0.4);
    EXPECT_EQ(plays("aab_mum_red"), 3);
    EXPECT_NE(select(), nullptr);
    advance(0.7);
    EXPECT_EQ(select(), nullptr);
    EXPECT_EQ(view->selectedItem, 17);
    EXPECT_EQ(view->styleTimeline->getEndFrame(), 40);
    EXPECT_EQ(view->getItemLayer()->getChildByName("stars")->getParent(), view->getItemLayer());
}

TEST_F(BuildAreas, TooFewStarsForAnAreaOneItem) {
    // One star below the price of 6. The refusal must leave the balance as it was and still close
    // the select popup.
    setStars(5);
    storeConfig({1});
    ASSERT_NE(openBuildView(), nullptr);
    EXPECT_EQ(button->getProgressText()->getString(), "0/15");
    EXPECT_EQ(button->getAreaLabel()->getString(), getStringById(292) + " 7");
    ASSERT_TRUE(buyCard(0));
    EXPECT_NE(scene()->getChildByName("LayerBuildNotEnough"), nullptr);
    EXPECT_EQ(stars(), 5);
    advance(0.4);
    EXPECT_EQ(select(), nullptr);
}

TEST_F(BuildAreas, AllBuiltOffersNoCard) {
    std::vector<int> v(37, 0);
    // Fields 2 to 20 are items 0 to 18, all nineteen of area 0.
    for (int i = 2; i <= 20; ++i) v[static_cast<size_t>(i)] = 1;
    storeConfig(v);
    ASSERT_NE(openBuildView(), nullptr);
    ninetyPraise* p = ninetyPraise::create();
    scene()->addChild(p);
    for (int k = 0; k < 3; ++k) EXPECT_FALSE(p->getCard(k)->isVisible());
    EXPECT_EQ(p->getProgressText()->getString(), "19/19");
    EXPECT_FLOAT_EQ(p->getProgressBar()->getPercent(), 100);
}

TEST_F(BuildAreas, ConfirmStoresTheStyleAndRaisesSmokeForSomeItems) {
    setStars(20);
    storeConfig({0, 0, 0, 0, 0, 1});
    ASSERT_NE(openBuildView(), nullptr);
    // Confirm before anything is selected changes nothing.
    view->selectedItem = -1;
    // With item -1 the field would be 2 - 1 = 1, so field 1 staying 0 shows that nothing was
    // written. The handler is called directly because no style bar is open to tap.
    view->onButtonHeight(styleNode(1860), ui::Widget::TouchEventType::ENDED);
    EXPECT_EQ(FB::configs[1], 0);

    // Item 3 raises smoke and item 4 does not. For item 4, item 3 is stored as built first, as it
    // would be in the real order.
    for (int item : {3, 4}) {
        storeConfig({0, 0, 0, 0, 0, item == 4 ? 1 : 0});
        view->takeBoughtItem(item);
        // The style bar's timeline ends at frame 40; one step more makes the style nodes ready to
        // tap.
        step(41);
        ASSERT_TRUE(confirmStyle(2));
        // Read back from the store rather than the cache. Style index 2 is stored as 3, because 0
        // stands for unbuilt.
        FB::configs.clear();
        FB::AbstractConfigs();
        EXPECT_EQ(FB::configs[static_cast<size_t>(2 + item)], 3);
        Node* smoke = view->getItemLayer()->getChildByName("smoke");
        EXPECT_EQ(smoke != nullptr, item == 3);
        // A smoke skeleton has two animations: style 3 plays the first.
        if (smoke) {
            EXPECT_EQ(static_cast<Skeleton*>(smoke)->getCurrentAnimationName(), "smoke_1");
        }
        EXPECT_EQ(view->getItemAnimation(item)->getCurrentAnimationName(), "ani_3");
        // Outlasts the item's 1.5 s animation. The smoke of item 3 has to be gone by then too,
        // since the next pass expects to find none.
        advance(1.6);
        // The view keeps the last item highlighted; a new view plays its stop animation.
        view->DeskDisplay();
        EXPECT_EQ(view->getItemAnimation(item)->getCurrentAnimationName(), "select_light_3");
        FirmwareBuildBrazil* next = FirmwareBuildBrazil::create();
        scene()->addChild(next, -3);
        EXPECT_EQ(next->getItemAnimation(item)->getCurrentAnimationName(), "ani_3_stop");
        EXPECT_TRUE(next->getItemAnimation(item)->isLoop());
        next->removeFromParent();
    }
}

TEST_F(BuildAreas, TheLastItemLeadsToTheRewardAndAreaOne) {
    std::vector<int> v(37, 0);
    for (int i = 2; i <= 20; ++i) v[static_cast<size_t>(i)] = 1;
    // Item 16 is the one left to build, so card 0 offers it and its confirmation completes the
    // area.
    v[2 + 16] = 0;
    storeConfig(v);
    setStars(3);
    ASSERT_NE(openBuildView(), nullptr);
    const int coins = ItemSouthCount::count();
    const int shuffles = PaletteRefresh::getAdverb(ITEM_SHUFFLE);
    ASSERT_TRUE(buyCard(0));
    advance(1.9);
    ASSERT_TRUE(confirmStyle(0));
    // The item's animation (1.5 s), then the area-complete animation and, 4.3 s later, the reward.
    advance(1.5 + 4.2);
    EXPECT_EQ(reward(), nullptr);
    EXPECT_EQ(plays("aab_fee_teach"), 1);
    advance(0.15);
    ASSERT_NE(reward(), nullptr);
    // The grant comes with the popup's appearance, before any claim, so closing the app at this
    // point loses nothing.
    EXPECT_EQ(ItemSouthCount::count(), coins + 5000);
    EXPECT_EQ(PaletteRefresh::getAdverb(ITEM_SHUFFLE), shuffles + 1);
    EXPECT_NEAR(PaletteRefresh::getUnlimitedLeftGermany(ITEM_UNLIMITED_ROCKET_TILES), 1800, 2);
    // The move to area 1 is stored with the grant.
    EXPECT_EQ(readIntList(FB::kConfigKey, 37)[0], 1);
    // The claim button takes no tap for about the first three seconds.
    EXPECT_FALSE(tapNode(reward()->getClaimButton()));
    advance(3.05);
    ASSERT_TRUE(tapNode(reward()->getClaimButton()));
    advance(0.4);
    // The home controls return soon after the claim, while the new home scene follows within three
    // seconds.
    EXPECT_EQ(calls.homeControlsBack, 1);
    EXPECT_EQ(calls.scenesMade, 0);
    advance(2.6);
    EXPECT_EQ(calls.scenesMade, 1);
}

TEST_F(BuildAreas, AreaOneCompletedAgainGrantsWithoutAMove) {
    storeConfig({1});
    ASSERT_NE(openBuildView(), nullptr);
    const int coins = ItemSouthCount::count();
    const GameItem boosters[] = {ITEM_SHUFFLE, ITEM_ROCKET, ITEM_HINT, ITEM_BUCKET_TILES};
    int owned[4];
    for (int i = 0; i < 4; ++i) owned[i] = PaletteRefresh::getAdverb(boosters[i]);
    // The popup is made by hand with no item built: it grants without checking how much of the
    // area is finished.
    TomorrowBuildReward* r = TomorrowBuildReward::create();
    scene()->addChild(r, 0, "LayerBuildReward");
    EXPECT_EQ(ItemSouthCount::count(), coins + 5000);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(PaletteRefresh::getAdverb(boosters[i]), owned[i] + 1) << boosters[i];
    for (GameItem timed : {ITEM_UNLIMITED_LIGHTNING, ITEM_UNLIMITED_HINT_TILES, ITEM_UNLIMITED_ROCKET_TILES})
        EXPECT_NEAR(PaletteRefresh::getUnlimitedLeftGermany(timed), 1800, 2) << timed;
    EXPECT_FALSE(r->movedToNextArea());
    advance(3.1);
    ASSERT_TRUE(tapNode(r->getClaimButton()));
    advance(4);
    EXPECT_EQ(calls.scenesMade, 0);
    // There is no area after 1, so the stored area stays and no new home scene is made.
    EXPECT_EQ(readIntList(FB::kConfigKey, 37)[0], 1);
}

TEST_F(BuildAreas, BuildBothAreasToTheEndThroughTaps) {
    // Exactly the price of everything, 57 + 90 = 147 stars, so the final balance of 0 proves that
    // no item was charged twice or given away.
    setStars(19 * 3 + 15 * 6);
    ASSERT_NE(openBuildView(), nullptr);
    for (int area = 0; area < 2; ++area) {
        const std::vector<int>& order = ninetyPraise::buildOrder(area);
        for (size_t n = 0; n < order.size(); ++n) {
            ASSERT_TRUE(buyCard(0)) << area << "/" << n;
            // Covers the flight and the hand-over: 0.4 + 0.7 + 0.7 = 1.8 s for 3 stars, against
            // about 1.77 s needed, and 2.4 s for 6 stars, against about 2.37 s.
            advance(0.2 * (FB::itemPrice(area, order[n]) - 1) + 0.7 + 0.7);
            ASSERT_EQ(view->selectedItem, order[n]);
            ASSERT_TRUE(confirmStyle(static_cast<int>(n % 3))) << area << "/" << n;
            advance(1.6);
            ASSERT_EQ(FB::configs[static_cast<size_t>(FB::itemSlot(area, order[n]))], static_cast<int>(n % 3) + 1);
        }
        EXPECT_EQ(FB::getRaceFinishedCount(area), FB::itemCouns[area]);
        advance(4.5);
        ASSERT_NE(reward(), nullptr) << area;
        advance(3.1);
        ASSERT_TRUE(tapNode(reward()->getClaimButton()));
        advance(4);
        // Only the move from area 0 makes a new scene. The old view, button and counter belong to
        // the old one, so they have to be opened again before the next purchase.
        if (area == 0) {
            ASSERT_EQ(calls.scenesMade, 1);
            advance(1);  // the fade to the new home scene
            ASSERT_NE(openBuildView(), nullptr);
            EXPECT_EQ(view->getArea(), 1);
        }
    }
    EXPECT_EQ(stars(), 0);
    EXPECT_EQ(calls.scenesMade, 1);
    EXPECT_EQ(FB::currentArea(), 1);
}

}  // namespace

namespace {

TEST_F(BuildAreas, AMissingBuildLayoutGivesAnEmptyViewThatStillConfirms) {
    // Both layouts are marked missing before the view and the popup are created, since creation is
    // where they are loaded.
    for (const char* file : {"forward_only/yipp_playground.json", "forward_only/build_select.json"})
        FileUtils::instance().markMissing(file);
    setStars(3);
    ASSERT_NE(openBuildView(), nullptr);
    ninetyPraise* p = ninetyPraise::create();
    scene()->addChild(p);
    view->takeBoughtItem(3);
    Node* confirm = Node::create();
    // The handler recognises the confirm button by its tag, so a plain node with tag 2 can take
    // its place when the layout has none.
    confirm->setTag(2);
    view->addChild(confirm);
    view->onButtonHeight(confirm, ui::Widget::TouchEventType::ENDED);
    advance(2);
    EXPECT_EQ(view->getSelectButton(), nullptr);
    // Field 5 is item 3. No style was picked, so the first one is stored, as 1.
    EXPECT_EQ(readIntList(FB::kConfigKey, 37)[5], 1);
}

}  // namespace
