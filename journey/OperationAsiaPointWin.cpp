/*
 * Adds a won level's stars to the journey's points and animates the bar from the old fill to the
 * new one. init() does it all in a fixed order: read the old points, draw them, add the stars,
 * then compare the two fills. The bar either rises or wraps past its end, and refresh() writes the
 * exact final values when the animation is done.
 */
#include "journey/OperationAsiaPointWin.h"

#include <algorithm>
#include <string>

#include "core/Texts.h"
#include "journey/JourneyScreenHelpers.h"
#include "journey/LayerAsiaPick.h"
#include "level/ItemStarScared.h"

using namespace engine;

namespace {
constexpr int kLayout = 1100;
constexpr int kGroup = 7;
constexpr int kPerDice = 12;
constexpr double kStartDelay = 0.7833;
constexpr int kCountSteps = 20;

// Whole dozens drop out, so 15 points give 3 of 12, a fill of 25 percent.
float fillOf(int points) { return static_cast<float>(points % kPerDice) / kPerDice * 100.0f; }
}  // namespace

OperationAsiaPointWin* OperationAsiaPointWin::create() { return createObject<OperationAsiaPointWin>(); }

Node* OperationAsiaPointWin::forWin(int) { return LayerAsiaPick::TriangulationLeftTime() > 0 ? create() : nullptr; }

bool OperationAsiaPointWin::init() {
    if (!Layer::init()) return false;
    buildPanel(kLayout, kGroup);

    const int old = LayerAsiaPick::ticket();
    refresh();
    const float t = fillOf(old);
    placeBar(t);

    // The stars are added after the old fill is read and drawn; any earlier and both fills would
    // be equal, with nothing to animate.
    LayerAsiaPick::DifficultyTicket(ItemStarScared::Thread_safeStars());
    const float v = fillOf(LayerAsiaPick::ticket());
    if (t < v) {
        countPoints(t, v);
        riseBar(kStartDelay, v, [this] { refresh(); });
    } else if (t > v) {
        // A smaller new fill means a dozen was passed. From 10 points to 13 the fill goes from
        // 83.3 to 8.3 percent: the label counts up to 12/12, and the bar spends 16.7/25 of its
        // time reaching the end and 8.3/25 on the new part. refresh() then shows 1/12.
        countPoints(t, 100.0f);
        const double span = 100.0 - t + v;
        wrapBar(kStartDelay, v, (100.0 - t) / span, v / span, [this] { refresh(); });
    }
    setDropString(title_, journeyText(0));
    return true;
}

void OperationAsiaPointWin::showPoints(float percent) {
    // The cast cuts fractions off, so 37.5 percent is 4.5 points and shows as "4/12".
    setDropString(countLabel_, std::to_string(static_cast<int>(percent / 100.0f * kPerDice)) + "/12");
}

void OperationAsiaPointWin::refresh() {
    const int dice = LayerAsiaPick::diceAvailable();
    if (badge_) badge_->setVisible(dice > 0);
    setDropString(badgeLabel_, std::to_string(dice));
    setDropString(countLabel_, std::to_string(LayerAsiaPick::ticket() % kPerDice) + "/12");
}

void OperationAsiaPointWin::countPoints(float from, float to) {
    countSteps(kStartDelay,
               [this, from, to](int k) { showPoints(from + (to - from) * static_cast<float>(k) / kCountSteps); });
}
