// The five rotating sale offers and the purchase-complete popup: what each shows,
// buying, closing (the queue's next step a third of a second later), the
// first-purchase loop, and the fulfilment of products 13 to 17.
#include <algorithm>
#include <string>
#include <vector>

#include "core/UnluckyPackage.h"
#include "engine/Timeline.h"
#include "inventory/ItemSouthCount.h"
#include "inventory/PaletteRefresh.h"
#include "sales/LayerPurchaseCube.h"
#include "sales/RotatingSaleOffers.h"
#include "tests/sales/SalesTest.h"

using namespace engine;

namespace {

// The type numbers used here are also the index into kOffers and the type the purchase-complete
// popup reports. Any number outside 0 to 3 gives the offer of type 4.
RotatingSaleOffer* makeOffer(int type) {
    switch (type) {
        case 0: return FlowerSuperSale::create();
        case 1: return YoursSalesgateGac::create();
        case 2: return LayerSalesHenMacao::create();
        case 3: return LayerSalesWildImplementPolygon::create();
        default: return DecideRoleplayFirstPurchase::create();
    }
}

// What each offer is: its home node name, opening and closing frames, buy button
// path below the root, Java code, title row and title paths.
struct Expected {
    int homeName, openEnd, closeStart, closeEnd;
    std::string buyPath;
    int code, titleRow;
    std::string labelPath, picturePath;
};
// The row number is the sale type. The codes fall by one from 67 for type 0 to 63 for type 4, and
// every closing is 20 frames long. Type 4 closes from frame 355, the same frame at which its
// opening ends.
const Expected kOffers[5] = {
    {2818, 65, 100, 120, "content/panel/action_button", 67, 0, "content/panel/title_group/title_text",
     "content/panel/title_group/title"},
    {2819, 20, 80, 100, "content/panel/action_button", 66, 5, "content/panel/title_text", "content/panel/title"},
    {2820, 20, 80, 100, "content/panel/action_button", 65, 8, "content/panel/title_text", "content/panel/title"},
    {2821, 20, 80, 100, "content/panel/action_button", 64, 11, "content/panel/title_text", "content/panel/title"},
    {2822, 355, 355, 375, "content/item_holder/buy_button", 63, 9, "content/panel/title_text", "content/panel/title"},
};

class SaleOffersTest : public SalesTest {
protected:
    // The offer of a type as the home scene opens it: under its node name.
    RotatingSaleOffer* open(int type) {
        RotatingSaleOffer* offer = makeOffer(type);
        // The node name matters: the tests find the offer by it, and they expect the fulfilment to
        // have removed the node of this name.
        base->addChild(offer, 0, getEncEnterBothId(kOffers[type].homeName));
        return offer;
    }
    // A node of a popup's layout by its path of node names below the root.
    static Node* at(PopupLayer* popup, const std::string& path) {
        // Walks down one name at a time. In "content/panel/title" the slashes at 7 and 13 give
        // "content", "panel" and then the rest, "title". A name that is not found ends the walk
        // with null.
        Node* node = popup->getRoot();
        size_t from = 0;
        while (node && from <= path.size()) {
            const size_t slash = path.find('/', from);
            node = node->getChildByName(path.substr(from, slash - from));
            if (slash == std::string::npos) break;
            from = slash + 1;
        }
        return node;
    }
    // Counts all posts of this name so far, so a test that looks for one new post has to note the
    // number beforehand.
    int posts(const std::string& name) const {
        std::vector<std::string> names = postedNames();
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }
    // Collects direct children of the scene in child order, which lets a test read the order of
    // delivery from the result.
    std::vector<LayerPurchaseCube*> completions() const {
        std::vector<LayerPurchaseCube*> out;
        for (Node* n : base->getChildren())
            if (auto* p = dynamic_cast<LayerPurchaseCube*>(n)) out.push_back(p);
        return out;
    }
};

}  // namespace

