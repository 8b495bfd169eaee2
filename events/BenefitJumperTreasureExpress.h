#pragma once
// The treasure express: a ticket event of 24 hours with a reward track of twelve
// cells. Its state is nine integers under "treasure_express_config" (the
// timed-event state of core/TimedEvent): tickets, free refreshes left, cursor
// cell, collected count, the four collected cells and the run number (odd runs pay
// the odd amounts and sell the dearer product).
//
// The layer shows the track, a cursor and four collected slots. A spin costs 10
// tickets and steps the cursor at least 25 cells; the landed cell flies into the
// next free slot. With four collected the player buys the collection or refreshes
// it away (free once per run, then 2000 coins).
//
// Files: BenefitJumperTreasureExpress.cpp (state, rules, purchase) and
// BenefitJumperTreasureExpressLayer.cpp (the layer: layout, buttons, spin, landing,
// departure) and BenefitJumperTreasureExpressPopups.cpp (the complete and help
// popups below).
#include <climits>
#include <vector>

#include "core/PopupKit.h"
#include "core/Products.h"
#include "core/TimedEvent.h"
#include "engine/UIWidget.h"

namespace engine {
class Node;
class Timeline;
namespace ui {
class Text;
}  // namespace ui
}  // namespace engine

class BenefitJumperTreasureExpress : public engine::Layer, public TimedEvent<BenefitJumperTreasureExpress> {
public:
    static constexpr const char* kConfigKey = "treasure_express_config";
    static constexpr size_t kConfigSlots = 9;
    static constexpr const char* kEndKey = "treasure_express_endtime";
    static constexpr int kWindow = 86400;
    // Built-in string table entry of the layer's node name on the scene.
    static constexpr int kNameEntry = 396;

    // Slots of the state list.
    enum Slot : size_t {
        kTickets = 0,
        kFreeRefreshes = 1,
        kCursor = 2,
        kCollected = 3,
        kFirstCell = 4,
        kRun = 8,
    };
    // The tickets and the run are counts; the cells and the collected count are read
    // clamped, so any value of them is safe.
    static constexpr timed_event::SlotRange kSlotRanges[] = {{0, kStoredCountMax}, {INT_MIN, INT_MAX},
                                                             {INT_MIN, INT_MAX},   {INT_MIN, INT_MAX},
                                                             {INT_MIN, INT_MAX},   {INT_MIN, INT_MAX},
                                                             {INT_MIN, INT_MAX},   {INT_MIN, INT_MAX},
                                                             {0, kStoredCountMax}};
    static constexpr int kCellCount = 12;
    static constexpr int kSlotCount = 4;
    static constexpr int kSpinCost = 10;
    static constexpr int kRefreshCoins = 2000;

    static const int rewardItems[kCellCount];
    static const int rewardCount0[kCellCount];
    static const int rewardCount1[kCellCount];

    // A new run: 10 tickets, one free refresh, the cursor on cell 8, nothing
    // collected, the run number + 1; saved.
    static void reset();
    // The state, loaded first. The cursor is read into 0..11, the collected count
    // into 0..4 and each stored cell into 0..11, so a damaged key cannot point off
    // the track.
    static int tickets() { return config(kTickets); }
    static int cursor();
    static int collected();
    static int cell(int slot);
    // Plain accessors under their older names: the run number, the tickets, the
    // cursor, the collected count and the free refreshes left.
    static int index() { return config(kRun); }
    static int ticket() { return tickets(); }
    static int getWhereCound() { return cursor(); }
    static int SupportCount() { return collected(); }
    static int OffTimes() { return config(kFreeRefreshes); }
    // Adds n tickets, not below 0; saved.
    static void DifficultyTicket(int n);
    static bool oddRun() { return config(kRun) % 2 != 0; }
    // What a cell pays in the current run.
    static int cellAmount(int c);
    // The product and the Java message code of the current run's purchase.
    static int product() { return oddRun() ? PRODUCT_TREASURE_EXPRESS_2 : PRODUCT_TREASURE_EXPRESS_1; }
    static int messageCode() { return buyMessageCode(product()); }
    static const char* priceText() { return oddRun() ? "US$6.99" : "US$2.99"; }

