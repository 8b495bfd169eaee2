#include "minigames/magicpair/PairPathWinPanel.h"

#include <string>

#include "core/PopupKit.h"
#include "core/Texts.h"
#include "engine/Actions.h"
#include "engine/Layouts.h"
#include "engine/Timeline.h"
#include "engine/UILoadingBar.h"
#include "engine/UIText.h"
#include "minigames/magicpair/CliMiniButTicket.h"
#include "minigames/magicpair/NodeBottomRememberTicket.h"
#include "minigames/magicpair/TicketEventState.h"

using namespace engine;

namespace {
constexpr int kGroup = 242;
constexpr int kTitle = 412;
constexpr int kRest = 414;
constexpr int kBar = 416;
constexpr int kBadge = 186;
constexpr int kSliderHolder = 421;
constexpr int kSlider = 177;
constexpr double kRun = 1.0;

float shareOf(const Vec3& v) { return v.y / (v.z == 0 ? 1.0f : v.z) * 100.0f; }

// The bar runs to `to` in `time`, from where it stands when the run begins.
FiniteTimeAction* barRun(ui::LoadingBar* bar, double time, float to) {
    return ActionFloat::create(time, 0, 1, [bar, to, from = -1.0f](float t) mutable {
        if (from < 0) from = bar->getPercent();
        bar->setPercent(from + (to - from) * t);
    });
}
}  // namespace

bool PairPathWinPanel::init() {
    if (!Layer::init()) return false;
    const std::string file = getEncEnterBothId(layoutEntry());
    Node* root = Layouts::createNode(file);
    addChild(root);
    timeline_ = Layouts::createTimeline(file);
    root->runAction(timeline_);
    timeline_->gotoFrameAndPlay(0, 275, false);
    Node* group = childByEntry(root, kGroup);
    title_ = textByEntry(group, kTitle);
    if (title_) setDropString(title_, titleText());
    rest_ = textByEntry(group, kRest);
    bar_ = dynamic_cast<ui::LoadingBar*>(childByEntry(group, kBar));
    badge_ = childByEntry(group, kBadge);
    badgeLabel_ = textChild(badge_);
    slider_ = childByEntry(childByEntry(group, kSliderHolder), kSlider);

    const TicketEventState& s = state();
    refreshLabels();
    p0_ = shareOf(s.playable());
    if (bar_) bar_->setPercent(p0_);
    if (slider_) slider_->setPositionX(p0_ / 100.0f * kSliderWidth);
    s.addTickets(collected());
    p1_ = shareOf(s.playable());
    animate();
    return true;
}

void PairPathWinPanel::refreshLabels() {
    const TicketEventState& s = state();
    const Vec3 v = s.playable();
    if (badge_) badge_->setVisible(badgeShown(s));
    if (badgeLabel_) badgeLabel_->setString(std::to_string(int(v.x)));
    if (rest_) rest_->setString(std::to_string(int(v.y)) + "/" + std::to_string(int(v.z)));
}

bool PairPathWinPanel::badgeShown(const TicketEventState& s) const { return s.ticket() >= s.cost(); }

void PairPathWinPanel::animate() {
    if (p0_ == p1_) return;
    const double wait = startDelay();
    const float x1 = p1_ / 100.0f * kSliderWidth;
    CallFunc* refresh = CallFunc::create([this] { refreshLabels(); });
    if (p0_ < p1_) {
        if (slider_)
            slider_->runAction(
                Sequence::create({DelayTime::create(wait), MoveTo::create(kRun, Vec2(x1, slider_->getPositionY()))}));
        if (bar_)
            runAction(Sequence::create({DelayTime::create(wait), barRun(bar_, kRun, p1_), refresh}));
        else
            runAction(Sequence::create({DelayTime::create(wait + kRun), refresh}));
        return;
    }
    const double toEnd = (100.0 - p0_) / 100.0;
    const double fromStart = p1_ / 100.0;
    if (slider_) {
        const float y = slider_->getPositionY();
        slider_->runAction(Sequence::create({DelayTime::create(wait), MoveTo::create(toEnd, Vec2(kSliderWidth, y)),
                                             Place::create(Vec2(0, y)), MoveTo::create(fromStart, Vec2(x1, y))}));
    }
    if (bar_)
        runAction(Sequence::create(
            {DelayTime::create(wait), barRun(bar_, toEnd, 100.0f), barRun(bar_, fromStart, p1_), refresh}));
    else
        runAction(Sequence::create({DelayTime::create(wait + toEnd + fromStart), refresh}));
}

void PairPathWinPanel::show() {
    setVisible(true);
    if (timeline_) timeline_->gotoFrameAndPlay(0, 35, false);
}

void PairPathWinPanel::updateSpring() {
    if (title_) setDropString(title_, titleText());
}

LayerYouPairNiceAdd* LayerYouPairNiceAdd::create() { return createObject<LayerYouPairNiceAdd>(); }

Node* LayerYouPairNiceAdd::forWin(int) { return magicPairState().left() > 0 ? create() : nullptr; }

const TicketEventState& LayerYouPairNiceAdd::state() const { return magicPairState(); }

int LayerYouPairNiceAdd::collected() const { return NodeBottomRememberTicket::count; }

DependentMiniGameBbAdd* DependentMiniGameBbAdd::create() { return createObject<DependentMiniGameBbAdd>(); }

Node* DependentMiniGameBbAdd::forWin(int) { return monkeyRunState().left() > 0 ? create() : nullptr; }

const TicketEventState& DependentMiniGameBbAdd::state() const { return monkeyRunState(); }

int DependentMiniGameBbAdd::collected() const { return CliMiniButTicket::count; }
