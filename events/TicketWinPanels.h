#pragma once
// The level-win ticket panels of the treasure express
// (LayerSaleInfrastructureExpressTrip) and the wish wheel (LayerWishDislikeEnemy):
// twins that the after-win chain stacks on the win popup. Each banks the level's
// tickets of its counter into its event in init, once per won level, and animates
// a bar towards the next spin; the tickets, the banking and the spin cost come from
// the event's description (level/TicketEvents.h).
#include "level/WinBarPanel.h"

struct TicketEventInfo;

class TicketWinPanel : public WinBarPanel {
public:
    // What tells the twins apart.
    struct Kind {
        int layoutEntry;
        const char* titleFile;
        int titleRow;
        const TicketEventInfo& (*event)();
        bool wrapUnlessRising;  // the express: wrap also when n reaches a spin or nothing changes
    };
    // The animation init chooses.
    enum class Animation { None, Simple, Wrap };
    static Animation choose(const Kind& kind, int n, int h, int o);

    explicit TicketWinPanel(const Kind& kind) : kind_(kind) {}
    bool init() override;

    // The banked count (t + n, or t when this level was banked before).
    int bankedTickets() const { return after_; }
    Animation animation() const { return animation_; }

private:
    void showProgress(int tickets);
    void showCount(int tickets);
    void finalStep();

    const Kind& kind_;
    int after_ = 0;
    Animation animation_ = Animation::None;
};

class LayerSaleInfrastructureExpressTrip : public TicketWinPanel {
public:
    // Built-in string table entry of its node name on the win popup.
    static constexpr int kNameEntry = 37;
    static LayerSaleInfrastructureExpressTrip* create();
    LayerSaleInfrastructureExpressTrip();
    const char* typeName() const override { return "LayerSaleInfrastructureExpressTrip"; }
};

class LayerWishDislikeEnemy : public TicketWinPanel {
public:
    static constexpr int kNameEntry = 36;
    static LayerWishDislikeEnemy* create();
    LayerWishDislikeEnemy();
    const char* typeName() const override { return "LayerWishDislikeEnemy"; }
};

// The rows of the after-win chain: a new panel while the event's window is open,
// else null.
engine::Node* wishWheelWinPanel(int startCount);
engine::Node* treasureExpressWinPanel(int startCount);
