#include "minigames/jackpot/LayerJackpotNonumber.h"

#include <algorithm>
#include <cmath>

#include "core/PopupKit.h"
#include "core/StoredValues.h"
#include "core/Texts.h"
#include "engine/Actions.h"
#include "engine/Layouts.h"
#include "engine/Timeline.h"
#include "engine/UILoadingBar.h"
#include "engine/UIText.h"
#include "level/AfterWinChain.h"
#include "minigames/jackpot/FormJackpotScene.h"
#include "minigames/jackpot/JackpotLayoutNames.h"

using namespace engine;
using namespace jackpot_layout;

namespace {
constexpr int kTitleText = 319;
constexpr int kOpenEndFrame = 275;
constexpr int kShowEndFrame = 35;
constexpr float kFillRate = 0.5f;  // the bar takes 2 s
constexpr float kPointerTrack = 222.0f;
constexpr int kSteps = FormJackpotScene::kTicketsPerDrop;

int storedTickets() { return getDefaultCall(FormJackpotScene::kTicketKey, 0); }
}  // namespace

LayerJackpotNonumber* LayerJackpotNonumber::create() { return createObject<LayerJackpotNonumber>(); }

Node* LayerJackpotNonumber::afterWinPanel(int) {
    if (FormJackpotScene::TriangulationLeftTime() < 1) return nullptr;
    FormJackpotScene::LockTicket(1);
    return create();
}

std::string LayerJackpotNonumber::counterText(int tickets, float progress) {
    return std::to_string(std::min(tickets, kSteps) - 1 + static_cast<int>(progress)) + "/5";
}

bool LayerJackpotNonumber::init() {
    if (!Layer::init()) return false;
    const std::string file = getEncEnterBothId(kWinLayout);
    root_ = Layouts::createNode(file);
    addChild(root_);
    timeline_ = Layouts::createTimeline(file);
    root_->runAction(timeline_);
    timeline_->gotoFrameAndPlay(0, kOpenEndFrame, false);

    Node* panel = childByEntry(root_, kWinPanel);
    title_ = textByEntry(panel, kWinTitle);
    counter_ = textByEntry(panel, kWinProgress);
    bar_ = dynamic_cast<ui::LoadingBar*>(childByEntry(panel, kWinBar));
    badge_ = childByEntry(panel, kWinBadge);
    badgeLabel_ = textByEntry(badge_, kWinBadgeLabel);
    pointer_ = childByEntry(childByEntry(panel, kWinPointerHolder), kWinPointer);
    tickets_ = storedTickets();
    updateSpring();
    scheduleUpdate();
    return true;
}

void LayerJackpotNonumber::onEnter() {
    Layer::onEnter();
    if (conversionPlanned_) return;
    conversionPlanned_ = true;
    // The chain placed this panel at its slot: the conversion waits for that slot's turn.
    const float top = afterWinPanelPosition(0).y;
    const float step = top - afterWinPanelPosition(1).y;
    const int slot = std::max(0, int(std::lround((top - getPositionY()) / step)));
    runAction(Sequence::create(DelayTime::create((slot + 1) * 0.2 + 0.7833 + 0.9),
                               CallFunc::create([this] { convertTickets(); })));
}

void LayerJackpotNonumber::convertTickets() {
    if (FormJackpotScene::ticket() < kSteps) return;
    FormJackpotScene::add1Field(1);
    update(0);
    FormJackpotScene::LockTicket(-FormJackpotScene::ticket());
}

void LayerJackpotNonumber::updateSpring() {
    if (title_) setDropString(title_, kTitleText);
    if (badge_) badge_->setVisible(getDefaultCall(FormJackpotScene::kFreeDropsKey, 0) > 0);
    progress_ = 0.0f;
    showProgress();
}

void LayerJackpotNonumber::showProgress() {
    // The conversion to a free drop empties the store's tickets before the bar ends:
    // the bar stays on the count it slides to.
    const float percent = (static_cast<float>(std::min(tickets_, kSteps) - 1) + progress_) / kSteps * 100.0f;
    if (counter_) counter_->setString(counterText(tickets_, progress_));
    if (bar_) bar_->setPercent(percent);
    if (pointer_) pointer_->setPositionX(percent / 100.0f * kPointerTrack);
}

void LayerJackpotNonumber::update(float dt) {
    progress_ += dt * kFillRate;
    if (progress_ > 1.0f) {
        progress_ = 1.0f;
        unscheduleUpdate();
    }
    const int free = getDefaultCall(FormJackpotScene::kFreeDropsKey, 0);
    if (badgeLabel_) badgeLabel_->setString(std::to_string(free));
    if (badge_) badge_->setVisible(free > 0);
    showProgress();
}

void LayerJackpotNonumber::show() {
    setVisible(true);
    if (timeline_) timeline_->gotoFrameAndPlay(0, kShowEndFrame, false);
}
