// Rotating sales: the start rule run when the home icon is bound, the choice of
// the least-shown offer, the popup queue's one showing, and the icon's picture,
// countdown and tap.
#include <algorithm>
#include <string>
#include <vector>

#include "core/TimedEvent.h"
#include "home/InteroperabilityLevelCard.h"
#include "sales/SalesBreadHeavily.h"
#include "sales/SalesMagicWsdl.h"
#include "tests/sales/SalesTest.h"

using namespace engine;

namespace {

class RotatingSalesTest : public SalesTest {
protected:
    void SetUp() override {
        SalesTest::SetUp();
        // Level 19 is the first at which a sale may start; the table of the start rule goes one
        // level below it.
        setLevel(19);
    }

    // A home visit: the icon bound to a fresh anchor, as the home scene does.
    SalesBreadHeavily* visitHome() {
        // The member moves on to the newest visit, so button() and countdown() read the icon bound
        // last. Binding also runs the start rule, so stored ends and counts must be set before
        // this call.
        anchor = anchorFrom(SalesBreadHeavily::kTimelineEntry);
        SalesBreadHeavily* icon = SalesBreadHeavily::create();
        icon->setRootThan(anchor, base);
        return icon;
    }
    Node* button() const { return childByEntry(anchor, 56); }
    std::string countdown() const { return textOf(textChild(childByEntry(button(), 18))); }
    // Gives the index of the one visible picture, -1 when none is visible and -2 when several are,
    // so two pictures shown at once can't pass for a right answer.
    int visiblePicture() const {
        int shown = -1;
        for (int i = 0; i < 4; ++i)
            if (childByEntry(button(), 1449 + i)->isVisible()) shown = shown == -1 ? i : -2;
        return shown;
    }

    static int storedEnd() { return timed_event::readEndTime(SalesMagicWsdl::kEndKey); }
    void setEnd(int end) { store().setDouble(SalesMagicWsdl::kEndKey, end); }
    void setCounts(const std::vector<int>& counts) {
        for (size_t t = 0; t < counts.size(); ++t) store().setInt("sales_show_times" + std::to_string(t), counts[t]);
    }
    // A count that was never written reads as 0, the same as an offer that has not been shown yet.
    int count(int t) const { return store().getInt("sales_show_times" + std::to_string(t), 0); }
    int showLayerPosts() const {
        std::vector<std::string> names = postedNames();
        return static_cast<int>(std::count(names.begin(), names.end(), "show_layer"));
    }

    Node* anchor = nullptr;
};

}  // namespace

