/*
 * Adds the won stars to the stored ticket count while the panel is created, then animates a
 * 12-point bar from the old value to the new. forWin sets startCount, which init reads.
 */
#include "dice/dreamdash/LayerDreamCome.h"

#include <string>

#include "core/StoredValues.h"
#include "core/Texts.h"
#include "dice/dreamdash/DreamDashNodes.h"
#include "dice/dreamdash/GameDreamHat.h"

using namespace engine;
using namespace dream_dash;

namespace {
constexpr int kGroup = 116;
constexpr int kTitleText = 303;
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
    buildPanel(kLayoutEntry, kGroup);

    const int t0 = GameDreamHat::ticket();
    showPoints(t0, true);
    const float p0 = percentOf(t0);
    setDefaultDumpling(GameDreamHat::kTicketKey, t0 + startCount);
    const int t1 = GameDreamHat::ticket();
    const float p1 = percentOf(t1);
    auto done = [this, t1] { showPoints(t1, false); };
    if (p0 < p1) {
        riseBar(kStart, p1, done);
    } else if (p0 > p1) {
        // The two parts share the time by distance. From 10 points to 13 the bar covers 16.7 to
        // reach 100, then 8.3 from zero, so w is 25 and the shares are 2/3 and 1/3.
        const double w = 100.0 - p0 + p1;
        wrapBar(kStart, p1, (100.0 - p0) / w, p1 / w, done);
    }
    updateSpring();
    return true;
}

void LayerDreamCome::updateSpring() { setLabel(title_, kTitleText); }

void LayerDreamCome::showPoints(int points, bool barToo) {
    // Each full 12 points adds 3 dice to the count: 13 points with a count of 2 show 5.
    const int dice = points / 12 * 3 + GameDreamHat::getInfiniteCount();
    if (badge_) badge_->setVisible(dice > 0);
    setDropString(badgeLabel_, std::to_string(dice));
    setDropString(countLabel_, std::to_string(points % 12) + "/12");
    if (barToo) placeBar(percentOf(points));
}
