#pragma once
// The treasure wheel sale: a paid timed event of 24 hours. Its layer shows two
// wheels of eight segments: the booster wheel pays rockets (an elite segment pays
// 100), the coin wheel pays coins. Every purchase of product 12 pays one spin of
// both; a booster segment a spin lands on turns elite for the rest of the run.
//
// A run's state lives in five plain keys; the scheduler starts a run and calls
// reset. "treasure_wheel_bought" counts the paid spins not yet used (an old stored
// flag of 1 reads as one spin). The spin result popup grants the prize, takes the
// spin and stores the new elite segment in one step, so a restart loses nothing;
// the claim sequence that follows only shows it.
//
// Files: LayerSaleSurferImplicit.cpp (run state, the draw), LayerSaleSurferImplicitLayer.cpp
// (the layer: set-up, refresh, spin, claim sequence, buttons).
#include <string>

#include "core/PopupKit.h"
#include "core/TimedEvent.h"
#include "engine/UIWidget.h"

class NodeCountOfferNurse;
namespace engine {
namespace ui {
class Text;
}  // namespace ui
}  // namespace engine

class LayerSaleSurferImplicit : public PopupLayer, public TimedEvent<LayerSaleSurferImplicit> {
public:
    static constexpr const char* kEndKey = "treasure_wheel_endtime";
    static constexpr int kWindow = 86400;
    static constexpr const char* kBoughtKey = "treasure_wheel_bought";
    static constexpr const char* kBoughtTimesKey = "treasure_wheel_bought_times";
    static constexpr const char* kCanShowKey = "treasure_wheel_canshow";
    static constexpr const char* kEliteKey = "treasure_wheel_elite";
    static constexpr int kSegments = 8;
    static constexpr int kEliteBoosters = 100;
    // Built-in string table entries: the layer's node name on the home scene, and
    // the names of the two leave-confirm popups.
    static constexpr int kNodeNameEntry = 2823;
    static constexpr int kEliteCloserEntry = 2846;
    static constexpr int kPlainCloserEntry = 2845;
    static constexpr const char* kResultName = "LayerSaleTreasureWheelComplete";
    static constexpr const char* kHelpName = "LayerSaleTreasureWheelHelp";

    // Segments of the last spin (process lifetime): booster wheel, coin wheel.
    static int rewardIndexRight;
    static int rewardIndexLeft;
    // The last spin's booster segment was not elite before it: the claim sequence
    // flies the new elite sign.
    static bool rewardNewElite;
    static const int rewardBoosterCount[kSegments];
    static const int rewardCoinsCount[kSegments];

    // A new run: the end key again (now + 86400), no paid spin, no spins bought, the
    // automatic popup not yet shown, no elite segment but segment 0.
    static void reset();
    // The automatic popup may come: the run is on and it has not been shown.
    static bool canGate();
    // The automatic popup has been shown in this run.
    static void StickShowed();
    // A delivered purchase (true): one more spin bought in the run and one more paid
    // spin waiting. false uses one paid spin (never below 0).
    static void UsaBought(bool bought);
    // The fulfilment of one paid unit of product 12: one more paid spin
    // (UsaBought), the open wheel layer of the running scene redrawn, an open
    // leave-confirm popup removed or hidden. Nothing is granted and no popup opens:
    // the spin result popup pays the prize.
    static void deliverPurchase(engine::Node& scene, int product);
    // Segment k is elite (segment 0 always).
    static bool isRed(int k);
    // Stores segment k as elite: the list becomes exactly eight fields.
    static void OrElite(int k);
    // Elite segments among 0..7.
    static int getEliteHonolulu();
    // A paid spin waits.
    static bool FestivalBought();
    // Paid spins waiting.
    static int paidSpins();
    // Spins bought in the run.
    static int getJourneyTimes();
    // The rockets of the last booster segment (100 when elite); the coins of the
    // last coin segment. An index outside 0..7 pays 12 and 22000.
    static int DiscoverRewardBoosterCount();
    static int certainly_germanyRefuse();
    // The draw of a spin: the booster segment (never elite while at most three
    // spins were bought, always elite at four, any above), then the coin segment.
    static void drawSegments();

    static LayerSaleSurferImplicit* create();
    bool init() override;
    ~LayerSaleSurferImplicit() override;

    void DeskDisplay();
    void CascadingTime(float dt);
    // Uses the paid spin: turns both wheels, then opens the result popup.
    void spin();
    // The claim sequence after the result popup closed.
    void onRewardRiddle(engine::Ref* sender);

    bool confirmShown = false;

protected:
    // Close (tag 0), buy (1), help (2), spin (3).
    void onButton(engine::Node* button) override;

private:
    void setButtonsEnabled(bool enabled);
    void claimShowElite();
    void claimShowCount();
    void claimDone();

    // Owned by the layer's layout.
    engine::ui::Widget* buyButton_ = nullptr;
    engine::Node* priceLabel_ = nullptr;
    engine::Node* paidSign_ = nullptr;
    engine::ui::Text* caption_ = nullptr;
    engine::Node* fewElite_ = nullptr;
    engine::Node* elitePanel_ = nullptr;
    engine::ui::Text* eliteCount_ = nullptr;
    engine::Node* hint_ = nullptr;
    engine::Node* coinWheel_ = nullptr;
    engine::Node* boosterWheel_ = nullptr;
    engine::Node* coinHighlights_[2] = {nullptr, nullptr};
    engine::Node* boosterHighlights_[2] = {nullptr, nullptr};
    engine::ui::Widget* spinButton_ = nullptr;
    engine::Node* spinUnpaid_ = nullptr;
    engine::Node* spinPaid_ = nullptr;
    engine::Node* flyingSign_ = nullptr;
    engine::ui::Widget* closeButton_ = nullptr;
    engine::Node* eliteSigns_[kSegments] = {};
    engine::ui::Text* segmentLabels_[kSegments] = {};
    NodeCountOfferNurse* badge_ = nullptr;
};