TEST_F(RotatingSalesTest, StartRuleWhenTheHomeIsBuilt) {
    constexpr int kNone = 0x7fffffff;  // no stored end
    struct Case {
        const char* what;
        int level, endOffset;  // end relative to now
        std::vector<int> counts;
        bool starts;
        int type;
    };
    // A stored end is kept while it lies up to 1,800 seconds ahead, and after it has passed a new
    // sale needs a gap of 86,400 seconds. For the counts {2, 1, 1, 3, 1} the lowest value 1 is
    // held by types 1, 2 and 4, so type 1 is chosen.
    const Case cases[] = {
        {"level 18: nothing", 18, kNone, {}, false, 0},
        {"level 19, never a sale: type 0", 19, kNone, {}, true, 0},
        {"the least shown wins, ties to the lower type", 19, kNone, {2, 1, 1, 3, 1}, true, 1},
        {"ended 86,399 s ago: not yet", 19, -86399, {}, false, 0},
        {"ended 86,400 s ago: a new one", 19, -86400, {1, 0, 0, 0, 0}, true, 1},
        {"live sale: kept", 19, 600, {}, false, 0},
        {"end 1,800 s ahead: kept", 19, 1800, {}, false, 0},
        {"end 1,801 s ahead (clock set back): replaced", 19, 1801, {}, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setLevel(c.level);
        // The store is shared by all cases, so end, counts and shown flag are overwritten each
        // time. The flag starts at 1 so that its return to 0 proves that a new sale began.
        setEnd(0);
        setCounts(c.counts.empty() ? std::vector<int>(5, 0) : c.counts);
        store().setInt(SalesMagicWsdl::kShownKey, 1);
        if (c.endOffset != kNone) setEnd(now() + c.endOffset);
        const int endBefore = storedEnd();

        SalesBreadHeavily* icon = visitHome();
        if (c.starts) {
            EXPECT_EQ(storedEnd(), now() + 1800);
            EXPECT_EQ(SalesMagicWsdl::getTrainType(), c.type);
            const int before = c.counts.empty() ? 0 : c.counts[c.type];
            EXPECT_EQ(count(c.type), before + 1);
            EXPECT_EQ(store().getInt(SalesMagicWsdl::kShownKey, -1), 0) << "a new sale is offered again";
            EXPECT_TRUE(anchor->isVisible());
            EXPECT_EQ(countdown(), "30:00");
        } else {
            EXPECT_EQ(storedEnd(), endBefore);
            // Without a new sale the icon is visible only while the kept end is 1 to 1,800 seconds
            // ahead. The kNone value is far above that range, so it counts as hidden.
            EXPECT_EQ(anchor->isVisible(), c.endOffset > 0 && c.endOffset <= 1800);
        }
        icon->removeFromParent();
        anchor->removeFromParent();
    }
}

// Each reset picks the least shown type and raises its count by one, so equal counts give 0 to 4
// in turn. After five resets all counts are 1 and the tie goes back to type 0.
TEST_F(RotatingSalesTest, WithAllCountsEqualTheOffersComeInTurn) {
    std::vector<int> types;
    for (int i = 0; i < 6; ++i) {
        SalesMagicWsdl::reset();
        types.push_back(SalesMagicWsdl::getTrainType());
    }
    EXPECT_EQ(types, (std::vector<int>{0, 1, 2, 3, 4, 0}));
}

// The queue shows a sale once; a later visit in the same sale does not, but the
// icon opens it whenever it is tapped, also after a purchase.
TEST_F(RotatingSalesTest, QueueShowsTheSaleOnceTheIconAlways) {
    // Type 3 is the only one with a count of 0, which fixes the offer that the first visit starts.
    setCounts({1, 1, 1, 0, 1});
    visitHome();
    ASSERT_EQ(SalesMagicWsdl::getTrainType(), 3);
    ASSERT_TRUE(SalesMagicWsdl::canGate());
    SalesMagicWsdl::show();
    EXPECT_EQ(InteroperabilityLevelCard::layerToShow, ELAYER_ROTATING_SALE_3);
    EXPECT_EQ(showLayerPosts(), 1);
    EXPECT_FALSE(SalesMagicWsdl::canGate());

    advanceClock(60);
    visitHome();
    EXPECT_FALSE(SalesMagicWsdl::canGate()) << "the next visit in the same sale";
    bought(14);
    base->checkMechanismItem();
    EXPECT_TRUE(anchor->isVisible()) << "a purchase does not end the sale";
    // The purchase-complete popup is dismissed first and gets 0.4 s to close before the icon is
    // tapped.
    ASSERT_TRUE(tapNode("LayerPurchaseComplete/Bought_mega/content/panel/action_button"));
    advance(0.4);
    ASSERT_TRUE(tapNode(button()));
    EXPECT_EQ(showLayerPosts(), 2);
    EXPECT_EQ(InteroperabilityLevelCard::layerToShow, ELAYER_ROTATING_SALE_3);
    std::vector<std::string> sounds = playedPaths();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "scientist/aab_oth_follow.ogg"), sounds.end());

    // Over: the queue has nothing to show.
    advanceClock(1800);
    EXPECT_FALSE(SalesMagicWsdl::canGate());
    // Clearing the shown flag leaves the passed end as the only reason for the refusal.
    store().setInt(SalesMagicWsdl::kShownKey, 0);
    EXPECT_FALSE(SalesMagicWsdl::canGate());
}

TEST_F(RotatingSalesTest, IconPictureAndCountdown) {
    // Indexed by sale type: types 1 and 2 share picture 1, so the picture alone does not tell
    // which offer is live. The icon has to follow the stored type while it runs, since it is bound
    // only once here.
    const int pictureOfType[] = {3, 1, 1, 0, 2};
    visitHome();
    for (int type = 0; type < 5; ++type) {
        store().setInt(SalesMagicWsdl::kTypeKey, type);
        step(60);
        EXPECT_EQ(visiblePicture(), pictureOfType[type]) << "type " << type;
    }

    setEnd(now() + 65);
    step(60);
    EXPECT_EQ(countdown(), "01:05");
    // Exactly 65 seconds bring the clock to the end itself, which already counts as over.
    advanceClock(65);
    step(60);
    EXPECT_FALSE(anchor->isVisible()) << "at the end";

    // A stored type outside 0..4: picture 0, and a tap opens nothing.
    setEnd(now() + 100);
    store().setInt(SalesMagicWsdl::kTypeKey, 7);
    step(60);
    EXPECT_TRUE(anchor->isVisible());
    EXPECT_EQ(visiblePicture(), 0);
    ASSERT_TRUE(tapNode(button()));
    EXPECT_EQ(showLayerPosts(), 0);
}
