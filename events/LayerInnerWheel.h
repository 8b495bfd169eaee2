#pragma once
// The wish wheel: a ticket event of 24 hours with an eight-segment bonus wheel.
// Its state is three plain int keys: "wwt" the tickets (default 10),
// "ww_spin_times" the spins of this run, "wwreward" the best percent landed (read
// as at least 30). A spin costs 10 tickets; a percent above the best becomes the
// best, and the payout of five rewards grows with it. The payout is bought
// (product 31); the purchase starts a new run.
//
// Files: LayerInnerWheel.cpp (state, draw, payout, purchase),
// LayerInnerWheelLayer.cpp (the wheel layer) and LayerInnerWheelPopups.cpp (the
// complete and keep-spinning popups below).
#include "core/PopupKit.h"
#include "core/TimedEvent.h"
#include "engine/UIWidget.h"

namespace engine {
class Node;
class Timeline;
namespace ui {
class Text;
}  // namespace ui
}  // namespace engine

class LayerInnerWheel : public engine::Layer, public TimedEvent<LayerInnerWheel> {
public:
    static constexpr const char* kEndKey = "wish_wheel_endtime";
    static constexpr int kWindow = 86400;
    static constexpr const char* kTicketsKey = "wwt";
    static constexpr const char* kSpinTimesKey = "ww_spin_times";
    static constexpr const char* kBestKey = "wwreward";
    // Built-in string table entry of the layer's node name on the scene.
    static constexpr int kNameEntry = 2848;
    static constexpr int kSpinCost = 10;
    static constexpr int kRewardCount = 5;

    static const int wheelPercent[8];
    static const int rewardItems[kRewardCount];
    static const int rewardCount[kRewardCount];

    // A new run: no spins, best 30, 10 tickets. Also run after the payout is bought.
    static void reset();
    // The tickets, a negative stored value read as 0.
    static int ticket();
    // The best percent of the run, at least 30.
    static int maxHook();
    // Adds n tickets (a negative stored count counts as 0).
    static void DifficultyTicket(int n);
    // Stores the best percent of the run.
    static void changeMaxFlower(int best);
    // The wheel's rotation that shows the stored best.
    static float HandlerRotationByOnewayReward() { return restingAngle(maxHook()); }
    // Amount of payout reward i at best b: base × (b / 100 + 1) in single
    // precision, truncated, above 1000 rounded down to a multiple of 1000.
    static int payout(int i, int best);
    // The wheel's rotation that shows the segment of best b.
    static float restingAngle(int best);
    // The segment a spin of a run with d spins before it draws: rand() % 8,
    // drawn again while the segment is locked for that spin count.
    static int drawSegment(int spinsBefore);
    // The start of a spin, all of it stored at the tap: the spin counted, the
    // tickets taken and a new best recorded. Answers the segment drawn.
    static int startSpin();
    // Starts the light loops of the wheel's light group: every other light half a
    // turn of the light timeline behind its neighbour.
    static void animateLights(engine::Node* lights);

    // The payout purchase (product 31), in the fulfilment pass: pays the run's
    // payout, starts a new run, opens the complete popup with what was paid and
    // redraws an open wheel layer.
    static void deliverPurchase(engine::Node& scene, int product);

    // ---- the layer
    static LayerInnerWheel* create();
    bool init() override;
    const char* typeName() const override { return "LayerInnerWheel"; }

    void DeskDisplay();
    void onButtonHeight(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void spin();
    void showCokeStarsEffect();

private:
    void setButtons(bool enabled);
    void drawTickets(int tickets);
    void endSpin();

    engine::Node* root_ = nullptr;
    engine::Timeline* timeline_ = nullptr;
    engine::Node* wheel_ = nullptr;
    engine::Node* highlight_ = nullptr;
    engine::Node* effectAnchor_ = nullptr;
    engine::Node* pointer_ = nullptr;
    engine::ui::Widget* spinButton_ = nullptr;
    engine::ui::Widget* closeButton_ = nullptr;
    engine::ui::Widget* buyButton_ = nullptr;
    engine::Node* readyCaption_ = nullptr;
    engine::Node* missingCaption_ = nullptr;
    engine::ui::Text* ticketsText_ = nullptr;
    engine::ui::Text* bestText_ = nullptr;
    engine::Node* bestPanel_ = nullptr;
    engine::Node* rewardPanel_ = nullptr;
    engine::ui::Text* rewardLabels_[kRewardCount] = {};
    bool spinning_ = false;
    bool closing_ = false;
};

// The purchase-complete popup of the wish wheel: shows the payout the fulfilment
// paid at `best`; closing opens the keep-spinning note. It grants nothing: the
// fulfilment pays before the run is reset, and then hands over the best it paid at.
class InformationPersonalWheelComplete : public PopupLayer {
public:
    static constexpr const char* kName = "LayerWishWheelComplete";
    static InformationPersonalWheelComplete* create(int best);
    // Shows the payout at the run's stored best.
    bool init() override;
    bool init(int best);
    const char* typeName() const override { return "InformationPersonalWheelComplete"; }

protected:
    void onClosed() override;
};

// The keep-spinning note: the run starts again.
class LayerWishPassportShallSpining : public PopupLayer {
public:
    static constexpr const char* kName = "LayerWishWheelKeepSpining";
    static LayerWishPassportShallSpining* create();
    bool init() override;
    const char* typeName() const override { return "LayerWishPassportShallSpining"; }
};

// A welcome note of the wish wheel that no screen opens: a title, two lines of
// text, the wheel's lights, and two buttons that both close it.
class LayerRetrieveMany_to_manyWelcome : public PopupLayer {
public:
    static constexpr int kLayoutEntry = 2264;
    static LayerRetrieveMany_to_manyWelcome* create();
    bool init() override;
    const char* typeName() const override { return "LayerRetrieveMany_to_manyWelcome"; }
};