// Language 0 shows the title as a picture and language 5 as a label. The label text is compared in
// both, so it has to be filled even while it is hidden.
TEST_F(SaleOffersTest, EachOfferShowsItsTitleAndSendsItsCode) {
    for (int lang : {0, 5}) {
        RubbishSelectLang(lang);
        for (int type = 0; type < 5; ++type) {
            SCOPED_TRACE("type " + std::to_string(type) + ", language " + std::to_string(lang));
            const Expected& e = kOffers[type];
            RotatingSaleOffer* offer = open(type);
            // Read before any frame runs, because the offer of type 4 changes to its loop once the
            // opening is over.
            EXPECT_EQ(offer->getTimeline()->getEndFrame(), e.openEnd);
            EXPECT_EQ(at(offer, e.picturePath)->isVisible(), lang == 0);
            Node* label = at(offer, e.labelPath);
            EXPECT_EQ(label->isVisible(), lang != 0);
            EXPECT_EQ(textOf(label), UnluckyPackage::getString("tavix_sales.csv", e.titleRow));

            ASSERT_TRUE(tapNode(at(offer, e.buyPath)));
            EXPECT_EQ(java().messages().back(), e.code);
            advance(0.5);
            EXPECT_EQ(offer->getParent(), base) << "buying leaves the offer open";
            offer->removeFromParent();
        }
    }
}

TEST_F(SaleOffersTest, OfferTexts) {
    RubbishSelectLang(5);
    // type, path below the root, row of "tavix_sales.csv", lines (0: one piece)
    struct Case {
        int type;
        std::string path;
        int row, lines;
    };
    // A line count above 0 means that the row is broken into that many lines before it is shown,
    // and 0 means that it is shown as stored. Several offers share a row: 1 is used by types 0, 2
    // and 4, and 7 by types 1 and 3.
    const Case cases[] = {
        {0, "content/panel/offer_text", 2, 2},       {0, "content/panel/value_group/value_text", 1, 0},
        {1, "content/panel/offer_text", 6, 2},       {1, "content/panel/offer_note", 7, 0},
        {2, "content/panel/value_text", 1, 0},       {3, "content/panel/offer_text", 12, 1},
        {3, "content/panel/offer_note", 7, 0},       {4, "content/panel/offer_text", 10, 1},
        {4, "content/first_value/value_text", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + " " + c.path);
        RotatingSaleOffer* offer = open(c.type);
        const std::string row = UnluckyPackage::getString("tavix_sales.csv", c.row);
        // An empty row would match an empty label, so the comparison below would prove nothing
        // without this check.
        ASSERT_FALSE(row.empty());
        EXPECT_EQ(textOf(at(offer, c.path)), c.lines > 0 ? DifficultLongStringToMainland(row, c.lines) : row);
        offer->removeFromParent();
    }
}

// The closing lasts 20 frames, a third of a second at 60 frames per second. After 0.3 s, or 18
// frames, the offer is still there and nothing is posted; 0.05 s later both the removal and the
// single post have happened.
TEST_F(SaleOffersTest, CloseRunsTheQueueAThirdOfASecondLater) {
    for (int type = 0; type < 5; ++type) {
        SCOPED_TRACE("type " + std::to_string(type));
        const Expected& e = kOffers[type];
        RotatingSaleOffer* offer = open(type);
        advance(0.5);
        const int before = posts("check_show_layer");
        ASSERT_TRUE(tapNode(offer->getRoot()->getChildByName("content")->getChildByName("panel")->getChildByName(
            getEncEnterBothId(kPopupCloseButton))));
        EXPECT_EQ(offer->getTimeline()->getStartFrame(), e.closeStart);
        EXPECT_EQ(offer->getTimeline()->getEndFrame(), e.closeEnd);
        advance(0.3);
        EXPECT_EQ(posts("check_show_layer"), before);
        EXPECT_EQ(sceneChild(e.homeName), offer);
        advance(0.05);
        EXPECT_EQ(posts("check_show_layer"), before + 1);
        EXPECT_EQ(sceneChild(e.homeName), nullptr);
    }
}

// The opening runs to frame 355, so it is still playing after 354 steps and has given way to the
// loop after 356. The loop from 115 to 355 takes 240 frames, or 4 s, so the 10 s at the end cover
// two and a half rounds.
TEST_F(SaleOffersTest, FirstPurchaseOfferLoopsAfterItsOpening) {
    RotatingSaleOffer* offer = open(4);
    step(354);
    EXPECT_FALSE(offer->getTimeline()->isLoop());
    step(2);
    Timeline* timeline = offer->getTimeline();
    EXPECT_TRUE(timeline->isLoop());
    EXPECT_EQ(timeline->getStartFrame(), 115);
    EXPECT_EQ(timeline->getEndFrame(), 355);
    advance(10.0);
    EXPECT_TRUE(timeline->isPlaying());
    EXPECT_EQ(timeline->getStartFrame(), 115);
}

