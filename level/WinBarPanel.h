#pragma once
// The shape the event panels of the level-win popup share: a layout whose panel
// holds a title, a count label, a bar with a pointer on a 222-wide track and a
// badge with its label. WinBarPanel builds the layout, finds those nodes and runs
// the moves the panels have in common (the bar and pointer sliding to a share,
// or to the end and on from 0; the label counting in 20 steps); each panel keeps
// what it counts, when it banks and what the label says.
#include <functional>
#include <vector>

#include "engine/Scene.h"

namespace engine {
class FiniteTimeAction;
class Timeline;
namespace ui {
class LoadingBar;
class Text;
}  // namespace ui
}  // namespace engine

class WinBarPanel : public engine::Layer {
public:
    // The pointer's track: at 100 % it stands this far right.
    static constexpr float kTrack = 222.0f;

protected:
    // Builds layout `layoutEntry` as the first child, plays its frames 0..275 once
    // and finds the nodes in its panel `panelEntry`.
    void buildPanel(int layoutEntry, int panelEntry);
    // Visible, and the layout's frames 0..35 once.
    void replayShow();
    // The bar and the pointer at `percent` at once.
    void placeBar(float percent);
    // After `lead` s the bar and the pointer run from where they stand to `to` %
    // in 1 s; then `done`, if given (run on this layer when there is no bar).
    void riseBar(double lead, float to, std::function<void()> done = nullptr);
    // After `lead` s the bar and the pointer run to the end in `toEnd` s, start
    // again from 0 and run to `to` % in `fromStart` s; then `done`, if given.
    void wrapBar(double lead, float to, double toEnd, double fromStart, std::function<void()> done = nullptr);
    // After `lead` s the count label takes 20 steps of `stepTime` s; `step(k)`
    // shows step k (1..20).
    void countSteps(double lead, std::function<void(int)> step, double stepTime = 1.0 / 21.0);

    // Owned by the layout below this layer; null where the layout lacks them.
    engine::Node* root_ = nullptr;
    engine::Timeline* timeline_ = nullptr;
    engine::ui::Text* title_ = nullptr;
    engine::ui::Text* countLabel_ = nullptr;
    engine::ui::LoadingBar* bar_ = nullptr;
    engine::Node* badge_ = nullptr;
    engine::ui::Text* badgeLabel_ = nullptr;
    engine::Node* pointer_ = nullptr;

private:
    // Runs `run` on the bar, then `done`; without a bar only `done`, after `time` s.
    void runBar(std::vector<engine::FiniteTimeAction*> run, double time, std::function<void()> done);
};
