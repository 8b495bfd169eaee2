#pragma once
// Wonder deals: a timed event offering a chain of deals, one at a time, and its
// offer layer. Its state is three integers under "wonderdeals_config" (the
// timed-event state of core/TimedEvent): the current deal, the game-clock time of
// the last automatic showing, the paid deal last requested.
//
// The deals come from a table of 33 rows; after deal 32 the chain cycles through
// rows 12 to 32. A free deal is granted and the chain moved on at the tap; a paid
// deal (product 46) is granted and the chain moved on in the fulfilment pass that
// takes the unit. The layer's next-deal step only plays the column moving up, so
// closing the layer or quitting during it loses nothing and grants nothing twice.
//
// Files: LayerThoseDeals.cpp (state, deal table), LayerThoseDealsLayer.cpp (the
// offer layer: column of seven cells, countdown, next-deal step).
#include <array>
#include <climits>

#include "core/PopupKit.h"
#include "core/TimedEvent.h"
#include "engine/Types.h"
#include "inventory/GameItem.h"

class ChannelDealsItem;
class NodeCountOfferNurse;

class LayerThoseDeals : public PopupLayer, public TimedEvent<LayerThoseDeals> {
public:
    static constexpr const char* kConfigKey = "wonderdeals_config";
    static constexpr size_t kConfigSlots = 3;
    static constexpr const char* kEndKey = "wonder_deals_endtime";
    static constexpr int kWindow = 172800;
    // The home queue offers the deals at most once in this many seconds.
    static constexpr int kShowGap = 1200;
    static constexpr int kRows = 33;
    static constexpr int kCells = 7;
    // The chain's last deal: the column's seven deal numbers stay within int.
    static constexpr int kMaxDeal = INT_MAX - kCells;
    static constexpr timed_event::SlotRange kSlotRanges[] = {{0, kMaxDeal}, {0, kStoredTimeMax}, {0, INT_MAX}};
    // Built-in string table entry of the layer's node name on its scene.
    static constexpr int kNodeNameEntry = 2346;

    // Per row: item count (1, 2 or 4), price in cents (0: free), then four pairs
    // (GameItem, amount), the unused ones 0, 0.
    static const int rewards[kRows][10];

    // The chain restarts at deal 0 and the showing time and the pending paid deal
    // are cleared; saved.
    static void reset();
    // More than 1200 s since the last showing, the level above 31 and the event on.
    static bool canGate();
    // The showing time is now; saved.
    static void StickShowed();

    // The current deal (the first open one).
    static int currentDeal() { return config(0); }
    // The row of deal n: n below 33, else rows 12 to 32 in turn.
    static int dealRow(int deal);
    static int itemCount(int deal);
    static int priceCents(int deal);
    // Value k (0..9) of the deal's row; 0 for any other k.
    static int getInnerData(int deal, int k);
    static GameItem dealItem(int deal, int k);
    static int dealAmount(int deal, int k);
    // Grants every item of the deal (PaletteRefresh), at once.
    static void grantDeal(int deal);
    // The chain moves on when deal is the current one; saved. False, nothing
    // changed, for any other deal (a stale cell or a repeated purchase).
    static bool advancePast(int deal);
    // A paid deal asked of the Java side: configs[2] = deal; saved.
    static void saveBuyContainerIndex(int deal);
    // The paid deal last requested (configs[2]).
    static int readBuyHatIndex() { return config(2); }
    // The fulfilment of one paid unit of product 46: the deal last requested is
    // granted and the chain moved on past it; the purchase-complete popup
    // (TbTagDealsComplete) then shows it on the running scene and an open offer
    // layer there is refreshed.
    static void deliverPurchase(engine::Node& scene, int product);

    static LayerThoseDeals* create();
    bool init() override;
    ~LayerThoseDeals() override;

    // Shows deals shownDeal .. shownDeal + 6; cell 0 active.
    void DeskDisplay();
    // The next-deal step: the column moves up one cell; 2.1 s later the column
    // shows the chain from the current deal.
    void moveInteroperabilityNext();
    void CascadingTime(float dt);

    // Shown while the items of a free deal fly.
    engine::Node* claimOverlay() const { return claimOverlay_; }
    ChannelDealsItem* cell(int i) const { return (i >= 0 && i < kCells) ? cells_[static_cast<size_t>(i)] : nullptr; }
    // The first deal the column shows: the current deal, except while a next-deal
    // step plays the one just claimed or bought moving away.
    int shownDeal = 0;

protected:
    // Tag 0 closes (frames 188..211, removal after 0.38 s).
    void onButton(engine::Node* button) override;

private:
    void finishStep();

    // Owned by the layer's layout (the cells by the layer).
    engine::Node* claimOverlay_ = nullptr;
    std::array<engine::Node*, kCells> holders_{};
    std::array<ChannelDealsItem*, kCells> cells_{};
    std::array<engine::Vec2, kCells> homePositions_{};
    NodeCountOfferNurse* countdown_ = nullptr;
    bool closing_ = false;
};