    // Why a spin is refused, or None when it may start.
    enum class SpinRefusal { None, FewTickets, AllCollected };
    static SpinRefusal spinRefusal();
    // Takes the spin's tickets (not below 0), saved.
    static void takeSpinTickets();
    // The draw of a spin from cursor cell `from`: a = rand() % 12, forced onto a
    // coin cell with 2 collected (half of the time) or 3 collected (always) when no
    // collected slot holds one. The cursor moves a + 25 cells.
    static int drawSteps(int from);
    // Stores the landing: cursor on c, c in the next slot, collected + 1.
    static void land(int c);
    // The refresh: free while a free one is left, else 2000 coins from a balance
    // above 2000. False, nothing changed, when the coins do not reach.
    static bool refresh();

    // The purchase of product 32 or 33, in the fulfilment pass: pays the four stored
    // cells, empties the collection (saved), then opens the complete popup and
    // redraws an open express layer.
    static void deliverPurchase(engine::Node& scene, int product);

    // ---- the layer
    static BenefitJumperTreasureExpress* create();
    ~BenefitJumperTreasureExpress() override;
    bool init() override;
    const char* typeName() const override { return "BenefitJumperTreasureExpress"; }

    void DeskDisplay();
    void onButtonHeight(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void spin();
    void selectNurse(int stepsLeft);
    // The departure animation after a bought collection's complete popup closed.
    void OfferMove();

    int stepCell = 0;

private:
    void landing();
    void showTip(int row);
    void popNote();
    void setEnabled(engine::ui::Widget* button, bool enabled);
    engine::Vec2 cellPosition(int c) const;
    void drawCellLabels();

    engine::Node* root_ = nullptr;
    engine::Timeline* timeline_ = nullptr;
    engine::Timeline* cursorTimeline_ = nullptr;
    engine::Timeline* trainTimeline_ = nullptr;
    engine::Node* train_ = nullptr;
    engine::Node* track_ = nullptr;
    engine::Node* cursor_ = nullptr;
    engine::ui::Text* ticketsCaption_ = nullptr;
    engine::ui::Text* ticketsBadge_ = nullptr;
    engine::ui::Widget* spinButton_ = nullptr;
    engine::ui::Widget* buyButton_ = nullptr;
    engine::ui::Widget* refreshButton_ = nullptr;
    engine::ui::Widget* closeButton_ = nullptr;
    engine::ui::Widget* helpButton_ = nullptr;
    engine::Node* note_ = nullptr;
    engine::Node* tip_ = nullptr;
    engine::Node* freeLabel_ = nullptr;
    engine::ui::Text* freeCount_ = nullptr;
    engine::Node* coinSign_ = nullptr;
    engine::Node* slots_[kSlotCount] = {};
    engine::Node* cells_[kCellCount] = {};
    bool closing_ = false;
};

// The purchase-complete popup of the express: shows the four paid cells (the
// fulfilment paid them); closing starts the departure of an open express layer.
class BoorbellSaleBinaryExpressComplete : public PopupLayer {
public:
    static constexpr const char* kName = "LayerSaleTreasureExpressComplete";
    static BoorbellSaleBinaryExpressComplete* create();
    bool init() override;
    const char* typeName() const override { return "BoorbellSaleBinaryExpressComplete"; }

protected:
    void onButton(engine::Node* button) override;
    void onClosed() override;
};

// The help popup of the express: four texts.
class BetterSaleTreasureFiniteHelp : public PopupLayer {
public:
    static constexpr const char* kName = "LayerSaleTreasureExpressHelp";
    static BetterSaleTreasureFiniteHelp* create();
    bool init() override;
    const char* typeName() const override { return "BetterSaleTreasureFiniteHelp"; }

protected:
    void onButton(engine::Node* button) override;
};
