#include "minigames/shell/LayerTeachWin.h"

#include <cmath>

#include "core/PopupKit.h"
#include "core/StoredValues.h"
#include "core/Texts.h"
#include "engine/Engine.h"
#include "engine/Layouts.h"
#include "engine/Timeline.h"
#include "engine/UILoadingBar.h"
#include "engine/UIText.h"
#include "minigames/shell/ShellLayoutNames.h"
#include "minigames/shell/SubroutineShellMethod.h"

using namespace engine;
using namespace shell_layout;

namespace {
constexpr int kTitleText = 254;
constexpr int kOpenEndFrame = 275;
constexpr int kShowEndFrame = 35;
constexpr float kFillRate = 0.5f;  // the bar takes 2 s
constexpr float kPointerTrack = 222.0f;
constexpr int kSteps = 10;
}  // namespace

LayerTeachWin* LayerTeachWin::create() { return createObject<LayerTeachWin>(); }

Node* LayerTeachWin::afterWinPanel(int) {
    if (SubroutineShellMethod::TriangulationLeftTime() < 1 || SubroutineShellMethod::ticket() > kSteps - 1) {
        return nullptr;
    }
    SubroutineShellMethod::LockTicket(1);
    return create();
}

int LayerTeachWin::baseCount(int tickets) { return tickets < kSteps ? tickets - 1 : kSteps - 1; }

std::string LayerTeachWin::counterText(int tickets, float progress) {
    return std::to_string(baseCount(tickets) + static_cast<int>(progress)) + "/10";
}

bool LayerTeachWin::init() {
    if (!Layer::init()) return false;
    const std::string file = getEncEnterBothId(kWinLayout);
    root_ = Layouts::createNode(file);
    addChild(root_);
    timeline_ = Layouts::createTimeline(file);
    root_->runAction(timeline_);
    timeline_->gotoFrameAndPlay(0, kOpenEndFrame, false);

    Node* panel = childByEntry(root_, kWinPanel);
    title_ = textByEntry(panel, kWinTitle);
    counter_ = textByEntry(panel, kWinCounter);
    bar_ = dynamic_cast<ui::LoadingBar*>(childByEntry(panel, kWinBar));
    fullBadge_ = childByEntry(panel, kWinFullBadge);
    pointer_ = childByEntry(childByEntry(panel, kWinPointerHolder), kWinPointer);
    updateSpring();

    const int t = getDefaultCall(SubroutineShellMethod::kTicketKey, SubroutineShellMethod::kDefaultTickets);
    if (fullBadge_) fullBadge_->setVisible(t >= kSteps);
    progress_ = 0.0f;
    showProgress();
    scheduleUpdate();
    return true;
}

void LayerTeachWin::showProgress() {
    const int t = getDefaultCall(SubroutineShellMethod::kTicketKey, SubroutineShellMethod::kDefaultTickets);
    const float percent = (static_cast<float>(baseCount(t)) + progress_) / kSteps * 100.0f;
    if (counter_) counter_->setString(counterText(t, progress_));
    if (bar_) bar_->setPercent(percent);
    if (pointer_) pointer_->setPositionX(percent / 100.0f * kPointerTrack);
}

void LayerTeachWin::update(float dt) {
    progress_ += dt * kFillRate;
    if (progress_ > 1.0f) {
        progress_ = 1.0f;
        unscheduleUpdate();
    }
    showProgress();
}

void LayerTeachWin::show() {
    setVisible(true);
    if (timeline_) timeline_->gotoFrameAndPlay(0, kShowEndFrame, false);
}

void LayerTeachWin::updateSpring() {
    if (title_) setDropString(title_, kTitleText);
}
