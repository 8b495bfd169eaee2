// The purchase fulfilment pass: the coin packs delivered one per pass with their
// confirmation, an open store refreshed first, units the Java side adds during a
// pass, products nothing delivers yet, one delivering row per sold product, and the
// tall-screen dialog.
#include <string>
#include <vector>

#include "core/FulfilmentSteps.h"
#include "core/GameNatives.h"
#include "core/LayerStoreWeb.h"
#include "core/Products.h"
#include "core/RulerPublicStaticShow.h"
#include "core/SceneRateDynamic.h"
#include "core/TallScreen.h"
#include "core/Texts.h"
#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/KeyValueStore.h"
#include "engine/NotificationCenter.h"
#include "engine/UIText.h"
#include "inventory/ItemSouthCount.h"
#include "journey/JourneyPackDelivery.h"
#include "merge/screens/TraceMergeVectorComplete.h"
#include "minigames/jigsaw/LayerDefinitionComplete.h"
#include "sales/LayerFlowerCoupleWashroom.h"
#include "tests/core/BaseSceneTest.h"
#include "tests/support/GameTest.h"

using namespace engine;

namespace {

class FulfilmentTest : public BaseSceneTest {
protected:
    void TearDown() override {
        ui::Text::resetMeasurer();
        GameTest::TearDown();
    }

    // As the phone's Java side reports a successful purchase.
    void bought(int p) { Java_org_mahjongvilla_game_Game_notifyItemBought(nullptr, nullptr, p); }
    int ledger(int p) const { return store().getInt(LayerStoreWeb::ledgerKey(p), 0); }
    std::vector<RulerPublicStaticShow*> dialogs() const {
        std::vector<RulerPublicStaticShow*> out;
        for (Node* n : base->getChildren())
            if (auto* d = dynamic_cast<RulerPublicStaticShow*>(n)) out.push_back(d);
        return out;
    }
    std::string body(size_t i) const {
        std::vector<RulerPublicStaticShow*> open = dialogs();
        if (i >= open.size() || !open[i]->getBodyLabel()) return "<no dialog body>";
        return open[i]->getBodyLabel()->getString();
    }
};

}  // namespace

TEST_F(FulfilmentTest, EachCoinPackGrantsItsCoinsAndShowsTheAmount) {
    const std::pair<int, int> packs[] = {{1, 15000}, {2, 50000}, {3, 100000}, {4, 220000}, {5, 600000}, {6, 1500000}};
    for (const auto& [p, coins] : packs) {
        SCOPED_TRACE("pack " + std::to_string(p));
        store().setInt("goldCount", 1000);
        bought(p);
        base->checkMechanismItem();
        EXPECT_EQ(ItemSouthCount::count(), 1000 + coins);
        EXPECT_EQ(ledger(p), 0);
        ASSERT_EQ(dialogs().size(), 1u);
        RulerPublicStaticShow* dialog = dialogs()[0];
        EXPECT_EQ(dialog->getLocalZOrder(), 10);
        EXPECT_EQ(body(0), std::to_string(coins)) << "plain digits, not the body text";
        EXPECT_FLOAT_EQ(dialog->getBodyLabel()->getScale(), 1.0f);
        ASSERT_NE(dialog->getTitleLabel(), nullptr);
        EXPECT_EQ(dialog->getTitleLabel()->getString(), "Purchase complete");
        dialog->removeFromParent();
    }
    // Nothing pending: a pass changes nothing.
    base->checkMechanismItem();
    EXPECT_EQ(ItemSouthCount::count(), 1000 + 1500000);
    EXPECT_TRUE(dialogs().empty());
}

// Of the six packs only the first pending one is delivered per pass.
TEST_F(FulfilmentTest, OneCoinPackPerPassTheFirstPendingFirst) {
    bought(5);
    bought(2);
    base->checkMechanismItem();
    EXPECT_EQ(ItemSouthCount::count(), 5000 + 50000);
    EXPECT_EQ(dialogs().size(), 1u);
    EXPECT_EQ(ledger(2), 0);
    EXPECT_EQ(ledger(5), 1);

    base->checkMechanismItem();
    EXPECT_EQ(ItemSouthCount::count(), 5000 + 50000 + 600000);
    EXPECT_EQ(dialogs().size(), 2u);
    EXPECT_EQ(body(1), "600000");
    EXPECT_EQ(ledger(5), 0);
}

// An open store shows the new balance, and it does so before the confirmation
// is built: every label's text is recorded as it is measured.
TEST_F(FulfilmentTest, AnOpenStoreShowsTheNewBalanceBeforeTheDialog) {
    store().setInt("goldCount", 1234);
    NotificationCenter::instance().postNotification("show_coins_store");
    NotificationCenter::instance().postNotification("show_coins_store");
    std::vector<LayerStoreWeb*> open;
    for (Node* n : base->getChildren())
        if (auto* s = dynamic_cast<LayerStoreWeb*>(n)) open.push_back(s);
    ASSERT_EQ(open.size(), 2u);
    auto balance = [](LayerStoreWeb* s) {
        auto* t = dynamic_cast<ui::Text*>(findByPath(s, "CoinStore/content/panel/coin_button/Text"));
        return t ? t->getString() : "<no balance label>";
    };
    EXPECT_EQ(balance(open[0]), "1,234");

    std::vector<std::string> measured;
    ui::Text::setMeasurer([&measured](const std::string& text, const std::string& font, float size) {
        measured.push_back(text);
        return ui::Text::defaultMeasure(text, font, size);
    });
    bought(1);
    base->checkMechanismItem();
    ui::Text::resetMeasurer();

    // Both stores, the one on top included.
    EXPECT_EQ(balance(open[0]), "16,234");
    EXPECT_EQ(balance(open[1]), "16,234");
    EXPECT_EQ(body(0), "15000");
    auto at = [&measured](const std::string& text) {
        for (size_t i = 0; i < measured.size(); ++i)
            if (measured[i] == text) return static_cast<int>(i);
        return -1;
    };
    ASSERT_GE(at("16,234"), 0);
    ASSERT_GE(at("15000"), 0);
    EXPECT_LT(at("16,234"), at("Purchase complete"));
    EXPECT_LT(at("16,234"), at("15000"));
}

