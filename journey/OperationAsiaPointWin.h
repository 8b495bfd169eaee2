#pragma once
// The journey's panel in the level-win popup's chain of event panels: adds the
// won level's stars to the journey's points and animates the points bar, whose
// every 12 points are worth 3 dice (turned into dice when the board opens).
#include "level/WinBarPanel.h"

class OperationAsiaPointWin : public WinBarPanel {
public:
    static OperationAsiaPointWin* create();
    // The panel of a won level while the journey runs, else null.
    static engine::Node* forWin(int startCount);
    bool init() override;

private:
    // The label shows the fill `percent` of 12 as points, then "/12".
    void showPoints(float percent);
    void refresh();
    // The label counts in 20 steps from fill `from` to fill `to` (percent).
    void countPoints(float from, float to);
};
