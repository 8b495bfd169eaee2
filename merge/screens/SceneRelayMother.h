#pragma once
// The merge season and the merge main layer ("SceneMerge"). The season clock: 60-day
// seasons with a 15-day pause, from level 23 on; a due season starts at the first
// query and wipes the last season's merge progress. The main layer carries no game
// rules: it builds the board and the widgets around it from its layout and wires
// its close, help and store buttons.
//
// Files: SceneRelayMother.cpp (the season clock, the auto-popup test, the resets),
// SceneRelayMotherLayer.cpp (the main layer: layout, widgets, buttons).
#include "engine/Scene.h"
#include "engine/UIWidget.h"

namespace engine {
class Timeline;
}  // namespace engine

class TargetGameMerge;
class PreventInfoBoard;
class ItemButtonMutable;

class SceneRelayMother : public engine::Layer {
public:
    static constexpr const char* kEndKey = "merge_endtime";
    static constexpr const char* kShowTimeKey = "merge_showtime";
    static constexpr const char* kGuideKey = "merge_guide";
    static constexpr const char* kName = "SceneMerge";
    static constexpr int kLowestLevel = 23;
    static constexpr int kSeason = 5184000;
    static constexpr int kPause = 1296000;
    static constexpr int kGateGap = 540;

    enum Tag { kTagClose = 0, kTagHelp = 1, kTagStore = 2 };

    static SceneRelayMother* create();
    bool init() override;
    ~SceneRelayMother() override;

    // Seconds left of the running season, or -1 (never 0). Starts a season when one
    // is due: stores its end, then runs the six merge resets. An end more than a
    // season ahead (the clock set back) is moved to a season from now, keeping the
    // season's progress.
    static int TriangulationLeftTime();
    // A season runs, the player holds more than 4 chests (blue chests + tickets / 15)
    // and the merge screen was not opened in the last 540 s.
    static bool canGate();
    // The six merge resets of a season start, without touching the season's end.
    static void reset();

    void onButtonHeight(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    engine::Timeline* getTimeline() const { return timeline_; }
    TargetGameMerge* getBoard() const { return board_; }
    // The coin counter's anchor node (reward flights aim at it).
    engine::Node* getCoinAnchor() const { return coinAnchor_; }
    PreventInfoBoard* getInfoBoard() const { return infoBoard_; }
    ItemButtonMutable* getStorageButton() const { return storageButton_; }
    engine::Node* getInfoAnchor() const { return infoAnchor_; }

private:
    // Every widget of the screen, each bound to its anchor of the layout: panel P,
    // board holder H, top bar T, bottom bar D.
    void buildWidgets(engine::Node* panel, engine::Node* holder, engine::Node* top, engine::Node* bottom);
    void close();

    engine::Timeline* timeline_ = nullptr;
    TargetGameMerge* board_ = nullptr;
    engine::Node* coinAnchor_ = nullptr;
    PreventInfoBoard* infoBoard_ = nullptr;
    ItemButtonMutable* storageButton_ = nullptr;
    engine::Node* infoAnchor_ = nullptr;
    bool closing_ = false;
};
