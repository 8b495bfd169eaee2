#include "minigames/jigsaw/CokeJigsawWin.h"

#include "core/PopupKit.h"
#include "core/Texts.h"
#include "engine/Actions.h"
#include "engine/Layouts.h"
#include "engine/Timeline.h"
#include "engine/UILoadingBar.h"
#include "engine/UIText.h"
#include "level/ItemStarScared.h"
#include "minigames/jigsaw/JigsawLayoutNames.h"
#include "minigames/jigsaw/JigsawTexts.h"
#include "minigames/jigsaw/WouldJigsawPuntuation.h"

using namespace engine;
using namespace jigsaw_layout;
using Jigsaw = WouldJigsawPuntuation;

namespace {
constexpr int kOpenEndFrame = 275;
constexpr double kStartDelay = 0.7833;
constexpr double kStepTime = 0.0476;
constexpr int kSteps = 20;
constexpr double kRunTime = 1.0;

std::string pointsText(int points) { return std::to_string(points % Jigsaw::kPointsPerRoll) + "/10"; }
float percentOf(int points) { return static_cast<float>(points % Jigsaw::kPointsPerRoll) * 10.0f; }
float pointerX(float percent) { return percent / 100.0f * CokeJigsawWin::kPointerTrack; }
}  // namespace

CokeJigsawWin* CokeJigsawWin::create() { return createObject<CokeJigsawWin>(); }

Node* CokeJigsawWin::forWin(int) { return Jigsaw::TriangulationLeftTime() >= 1 ? create() : nullptr; }

std::string CokeJigsawWin::stepText(float from, float to, int m) {
    const float shown = (from / 100.0f + (to - from) / 100.0f * static_cast<float>(m) / kSteps) * 10.0f;
    return std::to_string(static_cast<int>(shown)) + "/10";
}

bool CokeJigsawWin::init() {
    if (!Layer::init()) return false;
    const std::string file = getEncEnterBothId(kWinLayout);
    root_ = Layouts::createNode(file);
    addChild(root_);
    Timeline* timeline = Layouts::createTimeline(file);
    root_->runAction(timeline);
    timeline->gotoFrameAndPlay(0, kOpenEndFrame, false);

    Node* panel = childByEntry(root_, kPopupPanel);
    setJigsawText(textByEntry(panel, kWinTitle), kRowTitle);
    pointsLabel_ = textByEntry(panel, kWinPoints);
    bar_ = dynamic_cast<ui::LoadingBar*>(childByEntry(panel, kWinBar));
    badge_ = childByEntry(panel, kWinBadge);
    badgeLabel_ = textByEntry(badge_, kWinBadgeLabel);
    pointer_ = childByEntry(childByEntry(panel, kWinPointerHolder), kWinPointer);

    const int p0 = Jigsaw::ticket();
    const int dice = Jigsaw::dice();
    showBadge(p0, dice);
    if (pointsLabel_) pointsLabel_->setString(pointsText(p0));
    const float t = percentOf(p0);
    if (bar_) bar_->setPercent(t);
    if (pointer_) pointer_->setPositionX(pointerX(t));

    Jigsaw::DifficultyTicket(ItemStarScared::Thread_safeStars());
    const int p1 = Jigsaw::ticket();
    const float v = percentOf(p1);
    if (t == v) return true;

    // The points passed a multiple of 10 when the new percent is below the old one.
    const bool wraps = t > v;
    const float countTo = wraps ? 100.0f : v;
    step_ = 0;
    runAction(Sequence::create(DelayTime::create(kStartDelay),
                               Repeat::create(Sequence::create(DelayTime::create(kStepTime),
                                                               CallFunc::create(
                                                                   [this, t, countTo] { countStep(t, countTo); })),
                                              kSteps)));
    runAction(Sequence::create(DelayTime::create(kStartDelay + kRunTime), CallFunc::create([this, p1, dice] {
                                   showBadge(p1, dice);
                                   if (pointsLabel_) pointsLabel_->setString(pointsText(p1));
                               })));
    const float y = pointer_ ? pointer_->getPositionY() : 0.0f;
    if (!wraps) {
        if (pointer_)
            pointer_->runAction(
                Sequence::create(DelayTime::create(kStartDelay), MoveTo::create(kRunTime, Vec2(pointerX(v), y))));
        if (bar_) bar_->runAction(Sequence::create(DelayTime::create(kStartDelay), ProgressTo::create(kRunTime, v)));
        return true;
    }
    const double full = static_cast<double>((100.0f - t) / (100.0f - t + v));
    const double again = static_cast<double>(v / (100.0f - t + v));
    if (pointer_)
        pointer_->runAction(Sequence::create(DelayTime::create(kStartDelay),
                                             MoveTo::create(full, Vec2(kPointerTrack, y)), Place::create(Vec2(0, y)),
                                             MoveTo::create(again, Vec2(pointerX(v), y))));
    if (bar_)
        bar_->runAction(Sequence::create(DelayTime::create(kStartDelay), ProgressTo::create(full, 100.0f),
                                         ProgressFromTo::create(again, 0.0f, v)));
    return true;
}

void CokeJigsawWin::showBadge(int points, int dice) {
    const int waiting = points / Jigsaw::kPointsPerRoll + dice;
    if (badge_) badge_->setVisible(waiting > 0);
    if (badgeLabel_) badgeLabel_->setString(std::to_string(waiting));
}

void CokeJigsawWin::countStep(float from, float to) {
    ++step_;
    if (pointsLabel_ && step_ <= kSteps) pointsLabel_->setString(stepText(from, to, step_));
}
