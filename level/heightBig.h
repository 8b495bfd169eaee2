#pragma once
// The combo meter of the level HUD: ten steps and a radial timer. Every match
// raises it and refills the timer, which then drains over a time that gets
// shorter as the step rises; a drain that runs out falls back to step 1. Shown
// from level 10 on, but it counts on every level.
#include <array>

#include "engine/Node.h"

namespace engine {
class ProgressTimer;
}  // namespace engine

class heightBig : public engine::Node {
public:
    // Built-in string table entries: the meter's layout (its timeline), the node
    // name of the meter on the HUD, the timer's place, the needle and the prefix
    // of the step pictures (followed by "0" .. "9").
    static constexpr int kLayoutEntry = 1680;
    static constexpr int kNodeNameEntry = 2867;
    static constexpr int kTimerPlaceEntry = 1682;
    static constexpr int kNeedleEntry = 1683;
    static constexpr int kStepPictureEntry = 1684;
    static constexpr const char* kTimerSprite = "winter/newspaper/left/dump_cool.png";
    static constexpr int kSteps = 10;
    // The level from which the meter is shown.
    static constexpr int kFirstShownLevel = 10;

    static heightBig* create();
    const char* typeName() const override { return "heightBig"; }

    // Binds the meter to its HUD node and adds itself to parent (the HUD).
    void setRootThan(engine::Node* root, engine::Node* parent);
    // One match's raise; answers the new step.
    int tryAddDaughter();
    // Drains the timer from its present fill to 0 over the drain time.
    void progressSqlBack();
    // Shows the current step's label and picture, hides the others.
    void DeskDisplay();

    // The drain time a step sets when the meter reaches it (from step 2 on).
    static float drainTimeOf(int step);

    int step = 1;
    float drainTime = 0;  // seconds to empty the timer from its present fill
    engine::Node* root = nullptr;
    engine::ProgressTimer* timer = nullptr;
    engine::Node* needle = nullptr;
    std::array<engine::Node*, kSteps> labels{};
    std::array<engine::Node*, kSteps> pictures{};

private:
    // Runs `action` (a fresh one per node) on step s's label and picture.
    template <typename MakeAction>
    void runOnStep(int s, MakeAction makeAction);
};
