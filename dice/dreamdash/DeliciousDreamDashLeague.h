#pragma once
// The dream dash league map: the five boards of the current run in a row (done,
// current, locked), the event countdown, the 60,000-coin prize for all five, the
// dice sale and help buttons, the finish-and-unlock animation after a board was
// completed, the all-boards popup with its count-up, and the first-visit guide.
#include "engine/Scene.h"
#include "engine/UIWidget.h"

namespace engine {
class Skeleton;
class Timeline;
namespace ui {
class Text;
}  // namespace ui
}  // namespace engine

class DeliciousDreamDashLeague : public engine::Layer {
public:
    static constexpr int kLayoutEntry = 594;
    // Built-in string table entry of its node name on the home scene.
    static constexpr int kNameEntry = 2814;
    static constexpr int kAllBoardsCoins = 60000;
    // Board timeline frames.
    static constexpr int kFrameLocked = 0;
    static constexpr int kFrameFinished = 110;
    static constexpr int kFrameCurrent = 195;
    enum Tag { kTagClose = 6, kTagSale = 7, kTagHelp = 8, kTagClaim = 9, kTagFollowUp = 10 };

    // The map made by getInstance, kept alive; null until then.
    static DeliciousDreamDashLeague* m_gameDreamDashLevel;

    static DeliciousDreamDashLeague* create() { return engine::createObject<DeliciousDreamDashLeague>(); }
    // m_gameDreamDashLevel, made (and retained) on the first call.
    static DeliciousDreamDashLeague* getInstance();
    const char* typeName() const override { return "DeliciousDreamDashLeague"; }
    bool init() override;
    void InitBreakpointAction();
    void show();
    void CascadingTime(float dt);
    // Every board's look and state; plays a pending advance and pays a pending
    // all-boards prize.
    void updateAa();
    void showHideEffect();
    void showDreamDashActivity();
    void FilmYouScoreNum(float dt);
    void PityDreamUnboxingLevelFinish();
    void LoaderBtnPlayTouch(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    // The five map texts again.
    void updateSpring();
    // Removes the follow-up popup, or the all-boards popup, when open.
    void closeReadonlyDashLevelTopic();
    void closeDreamDashActivity();
    // The closing animation, then the map removes itself.
    void closeGameLayerScroll();

    // ---- read by tests
    engine::Timeline* getBoardTimeline(int b) const { return (b >= 0 && b < 5) ? boardTimelines_[b] : nullptr; }
    engine::ui::Widget* getBoardButton(int b) const { return (b >= 0 && b < 5) ? boardButtons_[b] : nullptr; }
    engine::ui::Widget* getBoardTarget(int b) const { return (b >= 0 && b < 5) ? boardTargets_[b] : nullptr; }
    engine::ui::Text* getCountdownLabel() const { return countdown_; }
    engine::ui::Text* getBonusLabel() const { return bonus_; }
    engine::Node* getTopBar() const { return topBar_; }
    engine::Node* getGuidePanel() const { return guidePanel_; }
    engine::Node* getAllBoardsPopup() const { return allBoards_; }
    engine::Node* getFollowUpPopup() const { return followUp_; }
    engine::Node* getCounterLabel() const { return counter_; }
    engine::ui::Widget* getClaimButton() const { return claim_; }

private:
    void enterBoard(int b);

    engine::Node* root_ = nullptr;
    engine::Timeline* timeline_ = nullptr;
    engine::Node* panel_ = nullptr;
    engine::Node* slots_[5] = {};
    engine::ui::Widget* boardButtons_[5] = {};
    engine::ui::Widget* boardTargets_[5] = {};   // "btn"
    engine::ui::Widget* boardTargets2_[5] = {};  // "btn_2"
    engine::Timeline* boardTimelines_[5] = {};
    engine::ui::Text* countdown_ = nullptr;
    engine::ui::Text* bonus_ = nullptr;
    engine::Node* topBar_ = nullptr;
    engine::Node* guidePanel_ = nullptr;
    engine::Skeleton* finger_ = nullptr;
    engine::Node* decoration_ = nullptr;
    engine::Node* allBoards_ = nullptr;
    engine::Timeline* allBoardsTimeline_ = nullptr;
    engine::Node* counter_ = nullptr;
    engine::ui::Widget* claim_ = nullptr;
    engine::Node* followUp_ = nullptr;
    engine::Timeline* followUpTimeline_ = nullptr;
    int target_ = 0;
    bool counting_ = false;
    bool tickSound_ = false;
    float tickTimer_ = 0;
};
