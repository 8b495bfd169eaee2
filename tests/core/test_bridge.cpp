// The Java bridge as the game uses it: the ad gate, the device queries, analytics,
// and the purchase ledger fed by the notifyItemBought native from other threads.
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "core/AndroidBridge.h"
#include "core/GameNatives.h"
#include "core/LayerStoreWeb.h"
#include "core/Products.h"
#include "engine/JavaBridge.h"
#include "engine/KeyValueStore.h"
#include "tests/support/GameTest.h"

using namespace engine;
using namespace engine::java;

namespace {

// Gives the bridge tests short access to two stored values: the level that the gates read and the
// purchase count of a product.
class BridgeTest : public mjtest::GameTest {
protected:
    void setLevel(int level) { store().setInt("game_stage", level); }
    // A missing key also reads as 0, so tests that must tell "never written" from "zero" ask
    // hasKey as well.
    int ledger(int p) { return store().getInt(LayerStoreWeb::ledgerKey(p), 0); }
};

}  // namespace

// Pins both edges of the interstitial gate: level 19 is refused and 20 passes, while a no_ad of
// 100 blocks and 99 does not.
TEST_F(BridgeTest, InterstitialGate) {
    struct Case {
        int level;
        int noAd;  // -1: "no_ad" not stored
        int code;
        bool sent;
    };
    const Case cases[] = {
        {19, -1, MSG_SHOW_INTERSTITIAL, false},
        {20, -1, MSG_SHOW_INTERSTITIAL, true},
        {50, 100, MSG_SHOW_INTERSTITIAL, false},
        {50, 99, MSG_SHOW_INTERSTITIAL, true},
        // Only the interstitial is gated.
        {1, 100, MSG_SHOW_REWARDED_VIDEO, true},
        {1, -1, buyMessageCode(12), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", no_ad " + std::to_string(c.noAd) + ", code " +
                     std::to_string(c.code));
        // Drops the messages of the previous case, so the comparison below sees this case alone.
        java().clear();
        setLevel(c.level);
        if (c.noAd >= 0) store().setInt("no_ad", c.noAd);
        sendDelegateToAndroid(c.code);
        // Comparing the whole list also catches a message sent twice.
        EXPECT_EQ(java().messages(), c.sent ? std::vector<int>{c.code} : std::vector<int>{});
        // Back to 0, so that the 100 of one case cannot close the gate for the next.
        store().setInt("no_ad", 0);
    }
}

// Every buy button asks through sendBuyRequest: the code is 50 + product for each
// product sold, and a number nothing sells (0, the unused 7 to 11, past 46) sends
// nothing rather than a code the Java side would bill for nothing.
TEST_F(BridgeTest, BuyRequestSendsTheProductsCodeAndRefusesUnsoldNumbers) {
    // The expected codes follow from the product numbers: 1 gives 51, 12 gives 62 and 46 gives 96.
    // The unsold numbers include the edges 0, 7, 11 and 47.
    const std::pair<int, std::vector<int>> cases[] = {
        {PRODUCT_COINS_15000, {51}},
        {PRODUCT_TREASURE_WHEEL, {62}},
        {PRODUCT_WONDER_DEALS, {96}},
        {0, {}},
        {7, {}},
        {11, {}},
        {47, {}},
    };
    for (const auto& [product, sent] : cases) {
        java().clear();
        sendBuyRequest(product);
        EXPECT_EQ(java().messages(), sent) << "product " << product;
    }
}

// The switch lies between 19 and 20, the same level at which the interstitial gate opens.
TEST_F(BridgeTest, BoardStartReportFromLevelTwenty) {
    const std::pair<int, bool> cases[] = {{1, false}, {19, false}, {20, true}, {1760, true}};
    for (const auto& [level, late] : cases) {
        setLevel(level);
        EXPECT_EQ(chicken_thanSetter(), late) << "level " << level;
    }
}

