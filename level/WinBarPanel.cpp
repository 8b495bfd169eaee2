/*
 * Finds the nodes of a panel's layout once, then moves its bar, pointer and count label with timed
 * action sequences. buildPanel has to come first, because the other methods work on the pointers
 * it keeps and skip those that are null. Bar and pointer run separate sequences, which stay
 * together only because both get the same lead and durations.
 */
#include "level/WinBarPanel.h"

#include <string>
#include <utility>
#include <vector>

#include "core/PopupKit.h"
#include "core/Texts.h"
#include "engine/Actions.h"
#include "engine/Layouts.h"
#include "engine/Timeline.h"
#include "engine/UILoadingBar.h"
#include "engine/UIText.h"

using namespace engine;

namespace {
// Built-in string table entries of the nodes every such panel has.
constexpr int kTitle = 412, kCountLabel = 414, kBar = 416, kBadge = 186, kBadgeLabel = 145;
constexpr int kPointerHolder = 421, kPointer = 177;
constexpr int kOpenEndFrame = 275;
constexpr int kShowEndFrame = 35;
constexpr int kCountSteps = 20;
constexpr double kRiseTime = 1.0;

// Linear along the track: 50 % stands at x 111.
float trackX(float percent) { return percent / 100.0f * WinBarPanel::kTrack; }
}  // namespace

void WinBarPanel::buildPanel(int layoutEntry, int panelEntry) {
    const std::string file = getEncEnterBothId(layoutEntry);
    root_ = Layouts::createNode(file);
    addChild(root_);
    timeline_ = Layouts::createTimeline(file);
    root_->runAction(timeline_);
    timeline_->gotoFrameAndPlay(0, kOpenEndFrame, false);

    Node* panel = childByEntry(root_, panelEntry);
    title_ = textByEntry(panel, kTitle);
    countLabel_ = textByEntry(panel, kCountLabel);
    // The cast leaves bar_ null when the node is not a loading bar.
    bar_ = dynamic_cast<ui::LoadingBar*>(childByEntry(panel, kBar));
    badge_ = childByEntry(panel, kBadge);
    badgeLabel_ = textByEntry(badge_, kBadgeLabel);
    pointer_ = childByEntry(childByEntry(panel, kPointerHolder), kPointer);
}

void WinBarPanel::replayShow() {
    setVisible(true);
    if (timeline_) timeline_->gotoFrameAndPlay(0, kShowEndFrame, false);
}

void WinBarPanel::placeBar(float percent) {
    if (bar_) bar_->setPercent(percent);
    if (pointer_) pointer_->setPositionX(trackX(percent));
}

void WinBarPanel::riseBar(double lead, float to, std::function<void()> done) {
    if (pointer_)
        pointer_->runAction(Sequence::create(DelayTime::create(lead),
                                             MoveTo::create(kRiseTime, Vec2(trackX(to), pointer_->getPositionY()))));
    runBar({DelayTime::create(lead), ProgressTo::create(kRiseTime, to)}, lead + kRiseTime, std::move(done));
}

void WinBarPanel::wrapBar(double lead, float to, double toEnd, double fromStart, std::function<void()> done) {
    if (pointer_) {
        const float y = pointer_->getPositionY();
        // Place puts the pointer back at x 0 between the slides, as ProgressFromTo does for the
        // bar; with lead 0.5, toEnd 0.3 and fromStart 0.2 both jump at 0.8 s and stop at 1.0 s.
        pointer_->runAction(Sequence::create(DelayTime::create(lead), MoveTo::create(toEnd, Vec2(kTrack, y)),
                                             Place::create(Vec2(0, y)),
                                             MoveTo::create(fromStart, Vec2(trackX(to), y))));
    }
    runBar({DelayTime::create(lead), ProgressTo::create(toEnd, 100.0f), ProgressFromTo::create(fromStart, 0.0f, to)},
           lead + toEnd + fromStart, std::move(done));
}

void WinBarPanel::runBar(std::vector<FiniteTimeAction*> run, double time, std::function<void()> done) {
    // Last in the sequence, so it fires once the bar's final move has ended.
    if (done) run.push_back(CallFunc::create(std::move(done)));
    if (bar_)
        bar_->runAction(Sequence::create(run));
    else if (done)  // without a bar the same time passes before `done`
        runAction(Sequence::create(DelayTime::create(time), run.back()));
}

// Step k falls at lead + k * stepTime: by default the twentieth comes 20/21 s, about 0.95, after
// the lead, just inside a 1 s rise. Without a label step is not called at all.
void WinBarPanel::countSteps(double lead, std::function<void(int)> step, double stepTime) {
    if (!countLabel_) return;
    std::vector<FiniteTimeAction*> steps{DelayTime::create(lead)};
    for (int k = 1; k <= kCountSteps; ++k) {
        steps.push_back(DelayTime::create(stepTime));
        steps.push_back(CallFunc::create([step, k] { step(k); }));
    }
    countLabel_->runAction(Sequence::create(steps));
}
