#pragma once
// The jigsaw's panel in the level-win layer: banks the won level's stars into the
// points and runs the points bar from the old points to the new ones (past 10 it
// fills, drops to 0 and fills again); the badge counts the dice waiting (one per
// 10 points, plus the dice).
#include <string>

#include "level/WinBarPanel.h"

class CokeJigsawWin : public WinBarPanel {
public:
    static constexpr float kPointerTrack = kTrack;

    static CokeJigsawWin* create();
    // The after-win chain's jigsaw row: a new panel while the cycle runs, else null.
    static engine::Node* forWin(int startCount);
    bool init() override;

    // The points text of step m (1..20) from bar percent `from` to `to`.
    static std::string stepText(float from, float to, int m);

    engine::ui::Text* pointsLabel() const { return countLabel_; }
    engine::ui::LoadingBar* bar() const { return bar_; }
    engine::Node* badge() const { return badge_; }
    engine::ui::Text* badgeLabel() const { return badgeLabel_; }
    engine::Node* pointer() const { return pointer_; }

private:
    void showBadge(int points, int dice);
};
