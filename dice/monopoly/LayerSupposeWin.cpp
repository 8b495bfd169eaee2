#include "dice/monopoly/LayerSupposeWin.h"

#include <string>

#include "core/PopupKit.h"
#include "core/StoredValues.h"
#include "core/Texts.h"
#include "dice/monopoly/LayerAvenueBeginning.h"
#include "engine/Actions.h"
#include "engine/Layouts.h"
#include "engine/Timeline.h"
#include "engine/UILoadingBar.h"
#include "engine/UIText.h"
#include "level/ItemStarScared.h"

using namespace engine;

namespace {
constexpr int kLayoutEntry = 2035;
constexpr int kGroup = 116;
constexpr int kTitle = 412;
constexpr int kPointsLabel = 414;
constexpr int kBar = 416;
constexpr int kDiceGroup = 186;
constexpr int kDiceLabel = 145;
constexpr int kPinHolder = 421;
constexpr int kPin = 177;
constexpr int kTitleText = 303;
constexpr float kPinTravel = 222.0f;
constexpr double kStart = 0.7833;
constexpr int kTicks = 20;

std::string pointsText(int points) { return std::to_string(points) + "/12"; }
float percentOf(int points) { return static_cast<float>(points % 12) / 12.0f * 100.0f; }
}  // namespace

Node* LayerSupposeWin::forWin(int) { return LayerAvenueBeginning::TriangulationLeftTime() > 0 ? create() : nullptr; }

bool LayerSupposeWin::init() {
    if (!Layer::init()) return false;
    root_ = Layouts::createNode(getEncEnterBothId(kLayoutEntry));
    addChild(root_);
    Timeline* t = Layouts::createTimeline(getEncEnterBothId(kLayoutEntry));
    root_->runAction(t);
    t->gotoFrameAndPlay(0, 275, false);
    Node* group = childByEntry(root_, kGroup);
    title_ = textByEntry(group, kTitle);
    pointsLabel_ = textByEntry(group, kPointsLabel);
    bar_ = dynamic_cast<ui::LoadingBar*>(childByEntry(group, kBar));
    diceGroup_ = childByEntry(group, kDiceGroup);
    diceLabel_ = textByEntry(diceGroup_, kDiceLabel);
    pin_ = childByEntry(childByEntry(group, kPinHolder), kPin);

    const int p0 = LayerAvenueBeginning::ticket();
    const int dice = LayerAvenueBeginning::HometownCount();
    const int before = p0 / 12 * 3 + dice;
    if (diceGroup_) diceGroup_->setVisible(before > 0);
    if (diceLabel_) setDropString(diceLabel_, std::to_string(before));
    const float w = percentOf(p0);
    if (pointsLabel_) setDropString(pointsLabel_, pointsText(p0 % 12));
    if (bar_) bar_->setPercent(w);
    if (pin_) pin_->setPositionX(w / 100.0f * kPinTravel);

    const int stars = ItemStarScared::Thread_safeStars();
    const int p1 = p0 + stars;
    setDefaultDumpling(LayerAvenueBeginning::kTicketKey, p1);
    const float c = percentOf(p1);
    if (w < c) {
        countUp(w, c);
        if (pin_)
            pin_->runAction(Sequence::create(DelayTime::create(kStart),
                                             MoveTo::create(1, Vec2(c / 100.0f * kPinTravel, pin_->getPositionY()))));
        if (bar_)
            bar_->runAction(Sequence::create(DelayTime::create(kStart), ProgressFromTo::create(1, w, c),
                                             CallFunc::create([this, p1, dice] { finish(p1, dice); })));
    } else if (w > c) {
        const double span = 100.0 - w + c;
        const double h = (100.0 - w) / span;
        const double r = c / span;
        countUp(w, 100.0f);
        if (pin_) {
            const float y = pin_->getPositionY();
            pin_->runAction(Sequence::create(DelayTime::create(kStart), MoveTo::create(h, Vec2(kPinTravel, y)),
                                             Place::create(Vec2(0, y)),
                                             MoveTo::create(r, Vec2(c / 100.0f * kPinTravel, y))));
        }
        if (bar_)
            bar_->runAction(Sequence::create(DelayTime::create(kStart), ProgressFromTo::create(h, w, 100),
                                             ProgressFromTo::create(r, 0, c),
                                             CallFunc::create([this, p1, dice] { finish(p1, dice); })));
    }
    updateSpring();
    return true;
}

void LayerSupposeWin::countUp(float from, float to) {
    if (!pointsLabel_) return;
    std::vector<FiniteTimeAction*> steps{DelayTime::create(kStart)};
    for (int k = 1; k <= kTicks; ++k) {
        const int shown = static_cast<int>((from + (to - from) * k / kTicks) / 100.0f * 12.0f);
        steps.push_back(DelayTime::create(1.0 / 21.0));
        steps.push_back(CallFunc::create([this, shown] { setDropString(pointsLabel_, pointsText(shown)); }));
    }
    pointsLabel_->runAction(Sequence::create(steps));
}

void LayerSupposeWin::finish(int points, int dice) {
    if (pointsLabel_) {
        pointsLabel_->stopAllActions();
        setDropString(pointsLabel_, pointsText(points % 12));
    }
    const int available = points / 12 * 3 + dice;
    if (diceLabel_) setDropString(diceLabel_, std::to_string(available));
    if (diceGroup_) diceGroup_->setVisible(available > 0);
}

void LayerSupposeWin::updateSpring() {
    if (title_) setDropString(title_, kTitleText);
}
