#pragma once
// The dream dash panel of the level-win screen: banks the won level's stars as
// dream dash points and runs the 12-point bar towards the next 3 dice (wrapping
// past 12). The after-win chain creates it while the event runs and the points
// are at most 11.
#include "level/WinBarPanel.h"

class LayerDreamCome : public WinBarPanel {
public:
    static constexpr int kLayoutEntry = 2491;
    // The won level's stars, set by the win screen right before it creates the panel.
    inline static int startCount = 0;

    static LayerDreamCome* create() { return engine::createObject<LayerDreamCome>(); }
    // The after-win chain's row: a new panel for a win of startCount stars while
    // the event runs and the points are at most 11, else null.
    static engine::Node* forWin(int stars);
    const char* typeName() const override { return "LayerDreamCome"; }
    bool init() override;
    void update(float) override {}
    // Visible, timeline frames 0..35 once.
    void show() { replayShow(); }
    // The title again.
    void updateSpring();

    engine::ui::Text* getProgressLabel() const { return countLabel_; }
    engine::ui::LoadingBar* getBar() const { return bar_; }
    engine::Node* getPointer() const { return pointer_; }
    engine::Node* getBadge() const { return badge_; }
    engine::ui::Text* getBadgeLabel() const { return badgeLabel_; }

private:
    // Badge, progress label, bar and pointer from a points value.
    void showPoints(int points, bool barToo);
};
