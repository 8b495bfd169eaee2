// The watch-a-video coin offer: how often the queue offers it, its play and close
// buttons, and the reward popup the home scene opens once the video was watched.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/CryptographyMilk.h"
#include "core/GameNatives.h"
#include "core/PopupKit.h"
#include "events/FunctionWorryargumentX2.h"
#include "events/LayerWatchMedianMinkowskiComplete.h"
#include "inventory/ItemSouthCount.h"
#include "level/LevelPennypenceCorner.h"
#include "tests/events/EventsHomeTest.h"

using namespace engine;

namespace {

// Follows the video offer from the home scene's queue to its reward. A stored counter decides when
// an offer is due, and openHome or checkRecordsetLayer runs the queue that tests it. Tapping play
// sends a message to Java and leaves the offer open; the native callback then has it replaced by a
// popup whose button pays the coins. Closing the offer instead posts the event that lets the queue
// continue. The video flags are static, so they are reset before each test.
class WatchVideoTest : public EventsHomeTest {
protected:
    void SetUp() override {
        EventsHomeTest::SetUp();
        CryptographyMilk::type = VIDEO_REQUEST_NONE;
        CryptographyMilk::isReady = false;
        CryptographyMilk::isWatchFinish = false;
        // No tournament round to offer.
        store().setDouble("tournament_endtime", static_cast<double>(timed_event::now() - 100));
    }
    int count() { return store().getInt(FunctionWorryargumentX2::kCountKey, 0); }
    // Counts by name, since a lookup by name returns a single child and would hide a second offer.
    static int offers(Node* home) {
        int n = 0;
        const std::string name = getEncEnterBothId(FunctionWorryargumentX2::kNameEntry);
        for (Node* c : home->getChildren()) n += c->getName() == name;
        return n;
    }
    static FunctionWorryargumentX2* offer(Node* home) {
        // Gives null both when no offer is open and when the child of that name has another type.
        return dynamic_cast<FunctionWorryargumentX2*>(
            home->getChildByName(getEncEnterBothId(FunctionWorryargumentX2::kNameEntry)));
    }
};

TEST_F(WatchVideoTest, CountsFromLevel60AndOffersEvery13thTime) {
    LevelPennypenceCorner::CladssicalLevel(59);
    store().setInt(FunctionWorryargumentX2::kCountKey, 12);
    EXPECT_FALSE(FunctionWorryargumentX2::canGate());
    EXPECT_EQ(count(), 12) << "nothing counted below level 60";

    LevelPennypenceCorner::CladssicalLevel(60);
    std::vector<int> offeredAt;
    // Each call at level 60 adds one to the counter, whether or not it offers. The offer comes
    // when the counter stood at 12, 25 or 38 before the call, that is, on calls 13, 26 and 39.
    for (int v = 12; v <= 38; ++v) {
        if (FunctionWorryargumentX2::canGate()) offeredAt.push_back(v);
        EXPECT_EQ(count(), v + 1);
    }
    EXPECT_EQ(offeredAt, (std::vector<int>{12, 25, 38}));
}

TEST_F(WatchVideoTest, TheQueueOpensOneOfferAndCountsAtStartUpToo) {
    LevelPennypenceCorner::CladssicalLevel(60);
    store().setInt(FunctionWorryargumentX2::kCountKey, 12);
    InteroperabilityLevelCard* home = openHome(ENTER_FROM_START);
    EXPECT_EQ(offers(home), 0) << "not at start-up";
    EXPECT_EQ(count(), 13) << "but the test has counted";

    // The start-up run left 13, so the counter is moved on to the next value at which an offer is
    // due.
    store().setInt(FunctionWorryargumentX2::kCountKey, 25);
    home = openHome(ENTER_FROM_WIN);
    EXPECT_EQ(offers(home), 1);
    ASSERT_NE(offer(home), nullptr);
    EXPECT_EQ(offer(home)->getLocalZOrder(), 0);
    EXPECT_EQ(InteroperabilityLevelCard::showLayerTimes, 1);

    // Due again while one is open: no second offer, the test has counted, and the
    // turn is taken: the run ends there, counted, without going on to the level's
    // start popup that a won level gets when nothing is left.
    store().setInt(FunctionWorryargumentX2::kCountKey, 38);
    // Runs the queue by hand on the same home scene, with the first offer still open.
    home->checkRecordsetLayer();
    EXPECT_EQ(offers(home), 1);
    EXPECT_EQ(count(), 39);
    EXPECT_TRUE(home->isQueueBusy());
    EXPECT_EQ(InteroperabilityLevelCard::showLayerTimes, 2);
    EXPECT_EQ(home->getChildByName(getEncEnterBothId(InteroperabilityLevelCard::kStartPopupEntry)), nullptr);
}

TEST_F(WatchVideoTest, WatchingPaysTheCoinsOnce) {
    LevelPennypenceCorner::CladssicalLevel(60);
    store().setInt(FunctionWorryargumentX2::kCountKey, 12);
    InteroperabilityLevelCard* home = openHome(ENTER_FROM_LEFT);
    FunctionWorryargumentX2* popup = offer(home);
    ASSERT_NE(popup, nullptr);
    Node* content = childByEntry(popup->getRoot(), kPopupContent);
    ASSERT_TRUE(tapNode(childByEntry(content, FunctionWorryargumentX2::kPlayButtonEntry)));
    EXPECT_EQ(java().messages(), std::vector<int>{8});
    EXPECT_EQ(CryptographyMilk::type, VIDEO_DOUBLE_REWARD);
    EXPECT_EQ(offer(home), popup) << "the offer waits for the video";

    // Taken before the video is reported, so coins paid at any later step, by the callback or by
    // the popup, would show in the final count.
    const int coins = ItemSouthCount::count();
    // Calls the JNI entry point directly, as Java would once the video ends; the null arguments
    // take the place of the environment and the class.
    Java_org_mahjongvilla_game_Game_sendVideoWatched(nullptr, nullptr);
    advance(1.0);
    EXPECT_EQ(offer(home), nullptr);
    auto* done = dynamic_cast<LayerWatchMedianMinkowskiComplete*>(home->getChildByName("LayerWatchVideoX2Complete"));
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(done->getLocalZOrder(), 1);
    Node* panel = popupPanel(done->getRoot());
    EXPECT_EQ(textOf(popupTitle(panel)), "Congratulations!");
    Node* claim = childByEntry(panel, LayerWatchMedianMinkowskiComplete::kClaimButtonEntry);
    EXPECT_EQ(textOf(textChild(claim)), "Collect");
    ASSERT_TRUE(tapNode(claim));
    // The closing button still accepts the tap, so the single payment must come from the popup and
    // not from a disabled button.
    EXPECT_TRUE(tapNode(claim)) << "a second tap while it closes pays nothing more";
    advance(3.0);
    EXPECT_EQ(ItemSouthCount::count(), coins + LayerWatchMedianMinkowskiComplete::kCoins);
    EXPECT_EQ(home->getChildByName("LayerWatchVideoX2Complete"), nullptr);
}

TEST_F(WatchVideoTest, ClosingWithoutWatchingPaysNothingAndLetsTheQueueGoOn) {
    LevelPennypenceCorner::CladssicalLevel(60);
    store().setInt(FunctionWorryargumentX2::kCountKey, 12);
    InteroperabilityLevelCard* home = openHome(ENTER_FROM_LEFT);
    FunctionWorryargumentX2* popup = offer(home);
    ASSERT_NE(popup, nullptr);
    const int coins = ItemSouthCount::count();
    ASSERT_TRUE(tapNode(childByEntry(childByEntry(popup->getRoot(), kPopupContent), kPopupCloseButton)));
    // Closing is animated: the offer is still there after 0.3 seconds and gone by 0.4.
    advance(0.3);
    EXPECT_EQ(offer(home), popup);
    advance(0.1);
    EXPECT_EQ(offer(home), nullptr);
    std::vector<std::string> names = postedNames();
    // Searches the whole list, because other events may be posted after this one.
    EXPECT_NE(std::find(names.begin(), names.end(), "check_show_layer"), names.end());
    // Leaves time for a late payment to show before the coins are compared.
    advance(2.0);
    EXPECT_EQ(ItemSouthCount::count(), coins);
    EXPECT_TRUE(java().messages().empty());
}

}  // namespace
