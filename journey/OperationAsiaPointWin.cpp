#include "journey/OperationAsiaPointWin.h"

#include <algorithm>
#include <memory>
#include <string>

#include "core/PopupKit.h"
#include "core/Texts.h"
#include "engine/Actions.h"
#include "engine/Layouts.h"
#include "engine/Saturate.h"
#include "engine/Timeline.h"
#include "engine/UILoadingBar.h"
#include "engine/UIText.h"
#include "journey/JourneyScreenHelpers.h"
#include "journey/LayerAsiaPick.h"
#include "level/ItemStarScared.h"

using namespace engine;

namespace {
constexpr int kLayout = 1100;
constexpr int kGroup = 7;
constexpr int kTitle = 412;
constexpr int kPointsLabel = 414;
constexpr int kBar = 416;
constexpr int kDiceGroup = 186;
constexpr int kDiceLabel = 145;
constexpr int kPointerGroup = 421;
constexpr int kPointer = 177;
constexpr int kPerDice = 12;
constexpr double kStartDelay = 0.7833;
constexpr int kCountSteps = 20;

float fillOf(int points) { return static_cast<float>(points % kPerDice) / kPerDice * 100.0f; }
}  // namespace

OperationAsiaPointWin* OperationAsiaPointWin::create() { return createObject<OperationAsiaPointWin>(); }

Node* OperationAsiaPointWin::forWin(int) { return LayerAsiaPick::TriangulationLeftTime() > 0 ? create() : nullptr; }

bool OperationAsiaPointWin::init() {
    if (!Layer::init()) return false;
    const std::string file = getEncEnterBothId(kLayout);
    Node* root = Layouts::createNode(file);
    addChild(root);
    Timeline* timeline = Layouts::createTimeline(file);
    root->runAction(timeline);
    timeline->gotoFrameAndPlay(0, 275, false);

    Node* group = childByEntry(root, kGroup);
    pointsLabel_ = textByEntry(group, kPointsLabel);
    bar_ = dynamic_cast<ui::LoadingBar*>(childByEntry(group, kBar));
    diceGroup_ = childByEntry(group, kDiceGroup);
    diceLabel_ = textByEntry(diceGroup_, kDiceLabel);
    pointer_ = childByEntry(childByEntry(group, kPointerGroup), kPointer);

    const int old = LayerAsiaPick::ticket();
    refresh();
    const float t = fillOf(old);
    if (bar_) bar_->setPercent(t);
    if (pointer_) pointer_->setPositionX(t / 100.0f * kTrack);

    LayerAsiaPick::DifficultyTicket(ItemStarScared::Thread_safeStars());
    const float v = fillOf(LayerAsiaPick::ticket());
    if (t < v) {
        countPoints(t, v);
        if (pointer_)
            pointer_->runAction(
                Sequence::create(DelayTime::create(kStartDelay),
                                 MoveTo::create(1.0, Vec2(v / 100.0f * kTrack, pointer_->getPositionY()))));
        if (bar_)
            bar_->runAction(Sequence::create(DelayTime::create(kStartDelay), ProgressTo::create(1.0, v),
                                             CallFunc::create([this] { refresh(); })));
    } else if (t > v) {
        countPoints(t, 100.0f);
        const double span = 100.0 - t + v;
        const double first = (100.0 - t) / span;
        const double second = v / span;
        if (pointer_) {
            const float y = pointer_->getPositionY();
            pointer_->runAction(Sequence::create(DelayTime::create(kStartDelay), MoveTo::create(first, Vec2(kTrack, y)),
                                                 Place::create(Vec2(0, y)),
                                                 MoveTo::create(second, Vec2(v / 100.0f * kTrack, y))));
        }
        if (bar_)
            bar_->runAction(Sequence::create(DelayTime::create(kStartDelay), ProgressTo::create(first, 100.0f),
                                             ProgressFromTo::create(second, 0.0f, v),
                                             CallFunc::create([this] { refresh(); })));
    }
    setJourneyLabel(textByEntry(group, kTitle), journeyText(0));
    return true;
}

void OperationAsiaPointWin::showPoints(float percent) {
    setJourneyLabel(pointsLabel_, std::to_string(static_cast<int>(percent / 100.0f * kPerDice)) + "/12");
}

void OperationAsiaPointWin::refresh() {
    const int dice = LayerAsiaPick::diceAvailable();
    if (diceGroup_) diceGroup_->setVisible(dice > 0);
    setJourneyLabel(diceLabel_, std::to_string(dice));
    setJourneyLabel(pointsLabel_, std::to_string(LayerAsiaPick::ticket() % kPerDice) + "/12");
}

void OperationAsiaPointWin::countPoints(float from, float to) {
    if (!pointsLabel_) return;
    auto step = std::make_shared<int>(0);
    pointsLabel_->runAction(Sequence::create(
        DelayTime::create(kStartDelay),
        Repeat::create(Sequence::create(DelayTime::create(1.0 / 21), CallFunc::create([this, from, to, step] {
                                            ++*step;
                                            showPoints(from + (to - from) * static_cast<float>(*step) / kCountSteps);
                                        })),
                       kCountSteps)));
}