// The Java side may count a purchase while a pass runs (here: as the coins of
// the unit being delivered are added). The pass took its unit before granting
// it, so each unit is delivered exactly once.
TEST_F(FulfilmentTest, AUnitCountedDuringThePassIsDeliveredByTheNextOnce) {
    int extra = 2;
    NotificationCenter::instance().addObserver(
        base,
        [this, &extra](Ref*) {
            if (extra-- > 0) bought(1);
        },
        "gold_count_change");
    bought(1);
    base->checkMechanismItem();
    EXPECT_EQ(ItemSouthCount::count(), 5000 + 15000);
    EXPECT_EQ(ledger(1), 1);
    base->checkMechanismItem();
    EXPECT_EQ(ItemSouthCount::count(), 5000 + 2 * 15000);
    EXPECT_EQ(ledger(1), 1);
    base->checkMechanismItem();
    base->checkMechanismItem();
    EXPECT_EQ(ItemSouthCount::count(), 5000 + 3 * 15000);
    EXPECT_EQ(ledger(1), 0);
    EXPECT_EQ(dialogs().size(), 3u);
}

// Products without a delivery here keep their units, and hold nothing else up.
TEST_F(FulfilmentTest, ProductsNothingDeliversStayInTheLedger) {
    const int waiting[] = {9};
    for (int p : waiting) store().setInt(LayerStoreWeb::ledgerKey(p), 2);
    bought(3);
    for (int pass = 0; pass < 3; ++pass) base->checkMechanismItem();
    EXPECT_EQ(ItemSouthCount::count(), 5000 + 100000);
    EXPECT_EQ(dialogs().size(), 1u);
    for (int p : waiting) EXPECT_EQ(ledger(p), 2) << "product " << p;
}

// Every product the game sells has exactly one row with a delivery, and nothing
// else has a row: a product listed twice would be delivered twice in one pass, one
// left out would wait in the ledger for ever.
TEST_F(FulfilmentTest, EverySoldProductHasOneDeliveringRow) {
    std::vector<int> rows(kLastProduct + 1, 0);
    for (const FulfilmentSteps::Step& step : FulfilmentSteps::all()) {
        EXPECT_NE(step.deliver, nullptr);
        for (int p : step.products) {
            ASSERT_TRUE(p >= kFirstProduct && p <= kLastProduct) << "product " << p;
            ++rows[static_cast<size_t>(p)];
        }
    }
    for (int p = kFirstProduct; p <= kLastProduct; ++p)
        EXPECT_EQ(rows[static_cast<size_t>(p)], isSoldProduct(p) ? 1 : 0) << "product " << p;
}

// On a tall screen the confirmation raises its layout by 80 and the store by 160.
TEST_F(FulfilmentTest, TallScreenRaisesTheDialogBy80AndTheStoreBy160) {
    for (bool tall : {false, true}) {
        SCOPED_TRACE(tall ? "tall" : "ordinary");
        Expression_18_9(tall);
        NotificationCenter::instance().postNotification("show_coins_store");
        bought(1);
        base->checkMechanismItem();
        Node* storeRoot = findByPath(base, "LayerStoreWeb/CoinStore");
        ASSERT_NE(storeRoot, nullptr);
        EXPECT_FLOAT_EQ(storeRoot->getPositionY(), tall ? 160.0f : 0.0f);
        ASSERT_EQ(dialogs().size(), 1u);
        ASSERT_NE(dialogs()[0]->getRoot(), nullptr);
        EXPECT_FLOAT_EQ(dialogs()[0]->getRoot()->getPositionY(), tall ? 80.0f : 0.0f);
        dialogs()[0]->removeFromParent();
        storeRoot->getParent()->removeFromParent();
    }
}

// The purchase pass leaves a record of the last unit it delivered under the
// completion popup's own static (the bundle, the chest kind, or the purchase code
// 50 + product), while each popup is handed what it shows when it is made.
TEST_F(FulfilmentTest, ACompletionPopupsStaticRecordsTheLastDeliveredUnit) {
    const struct {
        int product;
        int (*record)();
        int expected;
    } rows[] = {
        {25, [] { return TraceMergeVectorComplete::type; }, 2},
        {35, [] { return LayerFlowerCoupleWashroom::buyIndex; }, 1},
        {38, [] { return LayerDefinitionComplete::buyIndex; }, 88},
        {41, [] { return binShopPurposeCoinsConcrete::buyIndex; }, 91},
        {44, [] { return DiskAsiaJourneyShopSavepointDiceComplete::buyIndex; }, 94},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE("product " + std::to_string(row.product));
        bought(row.product);
        base->checkMechanismItem();
        EXPECT_EQ(ledger(row.product), 0);
        EXPECT_EQ(row.record(), row.expected);
    }
}
