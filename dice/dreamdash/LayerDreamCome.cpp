#include "dice/dreamdash/LayerDreamCome.h"

#include <string>

#include "core/PopupKit.h"
#include "core/StoredValues.h"
#include "dice/dreamdash/DreamDashNodes.h"
#include "dice/dreamdash/GameDreamHat.h"
#include "engine/Actions.h"
#include "engine/Timeline.h"
#include "engine/UILoadingBar.h"
#include "engine/UIText.h"

using namespace engine;
using namespace dream_dash;

namespace {
constexpr int kGroup = 116;
constexpr int kTitle = 412;
constexpr int kProgress = 414;
constexpr int kBar = 416;
constexpr int kBadge = 186;
constexpr int kBadgeLabel = 145;
constexpr int kPointerHolder = 421;
constexpr int kPointer = 177;
constexpr int kTitleText = 303;
constexpr float kTravel = 222.0f;
constexpr double kStart = 0.7833;

float percentOf(int points) { return static_cast<float>(points % 12) / 12.0f * 100.0f; }
}  // namespace

Node* LayerDreamCome::forWin(int stars) {
    if (GameDreamHat::TriangulationLeftTime() <= 0 || GameDreamHat::ticket() > 11) return nullptr;
    startCount = stars;
    return create();
}

bool LayerDreamCome::init() {
    if (!Layer::init()) return false;
    LoadedLayout l = loadLayout(kLayoutEntry);
    addChild(l.root);
    l.timeline->gotoFrameAndPlay(0, 275, false);
    Node* group = childByEntry(l.root, kGroup);
    progress_ = textByEntry(group, kProgress);
    bar_ = dynamic_cast<ui::LoadingBar*>(childByEntry(group, kBar));
    badge_ = childByEntry(group, kBadge);
    badgeLabel_ = textByEntry(badge_, kBadgeLabel);
    pointer_ = childByEntry(childByEntry(group, kPointerHolder), kPointer);

    const int t0 = GameDreamHat::ticket();
    showPoints(t0, true);
    const float p0 = percentOf(t0);
    setDefaultDumpling(GameDreamHat::kTicketKey, t0 + startCount);
    const int t1 = GameDreamHat::ticket();
    const float p1 = percentOf(t1);
    const auto done = CallFunc::create([this, t1] { showPoints(t1, false); });
    if (p0 < p1) {
        if (pointer_)
            pointer_->runAction(
                Sequence::create(DelayTime::create(kStart),
                                 MoveTo::create(1, Vec2(p1 / 100 * kTravel, pointer_->getPositionY()))));
        if (bar_) bar_->runAction(Sequence::create(DelayTime::create(kStart), ProgressFromTo::create(1, p0, p1), done));
    } else if (p0 > p1) {
        const double w = 100.0 - p0 + p1;
        const double first = (100.0 - p0) / w;
        const double second = p1 / w;
        if (pointer_) {
            const float y = pointer_->getPositionY();
            pointer_->runAction(Sequence::create(DelayTime::create(kStart), MoveTo::create(first, Vec2(kTravel, y)),
                                                 Place::create(Vec2(0, y)),
                                                 MoveTo::create(second, Vec2(p1 / 100 * kTravel, y))));
        }
        if (bar_)
            bar_->runAction(Sequence::create(DelayTime::create(kStart), ProgressFromTo::create(first, p0, 100),
                                             ProgressFromTo::create(second, 0, p1), done));
    }
    setLabel(textByEntry(group, kTitle), kTitleText);
    return true;
}

void LayerDreamCome::showPoints(int points, bool barToo) {
    const int dice = points / 12 * 3 + GameDreamHat::getInfiniteCount();
    if (badge_) badge_->setVisible(dice > 0);
    setLabel(badgeLabel_, std::to_string(dice));
    setLabel(progress_, std::to_string(points % 12) + "/12");
    if (!barToo) return;
    const float p = percentOf(points);
    if (bar_) bar_->setPercent(p);
    if (pointer_) pointer_->setPositionX(p / 100 * kTravel);
}