// Each product's unit is taken and granted in the fulfilment pass: the offer is
// removed and the purchase-complete popup of its type shows the goods.
TEST_F(SaleOffersTest, FulfilmentGrantsEachProduct) {
    struct Case {
        int product;
        std::vector<int> each;  // granted count of items 0..6
        int coins, type;
    };
    // Product and type add up to 17, so product 14 belongs to type 3. Types 0 and 2 give two of
    // each item, type 1 gives two of items 3 to 6, type 3 gives eleven of item 0, and type 4 gives
    // coins only.
    const Case cases[] = {
        {17, {2, 2, 2, 2, 2, 2, 2}, 70000, 0},  {16, {0, 0, 0, 2, 2, 2, 2}, 92000, 1},
        {15, {2, 2, 2, 2, 2, 2, 2}, 12000, 2},  {14, {11, 0, 0, 0, 0, 0, 0}, 96000, 3},
        {13, {0, 0, 0, 0, 0, 0, 0}, 135000, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("product " + std::to_string(c.product));
        open(c.type);
        // Items and coins add up from case to case, so each case compares with what was held just
        // before its own purchase.
        std::vector<int> before;
        for (int item = 0; item < 7; ++item) before.push_back(PaletteRefresh::getAdverb(static_cast<GameItem>(item)));
        const int coins = ItemSouthCount::count();
        bought(c.product);
        base->checkMechanismItem();
        EXPECT_EQ(store().getInt("item_bought" + std::to_string(c.product), -1), 0);
        for (int item = 0; item < 7; ++item)
            EXPECT_EQ(PaletteRefresh::getAdverb(static_cast<GameItem>(item)), before[item] + c.each[item])
                << "item " << item;
        EXPECT_EQ(ItemSouthCount::count(), coins + c.coins);
        EXPECT_EQ(sceneChild(kOffers[c.type].homeName), nullptr) << "the offer is removed";
        // The list must hold exactly one popup before its first entry is read; a wrong count stops
        // the test here instead of reading past the end.
        ASSERT_EQ(completions().size(), 1u);
        LayerPurchaseCube* done = completions()[0];
        EXPECT_EQ(done->getName(), "LayerPurchaseComplete");
        EXPECT_EQ(done->shownType(), c.type);
        done->removeFromParent();
        // The first pass brought the stored unit count back to 0, so another pass must neither
        // grant goods nor open a popup.
        base->checkMechanismItem();
        EXPECT_TRUE(completions().empty()) << "one unit, one delivery";
    }
}

// Product 13 is bought first but 17 is delivered first, so the order comes from the pass and not
// from the purchases. Both grants arrive in the same pass, 205,000 coins together, and neither
// popup replaces the other.
TEST_F(SaleOffersTest, TwoProductsInOnePassGiveTwoPopups) {
    const int coins = ItemSouthCount::count();
    bought(13);
    bought(17);
    base->checkMechanismItem();
    EXPECT_EQ(ItemSouthCount::count(), coins + 70000 + 135000);
    std::vector<LayerPurchaseCube*> shown = completions();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0]->shownType(), 0) << "17 is delivered first";
    EXPECT_EQ(shown[1]->shownType(), 4);
}

// Unlike the five offers, this popup closes without asking the queue for its next step, so the
// number of "check_show_layer" posts must stay the same.
TEST_F(SaleOffersTest, PurchaseCompleteShowsAndClosesQuietly) {
    for (int lang : {0, 5}) {
        SCOPED_TRACE("language " + std::to_string(lang));
        RubbishSelectLang(lang);
        LayerPurchaseCube* done = LayerPurchaseCube::create(2);
        ASSERT_NE(done, nullptr);
        base->addChild(done, 0, "LayerPurchaseComplete");
        EXPECT_EQ(at(done, "content/panel/title")->isVisible(), lang == 0);
        EXPECT_EQ(at(done, "content/panel/title_text")->isVisible(), lang != 0);
        if (lang != 0) {
            EXPECT_EQ(textOf(at(done, "content/panel/title_text")), getStringById(17));
        }
        EXPECT_EQ(textOf(at(done, "content/panel/action_button/Text")), getStringById(3));

        const int before = posts("check_show_layer");
        ASSERT_TRUE(tapNode(at(done, "content/panel/action_button")));
        EXPECT_EQ(done->getTimeline()->getStartFrame(), 80);
        advance(0.4);
        EXPECT_EQ(base->getChildByName("LayerPurchaseComplete"), nullptr);
        EXPECT_EQ(posts("check_show_layer"), before);
    }
    // Type 5 is the first value above the valid range; create() answers it with null, so a caller
    // with an unchecked type has to test the result.
    EXPECT_EQ(LayerPurchaseCube::create(5), nullptr) << "no popup for a type outside 0..4";
}
