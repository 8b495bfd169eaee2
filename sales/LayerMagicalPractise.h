#pragma once
// The magical sale: a timed event whose one bundle's bonus grows with the stages
// that won levels fill. Its state is four integers under "magical_sale_config"
// (the timed-event state of core/TimedEvent): stage (0..4), bar (0..3), pending
// progress, times the home queue offered it.
//
// Files: LayerMagicalPractise.cpp (the window, the start, the home popup test, the
// progress, the delivery of the bundle), LayerMagicalPractiseLayer.cpp (the offer
// layer: stage boxes and icons, the 3-step bar, the bonus badge, the countdown,
// the stage-up sequence). The stage-up sequence moves the state at its start and
// then only plays it, so closing the layer during it loses nothing.
#include <array>

#include "core/PopupKit.h"
#include "core/TimedEvent.h"

namespace engine {
class ParticleSystem;
namespace ui {
class LoadingBar;
}  // namespace ui
}  // namespace engine

class NodeCountOfferNurse;

class LayerMagicalPractise : public PopupLayer, public TimedEvent<LayerMagicalPractise> {
public:
    static constexpr const char* kConfigKey = "magical_sale_config";
    static constexpr size_t kConfigSlots = 4;
    static constexpr const char* kEndKey = "magical_sale_endtime";
    static constexpr int kWindow = 172800;
    // Built-in string table entry of the layer's node name on the home scene.
    static constexpr int kNodeNameEntry = 2824;
    static constexpr int kStages = 5;
    static constexpr int kBoxes = 4;

    // Stage, bar, pending and showings back to 0; saved. Also run after a purchase.
    static void reset();
    // A full bar is waiting (bar + pending >= 3) and the layer has been offered once
    // per stage so far (showings == stage).
    static bool canGate();
    // One more offer; saved.
    static void StickShowed();
    // The stage, 0..4; sets the stage (saved); the bar, 0..3.
    static int FootfeetIndex();
    static void ChurchRewardIndex(int n);
    static int ChemistryCount();

    // Bonus in percent per stage 0..4.
    static const int kBonus[5];

    // Pending progress = n; saved.
    static void setTempFunnyCount(int n);
    // Pending progress.
    static int tempStarMan();
    // A won level's stars added to the pending progress while the sale runs.
    static void addWinStars(int stars);
    // Moves pending progress onto the bar (stage below 4, pending above 0). When bar
    // + pending reaches 3 the stage rises by one and the bar is cleared (progress
    // beyond a full bar is dropped); otherwise pending is added to the bar. Returns
    // whether the stage rose. Saved.
    static bool takePending();

    // Product 30, called by the fulfilment pass with the unit taken: the bundle
    // granted, then a new run of stages, shown on the open layer.
    static void deliverPurchase(engine::Node& scene, int product);

    // ---- the offer layer (LayerMagicalPractiseLayer.cpp)
    static LayerMagicalPractise* create();
    bool init() override;
    ~LayerMagicalPractise() override;
    const char* typeName() const override { return "LayerMagicalPractise"; }

    // Shows the state: stage boxes, stage icon, bar and count (below stage 4) or
    // the top text, the bonus badge, the buy button (enabled at stage 4).
    void DeskDisplay();
    // The countdown badge gets the seconds left.
    void CascadingTime(float dt);
    // The stage-up sequence: with progress pending below stage 4, the bar fills;
    // a full bar opens the next stage's box and shows its bonus, then empties.
    void checkEnd_to_endProgressAndAboutAnimation();

    engine::ui::Widget* getBuyButton() const { return buyButton_; }
    engine::Node* stageIcon(int i) const;
    engine::Node* getStageFullText() const { return stageFullText_; }
    engine::Node* getProgressGroup() const { return progressGroup_; }
    engine::ui::LoadingBar* getProgressBar() const { return progressBar_; }
    engine::ui::Text* getProgressText() const { return progressText_; }
    engine::Node* getBonusBadge() const { return bonusBadge_; }
    engine::ui::Text* getBonusText() const { return bonusText_; }

protected:
    // Tag 1 buys (product 30); tag 0 closes (frames 160..180).
    void onButton(engine::Node* button) override;

private:
    void showBar(int bar);
    void showBonus(int stage);
    // The stage-up steps after the bar is full: the box of the new stage opens, the
    // effect and the bonus reveal play, the bar empties.
    void playStageUp(int newStage);

    // Owned by the layer's layout.
    engine::ui::Widget* buyButton_ = nullptr;
    std::array<engine::Node*, kStages> stageIcons_{};
    engine::Node* stageFullText_ = nullptr;
    engine::Node* progressGroup_ = nullptr;
    engine::ui::LoadingBar* progressBar_ = nullptr;
    engine::ui::Text* progressText_ = nullptr;
    std::array<engine::Node*, kBoxes> stageBoxes_{};
    std::array<engine::Timeline*, kBoxes> stageBoxTimelines_{};
    std::array<engine::ParticleSystem*, kBoxes> stageBoxSparks_{};
    engine::Node* bonusBadge_ = nullptr;
    engine::ui::Text* bonusText_ = nullptr;
    NodeCountOfferNurse* countdown_ = nullptr;
    engine::ParticleSystem* bonusSpark_ = nullptr;
};
