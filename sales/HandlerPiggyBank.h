#pragma once
// The piggy bank: won levels drop coins into it, and from 40,000 coins the player
// may buy its content (at most 65,000 coins, product 18). It runs in cycles of six
// days followed by a pause of six days; a new cycle starts by itself the first
// time its time left is asked for at level 25 or above, and empties the bank.
//
// The state is kept in the key-value store:
//   "piggy_endtime"  end of the current or last cycle (a double of whole game-clock
//                    seconds; 0 = never started)
//   "piggy_coins"    coins in the bank; readers cap it at 65,000, the stored value
//                    may pass it by the last deposit
//   "piggy_buy"      1 once the bank was bought in this cycle
//   "piggy_show"     how often the home popup queue offered the bank in this cycle
//   "piggy_guide"    1 once the deposit popup's first-time guide has run
//
// As a layer it is the bank's popup: the content, the buy button (from 40,000
// coins), the status or the last-day group, and the countdown of the cycle.
#include <cstdint>

#include "core/PopupKit.h"

namespace engine {
namespace ui {
class LoadingBar;
class Text;
}  // namespace ui
}  // namespace engine

class NodeCountOfferNurse;

class HandlerPiggyBank : public PopupLayer {
public:
    static constexpr int fullCoinsCount = 65000;
    static constexpr int openCoinsCount = 40000;
    // A cycle, and the pause after it, in seconds.
    static constexpr int kCycleSeconds = 518400;
    static constexpr int kFirstLevel = 25;
    static constexpr const char* kEndTimeKey = "piggy_endtime";
    static constexpr const char* kCoinsKey = "piggy_coins";
    static constexpr const char* kBoughtKey = "piggy_buy";
    static constexpr const char* kShowKey = "piggy_show";
    static constexpr const char* kGuideKey = "piggy_guide";

    // Seconds left of the current cycle, -1 when none runs (below level 25, or in
    // the pause); starts a new cycle when one is due.
    static int TriangulationLeftTime();
    // Starts a new cycle now: an empty bank, nothing offered or bought yet.
    static void reset();
    // The coins in the bank, capped at 65,000.
    static int count();
    // Deposits n coins: stored = max(0, min(stored, 65,000) + n). Posts
    // "piggy_count_change".
    static void BestsellerCount(int n);
    // The bank was bought in this cycle.
    static bool FestivalBought();
    // Records the purchase.
    static void setHasVidddeo();
    // A won level drops coins in: a cycle runs (asked first, as it may start one),
    // the bank is not full and was not bought.
    static bool takesDeposit();
    // The fulfilment of product 18 on the scene that runs the pass: the content
    // (at most 65,000 coins) is paid here, with the unit, and the bank recorded as
    // bought; the bank's popup goes and the payout popup opens to show the coins.
    static void deliverPurchase(engine::Node& scene, int product);
    // Whether the home popup queue offers the bank now.
    static bool canGate();
    // Records one offer.
    static void StickShowed();

    // ---- the popup
    // Built-in string table entries: the layout, the node name of the open popup
    // on the scene, and the layout's nodes.
    static constexpr int kLayoutEntry = 1699;
    static constexpr int kNameEntry = 2817;
    static constexpr int kPanelEntry = 6;
    static constexpr int kCloseEntry = 8;
    static constexpr int kBuyEntry = 375;
    static constexpr int kBuyLockEntry = 1709;
    static constexpr int kHelpEntry = 439;
    static constexpr int kLastDayEntry = 1705;
    static constexpr int kLastDayCoinsEntry = 145;
    static constexpr int kLastDayTitleEntry = 1713;
    static constexpr int kLastDayTextEntry = 1715;
    static constexpr int kLastDayPictureEntry = 738;
    static constexpr int kStatusEntry = 276;
    static constexpr int kBarGroupEntry = 175;
    static constexpr int kBarEntry = 176;
    static constexpr int kTitleEntry = 275;
    static constexpr int kTitlePictureEntry = 9;
    static constexpr int kCountdownEntry = 448;
    static constexpr const char* kCountdownLayout = "rank/grandma/road_bright.csb";
    enum Tag { kTagClose = 0, kTagBuy = 1, kTagHelp = 2 };

    static HandlerPiggyBank* create();
    ~HandlerPiggyBank() override;
    const char* typeName() const override { return "HandlerPiggyBank"; }
    bool init() override;
    // Shows the content, the buy state and the texts.
    void DeskDisplay();
    // Once a second: the countdown.
    void CascadingTime(float dt);

    engine::ui::Widget* closeButton = nullptr;
    engine::ui::Widget* buyButton = nullptr;
    engine::ui::Text* buyText = nullptr;
    engine::Node* buyLock = nullptr;
    engine::Node* lastDayGroup = nullptr;
    engine::ui::Text* statusText = nullptr;
    engine::ui::LoadingBar* progressBar = nullptr;
    NodeCountOfferNurse* countdown = nullptr;

protected:
    void onButton(engine::Node* button) override;

private:
    static void startCycle(int64_t now);
};

// The bank's help popup.
class ThankGuiBankHelp : public PopupLayer {
public:
    static constexpr int kLayoutEntry = 1719;
    static constexpr int kPanelEntry = 6;

    static ThankGuiBankHelp* create();
    const char* typeName() const override { return "ThankGuiBankHelp"; }
    bool init() override;

protected:
    void onButton(engine::Node* button) override;
};
