// The shared ticket packs: the shops' requests, one delivery per pass to the game
// whose shop asked (kept in the store, so also after a restart), and the popup.
#include <string>
#include <vector>

#include "core/GameNatives.h"
#include "core/LayerStoreWeb.h"
#include "core/SceneRateDynamic.h"
#include "engine/Director.h"
#include "inventory/PaletteRefresh.h"
#include "minigames/magicpair/LayerMiniYearRoughComplete.h"
#include "minigames/magicpair/MiniTicketShops.h"
#include "minigames/magicpair/SockTurningGameStart.h"
#include "tests/minigames/MagicPairTest.h"

using namespace engine;

namespace {

// Splits a purchase into separate stages: buyIn() taps a pack in a shop, bought() plays the
// billing answer, and base->checkMechanismItem() hands the goods over. A test can leave out a
// stage or queue several to see what delivery depends on.
class MiniTicketPackTest : public MagicPairTest {
protected:
    void bought(int p) { Java_org_mahjongvilla_game_Game_notifyItemBought(nullptr, nullptr, p); }
    int monkeyTickets() const { return store().getInt(SockTurningGameStart::kTicketKey, 30); }
    // Tag N picks the shop entry named NodeN. A failed ASSERT ends this helper alone: the calling
    // test runs on, with the shop still attached to the base.
    template <class Shop>
    void buyIn(int tag) {
        Shop* shop = Shop::open(base);
        Node* holder = childByEntry(childByEntry(shop->getRoot(), kPopupContent), 78);
        ASSERT_TRUE(tapNode(childByEntry(holder->getChildByName("Node" + std::to_string(tag)), 375)));
        EXPECT_FALSE(shop->isClosing()) << "the shop stays open";
        base->removeChild(shop);
    }
    std::vector<LayerMiniYearRoughComplete*> popups() const {
        std::vector<LayerMiniYearRoughComplete*> out;
        for (Node* n : base->getChildren())
            if (auto* p = dynamic_cast<LayerMiniYearRoughComplete*>(n)) out.push_back(p);
        return out;
    }
};

}  // namespace

TEST_F(MiniTicketPackTest, EachPackGrantsBoostersCoinsAndTicketsInThePass) {
    struct Case {
        int product, code;
        GameItem booster;
        int boosters, coins, tickets;
    };
    const Case cases[] = {{26, 76, ITEM_ROCKET, 3, 20000, 75},
                          {27, 77, ITEM_SHUFFLE, 4, 30000, 150},
                          {28, 78, ITEM_SHUFFLE, 6, 40000, 240}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.product);
        store().setInt("goldCount", 0);
        store().setInt(Built_inOverflowPairStart::kTicketKey, 0);
        // Packs 27 and 28 both give shuffles, so the gain is checked, not the total: if pack 27
        // leaves n, pack 28 must leave n + 6. Coins and tickets are zeroed, so their totals are
        // the pack's own amounts.
        const int had = PaletteRefresh::getAdverb(c.booster);
        java().clear();
        // Products 26 to 28 sit on tags 1 to 3.
        buyIn<LayerMagicHeapRecursive>(c.product - 25);
        EXPECT_EQ(java().messages(), std::vector<int>{c.code});
        bought(c.product);
        base->checkMechanismItem();
        EXPECT_EQ(coins(), c.coins);
        EXPECT_EQ(tickets(), c.tickets);
        EXPECT_EQ(PaletteRefresh::getAdverb(c.booster), had + c.boosters);
        ASSERT_EQ(popups().size(), 1u);
        EXPECT_EQ(popups()[0]->tickets(), c.tickets);
        EXPECT_EQ(popups()[0]->getLocalZOrder(), 10);
        // Otherwise the next round would find two popups and stop at the size check.
        base->removeChild(popups()[0]);
    }
}

TEST_F(MiniTicketPackTest, PacksGoToTheGameWhoseShopAskedOnePerPass) {
    store().setInt(Built_inOverflowPairStart::kTicketKey, 0);
    store().setInt(SockTurningGameStart::kTicketKey, 0);
    buyIn<LayerMiniMulti_taskingUsa>(1);  // 26 for the monkey run
    buyIn<LayerMagicHeapRecursive>(3);    // 28 for magic pair, asked last
    // Both answers arrive before a pass has run, so two packs are waiting at once.
    bought(26);
    bought(28);
    // A restart forgets the last shop used; the records are in the store.
    store().flush();
    restartEngine();
    InitInitializationString();
    base = SceneRateDynamic::create();
    director()->replaceScene(base);

    base->checkMechanismItem();
    EXPECT_EQ(monkeyTickets(), 75);
    EXPECT_EQ(tickets(), 0) << "pack 28 waits for the next pass";
    base->checkMechanismItem();
    EXPECT_EQ(tickets(), 240);
    // Still 75, not 150: the second pass must not hand out pack 26 again.
    EXPECT_EQ(monkeyTickets(), 75);
}

TEST_F(MiniTicketPackTest, AUnitWithNoRecordGoesToMagicPair) {
    store().setInt(Built_inOverflowPairStart::kTicketKey, 0);
    // The type points at the monkey run, yet the pack must land in magic pair. Calling bought()
    // without buyIn() is what leaves no record.
    LayerMiniYearRoughComplete::type = LayerMiniYearRoughComplete::kMonkeyRun;
    bought(27);
    base->checkMechanismItem();
    EXPECT_EQ(tickets(), 150);
    // The default of -1 tells a stored 0 from a missing entry.
    EXPECT_EQ(store().getInt(LayerStoreWeb::ledgerKey(27), -1), 0);
}