// A query has to return -1 both when the Java method throws and when it cannot be found, although
// a value for it is set.
TEST_F(BridgeTest, DeviceQueryAnswersOrMinusOne) {
    java().setValue(kQueryScreenType, 1);
    java().setValue(kQueryLanguage, 7);
    EXPECT_EQ(GetSosoFromAndroid(kQueryScreenType), 1);
    EXPECT_EQ(GetSosoFromAndroid(kQueryLanguage), 7);

    JavaBridge::instance().setMethodThrows(kCJni, kGameGetValue, kSigIntInt, true);
    EXPECT_EQ(GetSosoFromAndroid(kQueryScreenType), -1);
    // The throw is switched off again so that the next check meets the missing method alone.
    JavaBridge::instance().setMethodThrows(kCJni, kGameGetValue, kSigIntInt, false);

    JavaBridge::instance().setMethodMissing(kCJni, kGameGetValue, kSigIntInt, true);
    EXPECT_EQ(GetSosoFromAndroid(kQueryScreenType), -1);
    // Just the two successful queries were recorded; the throwing and the missing call left no
    // entry.
    EXPECT_EQ(java().queries(), (std::vector<int>{kQueryScreenType, kQueryLanguage}));
}

TEST_F(BridgeTest, MissingOrThrowingMethodsAreSilent) {
    // Level 30 passes the interstitial gate, so the empty message list below is due to the missing
    // method and not to the gate.
    setLevel(30);
    JavaBridge& jb = JavaBridge::instance();
    jb.setMethodMissing(kCJni, kGameSendMessage, kSigVoidInt, true);
    jb.setMethodThrows(kCJni, kOnEventNew, kSigVoidStringString, true);
    jb.setMethodThrows(kCJni, kLogString, kSigVoidString, true);
    sendDelegateToAndroid(MSG_SHOW_INTERSTITIAL);
    FetchEventNew("a_game_start", "lang@0");
    AfricaString("text");
    EXPECT_TRUE(java().messages().empty());
    EXPECT_TRUE(java().events().empty());
    EXPECT_TRUE(java().logs().empty());
}

// Text must survive the conversion to a Java string and back, including characters outside ASCII.
// A null second argument arrives as an empty string.
TEST_F(BridgeTest, AnalyticsAndLogTextsArriveDecoded) {
    FetchEventNew("a_game_install", "lang@3#screen0");
    FetchEventNew("a_win_score0", "level@12#name@é—ü");
    FetchEventNew("a_game_start", nullptr);
    AfricaString("a line");
    using Event = std::pair<std::string, std::string>;
    EXPECT_EQ(java().events(), (std::vector<Event>{{"a_game_install", "lang@3#screen0"},
                                                   {"a_win_score0", "level@12#name@é—ü"},
                                                   {"a_game_start", ""}}));
    EXPECT_EQ(java().logs(), std::vector<std::string>{"a line"});
    auto calls = javaCalls();
    // Three events and one log line make four calls, recorded in order, so the first is an event
    // with two string parameters.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].className, "org/mahjongvilla/game/CJni");
    EXPECT_EQ(calls[0].signature, kSigVoidStringString);
}

// Feeds the native callback the edges of the sold ranges, 1 to 6 and 12 to 46, and numbers just
// outside them.
TEST_F(BridgeTest, OnlySoldProductsAreCounted) {
    const std::pair<int, bool> cases[] = {{1, true},  {6, true},   {12, true},  {46, true}, {0, false},
                                          {7, false}, {11, false}, {47, false}, {-1, false}};
    for (const auto& [p, sold] : cases) {
        Java_org_mahjongvilla_game_Game_notifyItemBought(nullptr, nullptr, p);
        EXPECT_EQ(ledger(p), sold ? 1 : 0) << "product " << p;
        // A refused product must leave no key at all, which the count of 0 alone would not show.
        EXPECT_EQ(store().hasKey(LayerStoreWeb::ledgerKey(p)), sold) << "product " << p;
        EXPECT_EQ(LayerStoreWeb::LowItemBought(p), sold) << "product " << p;
    }
    // Each refusal is logged with the number it refused.
    for (int p : {0, 7, 11, 47, -1}) {
        bool found = false;
        // The space after the number keeps the match whole: a line about product 70 would not
        // count for 7.
        for (const std::string& line : logged())
            found = found || line.find("product " + std::to_string(p) + " ") != std::string::npos;
        EXPECT_TRUE(found) << "no log line for product " << p;
    }
}

