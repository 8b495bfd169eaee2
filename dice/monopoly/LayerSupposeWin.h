#pragma once
// The monopoly panel of the level-win screen: banks the won level's stars as
// monopoly points and runs the points bar towards the next 3 dice (wrapping past
// 12 points). The after-win chain creates it while the round runs.
#include "level/WinBarPanel.h"

class LayerSupposeWin : public WinBarPanel {
public:
    static LayerSupposeWin* create() { return engine::createObject<LayerSupposeWin>(); }
    // The after-win chain's row: a new panel while the monopoly round runs, else null.
    static engine::Node* forWin(int startCount);
    const char* typeName() const override { return "LayerSupposeWin"; }
    bool init() override;
    void update(float) override {}
    // The title again.
    void updateSpring();
    // Visible, timeline frames 0..35 once.
    void show() { replayShow(); }

    engine::ui::Text* getPointsLabel() const { return countLabel_; }
    engine::ui::LoadingBar* getBar() const { return bar_; }
    engine::Node* getStarPin() const { return pointer_; }
    engine::ui::Text* getDiceLabel() const { return badgeLabel_; }

private:
    void countUp(float from, float to);
    void finish(int points, int dice);
};