// Covers both ways of taking a unit, TakeItemBought and MatchingItemBought with false, on a
// product without any purchase and on one that runs out.
TEST_F(BridgeTest, LedgerNeverGoesBelowZero) {
    LayerStoreWeb::MatchingItemBought(5, false);
    EXPECT_EQ(ledger(5), 0);
    // A take from an empty ledger must not create the key either.
    EXPECT_FALSE(store().hasKey(LayerStoreWeb::ledgerKey(5)));
    EXPECT_FALSE(LayerStoreWeb::TakeItemBought(5));

    Java_org_mahjongvilla_game_Game_notifyItemBought(nullptr, nullptr, 12);
    Java_org_mahjongvilla_game_Game_notifyItemBought(nullptr, nullptr, 12);
    // From here the count goes 2, 1, 0: one unit by each form of take. The further takes find
    // nothing and leave it at 0.
    EXPECT_EQ(ledger(12), 2);
    EXPECT_TRUE(LayerStoreWeb::TakeItemBought(12));
    LayerStoreWeb::MatchingItemBought(12, false);
    EXPECT_EQ(ledger(12), 0);
    EXPECT_FALSE(LayerStoreWeb::TakeItemBought(12));
    LayerStoreWeb::MatchingItemBought(12, false);
    EXPECT_EQ(ledger(12), 0);

    // A damaged negative count is lifted back to 0 by a take.
    store().setInt(LayerStoreWeb::ledgerKey(13), -4);
    // A negative count reads as nothing bought.
    EXPECT_FALSE(LayerStoreWeb::LowItemBought(13));
    LayerStoreWeb::MatchingItemBought(13, false);
    EXPECT_EQ(ledger(13), 0);
}

// Two Java threads record 1,000 purchases each while the main thread steps the
// director (which writes the store) and takes units: every unit is delivered once.
TEST_F(BridgeTest, ConcurrentPurchasesAreNeitherLostNorDeliveredTwice) {
    constexpr int kPerThread = 1000;
    constexpr int kProduct = 12;
    // Number of buyer threads still recording; the main loop runs until it reaches 0.
    std::atomic<int> running{2};
    // Holds both buyers back until the main thread is ready, so that their purchases overlap with
    // its takes.
    std::atomic<bool> go{false};
    auto buyer = [&] {
        while (!go.load()) std::this_thread::yield();
        for (int i = 0; i < kPerThread; ++i)
            Java_org_mahjongvilla_game_Game_notifyItemBought(nullptr, nullptr, kProduct);
        // Comes after the thread's last purchase, so a count of 0 means that both threads have
        // recorded everything.
        running.fetch_sub(1);
    };
    std::thread a(buyer), b(buyer);
    int delivered = 0;
    bool plainTake = false;
    // Takes at most one unit and returns whether it got one, switching between the two forms on
    // each call. The first form asks LowItemBought beforehand because the plain take returns no
    // result that is used here.
    auto takeOne = [&] {
        // Both forms of a take: the main thread is the only taker, so a count seen
        // above 0 is still above 0 at the plain take.
        plainTake = !plainTake;
        if (plainTake) {
            if (!LayerStoreWeb::LowItemBought(kProduct)) return false;
            LayerStoreWeb::MatchingItemBought(kProduct, false);
            return true;
        }
        return LayerStoreWeb::TakeItemBought(kProduct);
    };
    go = true;
    while (running.load() > 0) {
        if (takeOne()) ++delivered;
        step();
    }
    // After the joins no purchase can arrive any more, so the loop that follows can empty the
    // ledger for good. It is needed because the buyers may record faster than the main loop takes
    // one unit per step.
    a.join();
    b.join();
    while (takeOne()) ++delivered;
    // A lost purchase would give fewer than 2,000, a double delivery more. The ledger check below
    // makes sure that no unit is left over.
    EXPECT_EQ(delivered, 2 * kPerThread);
    EXPECT_EQ(ledger(kProduct), 0);
}
